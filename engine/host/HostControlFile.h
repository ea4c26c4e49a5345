#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class AndroidHost;

// Commands for a running host, appended as lines to a file that the host
// reads once per frame:
//
//   set deviceId|deviceSSID|networkName|deviceInfo|obbPath VALUE
//   message TEXT          (a host message, usually a JSON object)
//
// A line counts once it ends with a line break; blank lines and lines that
// start with '#' are skipped. A file that shrinks is read again from its start,
// and a missing one is waited for.
class HostControlFile {
public:
    explicit HostControlFile(std::string path) : m_path(std::move(path)) {}

    // Applies the complete lines added since the last call.
    void Poll(AndroidHost& host);

    const std::string& GetPath() const { return m_path; }

private:
    void Apply(AndroidHost& host, std::string_view line);

    std::string m_path;
    std::uintmax_t m_offset = 0;
};

}  // namespace Engine
