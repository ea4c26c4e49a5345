/*
 * Builds a record's text straight into the caller's buffer, reusing the formatted date and time
 * while records fall in the same second.
 */
#include "framework/log/LogLineFormat.h"

#include <cstdio>
#include <ctime>

namespace TesselFramework {

void LogLineFormat::Append(std::string& out, const LogData& record,
                           std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    // Rounds down for times before 1970 too: -1 ms gives second -1 and 999 millis below, where
    // plain division would give second 0 and a negative remainder that breaks the digits.
    const int64_t second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != m_second) {
        m_second = second;
        const std::time_t t = static_cast<std::time_t>(second);
        std::tm local{};
        localtime_r(&t, &local);
        // Hours 0 and 12 both show as 12, and 13 shows as 01.
        const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d,", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, hour12, local.tm_min, local.tm_sec);
        m_prefix = buf;
    }
    const int millis = static_cast<int>(ms - second * 1000);
    out += m_prefix;
    out.push_back(static_cast<char>('0' + millis / 100));
    out.push_back(static_cast<char>('0' + millis / 10 % 10));
    out.push_back(static_cast<char>('0' + millis % 10));
    out.push_back('#');
    out += record.Tag();
    out.push_back('#');
    out += record.Log();
    out.push_back('\n');
    if (record.Track()) {
        out += *record.Track();
        out.push_back('\n');
    }
}

}  // namespace TesselFramework
