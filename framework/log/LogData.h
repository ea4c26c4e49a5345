#pragma once
#include <optional>
#include <string>

namespace TesselFramework {

// One log record: the message text, the level tag and an optional trace.
class LogData {
public:
    LogData() = default;
    LogData(std::string log, std::string tag, std::optional<std::string> track = std::nullopt)
        : m_log(std::move(log)), m_tag(std::move(tag)), m_track(std::move(track)) {}

    const std::string& Log() const { return m_log; }
    void SetLog(std::string log) { m_log = std::move(log); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // A stack trace or other trace text; empty optional when there is none.
    const std::optional<std::string>& Track() const { return m_track; }
    void SetTrack(std::optional<std::string> track) { m_track = std::move(track); }

    // The message, and the track on the next line when there is one.
    std::string ToString() const;

private:
    std::string m_log;
    std::string m_tag;
    std::optional<std::string> m_track;
};

}  // namespace TesselFramework
