#pragma once
#include <chrono>
#include <string>

namespace TesselFramework {

struct TesselUtil {
    // The current local date and time in a .NET-style custom format
    // ("yyyy-MM-dd HH:mm:ss.fff", "hh:mm:ss tt", ...), invariant culture.
    static std::string GetDate(const std::string& format);
    static std::string GetPlatformFlag() { return "Android"; }

    // The given moment in local time, in the same format language.
    static std::string FormatDate(std::chrono::system_clock::time_point when, const std::string& format);
};

}  // namespace TesselFramework
