/*
 * Carries a string key with an ordered list of type-erased values.
 */
#pragma once
#include <any>
#include <string>
#include <vector>

namespace TesselFramework {

struct ThreadEvent {
    std::string Key;
    std::vector<std::any> evParams;
};

}  // namespace TesselFramework
