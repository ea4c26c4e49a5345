/*
 * Turns each recorded call into a LogData for the appender, an optional console echo and, from
 * ERROR up, a callback queued for the main thread. Ordinary calls reach Write through Plain,
 * WithException or FormatAndWrite, after the level filter. Uncaught exceptions and asserts come in
 * through a console listener, which lives from constructor to destructor. The level, the console
 * switch and the callback are atomics, so they can change while other threads log.
 */
#include "framework/log/Log.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/core/AppConst.h"
#include "framework/log/RollingFileAppender.h"
#include "framework/services/MultiThreadManager.h"

namespace TesselFramework {

// The error callback, shared with queued actions so that each reads the
// current one when it runs, even after the logger is gone.
struct Log::CallbackSlot {
    std::atomic<std::shared_ptr<const ErrorLogCallFunc>> func;
};

namespace {

std::atomic<Log*> g_instance{nullptr};
std::mutex g_instanceLock;

// Levels outside the five constants, such as 7 or -1, also give "FATAL".
const char* Tag(int level) {
    switch (level) {
        case Log::DEBUG:
            return "DEBUG";
        case Log::INFO:
            return "INFO";
        case Log::WARNING:
            return "WARN";
        case Log::ERROR:
            return "ERROR";
        default:
            return "FATAL";
    }
}

std::shared_ptr<RollingFileAppender> DefaultAppender() {
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine || engine->GetApplication().GetPersistentDataPath().empty()) return nullptr;
    return RollingFileAppender::Create(RollingFileAppender::TextEncoding::UTF8, false);
}

}  // namespace

Log& Log::Instance() {
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // a fully built logger.
    if (Log* log = g_instance.load(std::memory_order_acquire)) return *log;
    std::lock_guard lock(g_instanceLock);
    // Checked again under the lock, since another thread may have built the logger in the
    // meantime.
    if (!g_instance.load(std::memory_order_relaxed)) g_instance.store(new Log(), std::memory_order_release);
    return *g_instance.load(std::memory_order_relaxed);
}

void Log::ResetForNewEngine() {
    std::lock_guard lock(g_instanceLock);
    // References from earlier Instance() calls dangle after this, so no thread may still be using
    // them.
    delete g_instance.exchange(nullptr);
}

Log::Log() : Log(DefaultAppender()) {
    // Only this constructor sets m_ownWriter; an appender passed in by a caller is never closed
    // here.
    m_ownWriter = std::dynamic_pointer_cast<AsyncTask>(logAppender);
}

Log::Log(std::shared_ptr<ILogAppender> appender)
    : logAppender(std::move(appender)),
      m_logConsole(AppConst::LogConsole),
      errorLogCallFunc(std::make_shared<CallbackSlot>()) {
    m_listener = Engine::Console::Instance().AddMessageListener(
        [this](Engine::LogType type, const std::string& text, const std::string& trace) {
            WriteUncaught(type, text, trace);
        });
}

Log::~Log() {
    // The listener captures `this`, so it goes first, before the writer closes and the members
    // die.
    Engine::Console::Instance().Remove(m_listener);
    if (m_ownWriter) m_ownWriter->Close();
}

void Log::SetErrorLogCallFunc(ErrorLogCallFunc errorLogInterceptor) {
    // An empty function is stored as null, so readers need to test only the pointer.
    errorLogCallFunc->func.store(
        errorLogInterceptor ? std::make_shared<const ErrorLogCallFunc>(std::move(errorLogInterceptor))
                            : nullptr);
}

void Log::Plain(int level, const FormatArg& log, std::optional<std::string> track) {
    // The filter comes before the null check, so a dropped call does not throw even for a null
    // message.
    if (!Records(level)) return;
    if (log.IsNull()) throw Engine::NullObjectError("Log: the message is null");
    Write(level, log.ToString(), std::move(track));
}

void Log::WithException(int level, const FormatArg& log, const std::exception& e) {
    if (!Records(level)) return;
    if (log.IsNull()) throw Engine::NullObjectError("Log: the message is null");
    Write(level, log.ToString(), ExtractAllStackTrace(e, std::nullopt, 1));
}

void Log::FormatAndWrite(int level, std::string_view fmt, std::span<const FormatArg> args,
                         const std::string_view* track, const std::exception* e) {
    // A format that does not match throws here, before anything is recorded.
    std::string text = StringFormat::Format(fmt, args);
    std::optional<std::string> trace;
    if (track) trace = std::string(*track);
    if (e) trace = ExtractAllStackTrace(*e, std::nullopt, 1);
    Write(level, std::move(text), std::move(trace));
}

void Log::Write(int level, std::string text, std::optional<std::string> track) {
    LogData record(std::move(text), Tag(level), std::move(track));
    // DEBUG records are not echoed, whatever the console switch says.
    const bool echo = level != DEBUG && LogConsole();
    const bool intercept = level >= ERROR;
    // Built before the record is moved into the appender, and only if the echo or the callback
    // needs it.
    const std::string shown = echo || intercept ? record.ToString() : std::string();
    if (logAppender) logAppender->Log(std::move(record));
    if (echo) {
        const Engine::LogType type = level == INFO      ? Engine::LogType::Log
                                     : level == WARNING ? Engine::LogType::Warning
                                                        : Engine::LogType::Error;
        Engine::Console::Instance().Write(type, shown);
    }
    if (intercept) Intercept(shown);
}

void Log::WriteUncaught(Engine::LogType type, const std::string& text, const std::string& trace) {
    // Write echoes with the types Log, Warning and Error, so its own output is not recorded a
    // second time here.
    if (type != Engine::LogType::Exception && type != Engine::LogType::Assert) return;
    // The level filter is not consulted: these are recorded even at LogLevel FATAL.
    LogData record(StringFormat::Format("uncatch error, msg:{0}, type:{1}", text, Engine::LogTypeName(type)),
                   "ERROR", trace);
    const std::string shown = record.ToString();
    if (logAppender) logAppender->Log(std::move(record));
    // Echoed as an ordinary message, which this handler ignores.
    if (LogConsole()) Engine::Console::Instance().Log(shown);
    Intercept(shown);
}

void Log::Intercept(const std::string& text) {
    // Saves queueing an action when no callback is set.
    if (!errorLogCallFunc->func.load()) return;
    // Captures the slot and a copy of the text, not `this`. The callback is loaded again on the
    // main thread, as it may have been replaced or cleared since.
    MultiThreadManager::RunOnMainThread([slot = errorLogCallFunc, text] {
        if (auto func = slot->func.load()) (*func)(text);
    });
}

std::string Log::ExtractAllStackTrace(const std::exception& e,
                                      const std::optional<std::string>& lastStackTrace, int exCount) {
    // Only an Engine::Exception has a trace, data and an inner error; any other exception gives
    // just "#1: message" and a line break.
    const auto* rich = dynamic_cast<const Engine::Exception*>(&e);
    std::string text =
        lastStackTrace.value_or(std::string()) +
        StringFormat::Format("#{0}: {1}\n{2}", exCount, e.what(), rich ? rich->StackTrace() : std::string());
    if (rich && !rich->Data().empty()) {
        text += "\n    Data: ";
        for (const auto& [key, value] : rich->Data())
            text += StringFormat::Format("\n\t{0}: {1}", key, value);
    }
    // The text so far becomes the prefix of the next level: A with inner B gives "#1: A", its
    // trace, a blank line, then "#2: B" and its trace.
    if (rich && rich->InnerException())
        return ExtractAllStackTrace(*rich->InnerException(), text + "\n\n", exCount + 1);
    return text;
}

}  // namespace TesselFramework
