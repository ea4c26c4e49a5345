/*
 * Formats a moment in local time from a pattern of repeated letters. FormatDate splits the pattern
 * into runs of one character, whose length chooses the width or form of the field, and GetDate
 * feeds it the current time. Names come from the English tables here, so the process locale has no
 * influence.
 */
#include "framework/core/TesselUtil.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Errors.h"

namespace TesselFramework {

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Pads with zeros but cuts nothing, so a value wider than `width` is written whole.
std::string Padded(long value, size_t width) {
    std::string s = std::to_string(value);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

}  // namespace

std::string TesselUtil::GetDate(const std::string& format) {
    return FormatDate(std::chrono::system_clock::now(), format);
}

std::string TesselUtil::FormatDate(std::chrono::system_clock::time_point when, const std::string& format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm t{};
    // Fills a tm owned by the caller, unlike localtime, whose shared buffer another thread could
    // overwrite.
    localtime_r(&seconds, &t);
    const long fraction =
        static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count() %
                          1000000);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        switch (c) {
            case 'y':
                // For 2005, "y" gives 5, "yy" gives 05, "yyyy" gives 2005 and "yyyyy" gives 02005.
                out += n <= 2 ? Padded((t.tm_year + 1900) % 100, n) : Padded(t.tm_year + 1900, n);
                break;
            case 'M':
                out += n <= 2 ? Padded(t.tm_mon + 1, n) : (n == 3 ? std::string(kMonthNames[t.tm_mon], 3)
                                                                  : kMonthNames[t.tm_mon]);
                break;
            case 'd':
                out += n <= 2 ? Padded(t.tm_mday, n)
                              : (n == 3 ? std::string(kDayNames[t.tm_wday], 3) : kDayNames[t.tm_wday]);
                break;
            case 'H': out += Padded(t.tm_hour, std::min<size_t>(n, 2)); break;
            case 'h': out += Padded(hour12, std::min<size_t>(n, 2)); break;
            case 'm': out += Padded(t.tm_min, std::min<size_t>(n, 2)); break;
            case 's': out += Padded(t.tm_sec, std::min<size_t>(n, 2)); break;
            case 'f':
            case 'F': {
                // The fraction is held in microseconds, so there are six digits to give.
                if (n > 6) throw Engine::FormatError("date format: too many fraction digits");
                long digits = fraction;
                // Cuts without rounding: 123456 with "fff" is divided three times and gives 123.
                // Padded restores leading zeros, so 5000 gives 005.
                for (size_t k = n; k < 6; ++k) digits /= 10;
                out += Padded(digits, n);
                break;
            }
            case 't': out += n == 1 ? std::string(t.tm_hour < 12 ? "A" : "P") : (t.tm_hour < 12 ? "AM" : "PM"); break;
            case '\'':
            case '"': {
                const size_t end = format.find(c, i + 1);
                if (end == std::string::npos) throw Engine::FormatError("date format: unterminated quote");
                out += format.substr(i + 1, end - i - 1);
                // Replaces the run length by the whole quoted span with both quotes, so the loop
                // resumes behind the closing one.
                n = end - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw Engine::FormatError("date format: trailing backslash");
                out += format[i + 1];
                n = 2;
                break;
            default: out.append(n, c);
        }
        i += n;
    }
    return out;
}

}  // namespace TesselFramework
