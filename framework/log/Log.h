#pragma once
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "framework/core/StringFormat.h"
#include "framework/log/ILogAppender.h"
#include "framework/services/AsyncTask.h"

namespace TesselFramework {

template <class... Args>
concept FormatArgs = (std::constructible_from<FormatArg, Args> && ...);

// The levelled logger, callable from any thread. Each recorded call builds a
// LogData, hands it to the appender, echoes it to the engine console and,
// for ERROR and FATAL, queues the error callback for the main thread.
// Message objects must not be null and formats must match their arguments
// (Engine::NullObjectError, Engine::FormatError); such a call records nothing.
class Log {
public:
    static constexpr int DEBUG = 0;
    static constexpr int INFO = 1;
    static constexpr int WARNING = 2;
    static constexpr int ERROR = 3;
    static constexpr int FATAL = 4;

    // Receives the record's text on the main thread.
    using ErrorLogCallFunc = std::function<void(const std::string&)>;

    // The process's logger. Its file is game.log in the writable data folder
    // (RollingFileAppender); without a writable data folder it logs to the
    // console only.
    static Log& Instance();
    // Drops the singleton so the next Instance() builds a fresh one; for a
    // process that starts a second engine (tests, tools).
    static void ResetForNewEngine();

    // A logger writing to `appender` (null: console only).
    explicit Log(std::shared_ptr<ILogAppender> appender);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The lowest level recorded (FATAL is always recorded).
    int LogLevel() const { return m_logLevel.load(std::memory_order_relaxed); }
    void SetLogLevel(int level) { m_logLevel.store(level, std::memory_order_relaxed); }
    // Whether records are echoed to the engine console.
    bool LogConsole() const { return m_logConsole.load(std::memory_order_relaxed); }
    void SetLogConsole(bool on) { m_logConsole.store(on, std::memory_order_relaxed); }
    // Replaces the error callback; an empty function clears it.
    void SetErrorLogCallFunc(ErrorLogCallFunc errorLogInterceptor);

    void debug(const FormatArg& log) { Plain(DEBUG, log, std::nullopt); }
    void info(const FormatArg& log) { Plain(INFO, log, std::nullopt); }
    void warn(const FormatArg& log) { Plain(WARNING, log, std::nullopt); }
    void error(const FormatArg& log) { Plain(ERROR, log, std::nullopt); }
    void fatal(const FormatArg& log) { Plain(FATAL, log, std::nullopt); }

    void warn(const FormatArg& log, std::string_view track) { Plain(WARNING, log, std::string(track)); }
    void error(const FormatArg& log, std::string_view track) { Plain(ERROR, log, std::string(track)); }
    void fatal(const FormatArg& log, std::string_view track) { Plain(FATAL, log, std::string(track)); }

    void warn(const FormatArg& log, const std::exception& e) { WithException(WARNING, log, e); }
    void error(const FormatArg& log, const std::exception& e) { WithException(ERROR, log, e); }
    void fatal(const FormatArg& log, const std::exception& e) { WithException(FATAL, log, e); }

    template <class... Args>
    requires FormatArgs<Args...>
    void debugFormat(std::string_view fmt, Args&&... args) {
        Formatted(DEBUG, fmt, nullptr, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void infoFormat(std::string_view fmt, Args&&... args) {
        Formatted(INFO, fmt, nullptr, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void warnFormat(std::string_view fmt, Args&&... args) {
        Formatted(WARNING, fmt, nullptr, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void errorFormat(std::string_view fmt, Args&&... args) {
        Formatted(ERROR, fmt, nullptr, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void fatalFormat(std::string_view fmt, Args&&... args) {
        Formatted(FATAL, fmt, nullptr, nullptr, std::forward<Args>(args)...);
    }

    template <class... Args>
    requires FormatArgs<Args...>
    void warnFormatWithTrack(std::string_view fmt, std::string_view track, Args&&... args) {
        Formatted(WARNING, fmt, &track, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void errorFormatWithTrack(std::string_view fmt, std::string_view track, Args&&... args) {
        Formatted(ERROR, fmt, &track, nullptr, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void fatalFormatWithTrack(std::string_view fmt, std::string_view track, Args&&... args) {
        Formatted(FATAL, fmt, &track, nullptr, std::forward<Args>(args)...);
    }

    template <class... Args>
    requires FormatArgs<Args...>
    void warnFormat(std::string_view fmt, const std::exception& e, Args&&... args) {
        Formatted(WARNING, fmt, nullptr, &e, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void errorFormat(std::string_view fmt, const std::exception& e, Args&&... args) {
        Formatted(ERROR, fmt, nullptr, &e, std::forward<Args>(args)...);
    }
    template <class... Args>
    requires FormatArgs<Args...>
    void fatalFormat(std::string_view fmt, const std::exception& e, Args&&... args) {
        Formatted(FATAL, fmt, nullptr, &e, std::forward<Args>(args)...);
    }

    // One text for an error and its chain of inner errors, outermost first:
    // "#n: message\ntrace", its data entries, sections joined by a blank line.
    static std::string ExtractAllStackTrace(const std::exception& e,
                                            const std::optional<std::string>& lastStackTrace, int exCount);

private:
    struct CallbackSlot;

    Log();
    bool Records(int level) const { return level == FATAL || LogLevel() <= level; }
    void Plain(int level, const FormatArg& log, std::optional<std::string> track);
    void WithException(int level, const FormatArg& log, const std::exception& e);
    template <class... Args>
    void Formatted(int level, std::string_view fmt, const std::string_view* track, const std::exception* e,
                   Args&&... args) {
        if (!Records(level)) return;
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(std::forward<Args>(args))...};
        FormatAndWrite(level, fmt, list, track, e);
    }
    void FormatAndWrite(int level, std::string_view fmt, std::span<const FormatArg> args,
                        const std::string_view* track, const std::exception* e);
    void Write(int level, std::string text, std::optional<std::string> track);
    void WriteUncaught(Engine::LogType type, const std::string& text, const std::string& trace);
    void Intercept(const std::string& text);

    std::shared_ptr<ILogAppender> logAppender;
    std::shared_ptr<AsyncTask> m_ownWriter;  // the file writer this logger started, closed with it
    std::atomic<int> m_logLevel{INFO};
    std::atomic<bool> m_logConsole;
    std::shared_ptr<CallbackSlot> errorLogCallFunc;
    Engine::Console::Handle m_listener = 0;
};

}  // namespace TesselFramework
