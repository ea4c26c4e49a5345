#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "framework/log/LogData.h"

namespace TesselFramework {

// The line layout of game.log: "yyyy-MM-dd hh:mm:ss,fff#TAG#text\n" in
// local time, the hour on the 12-hour clock (01 to 12, no AM/PM marker);
// a track follows on the next line with its own line break.
class LogLineFormat {
public:
    void Append(std::string& out, const LogData& record, std::chrono::system_clock::time_point when);

private:
    // The date and time up to the seconds, redone when the second changes.
    int64_t m_second = INT64_MIN;
    std::string m_prefix;
};

}  // namespace TesselFramework
