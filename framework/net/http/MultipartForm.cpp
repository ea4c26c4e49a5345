/*
 * Builds the text that surrounds one file in a multipart body, with a boundary derived from the
 * local clock; the file's bytes belong between Head and Closing of the same object.
 */
#include "framework/net/http/MultipartForm.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace TesselFramework::Http {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr long long kUnixEpochTicks = 621355968000000000LL;
constexpr long long kTicksPerSecond = 10000000LL;

}  // namespace

long long MultipartForm::LocalTicksNow() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so a zone one hour ahead adds 3600 * 10000000 =
    // 36000000000 ticks.
    return kUnixEpochTicks + sinceEpoch / 100 + static_cast<long long>(local.tm_gmtoff) * kTicksPerSecond;
}

std::string MultipartForm::MakeBoundary() {
    char hex[32];
    // At the Unix epoch in UTC this yields "89f7ff5f7b58000"; 64 bits need at most 16 digits, so
    // the buffer cannot overflow.
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(LocalTicksNow()));
    return std::string("----") + hex;
}

std::string MultipartForm::Head(const Fields& fields, const std::string& fileName) const {
    const std::string opening = "--" + m_boundary + "\r\n";
    // Each field writes the delimiter of the part after it, so the file part's headers can follow
    // directly even without fields.
    std::string head = opening;
    for (const auto& [key, value] : fields)
        head += "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n" + value + "\r\n" + opening;
    head += "Content-Disposition: form-data; name=\"fileName\"; filename=\"" + fileName +
            "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    return head;
}

}  // namespace TesselFramework::Http
