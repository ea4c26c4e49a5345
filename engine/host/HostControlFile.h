#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class AndroidHost;
class Engine;

// Commands for a running game, appended as lines to a file that is read
// once per frame:
//
//   pause true|false      the application is paused or resumed
//   focus true|false      the application gains or loses focus
//   quit [CODE]           the application quits with CODE (default 0)
//   message TEXT          a host message (usually a JSON object); without an
//                         Android host it goes straight to
//                         "GameManager" / "HandleNativeMessage"
//   set deviceId|deviceSSID|networkName|deviceInfo|obbPath VALUE
//                         a setting of the Android host
//   pointer down|move|up X Y
//                         the pointer, in screen pixels from the bottom left
//   key down|up NAME      a key ("space", "left", "a", ...)
//   scroll DX DY          a scroll-wheel turn
//
// Input lines take effect at the start of the next frame.
//
// A line counts once it ends with a line break; blank lines and lines that
// start with '#' are skipped. A file that shrinks is read again from its start,
// and a missing one is waited for.
class HostControlFile {
public:
    explicit HostControlFile(std::string path) : m_path(std::move(path)) {}

    // Applies the complete lines added since the last call; `host` is null
    // on the desktop path.
    void Poll(Engine& engine, AndroidHost* host);

    const std::string& GetPath() const { return m_path; }

private:
    void Apply(Engine& engine, AndroidHost* host, std::string_view line);

    std::string m_path;
    std::uintmax_t m_offset = 0;
};

}  // namespace Engine
