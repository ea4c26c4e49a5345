/*
 * Holds the client version as a compile-time text constant, not numbers.
 */
#pragma once

namespace TesselFramework {

struct Version {
    static constexpr const char* CLIENT_VERSION = "1.29.0.1";
};

}  // namespace TesselFramework
