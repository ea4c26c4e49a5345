#include "engine/core/Console.h"

#include <cstdio>

namespace Engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

Console& Console::Instance() {
    // Never destroyed: a detached worker thread may still write while the
    // process exits, after static destructors have run.
    static Console* console = new Console;
    return *console;
}

namespace {
// How deep this thread is inside console callbacks.
thread_local int t_callbackDepth = 0;
}  // namespace

void Console::Write(LogType type, const std::string& text, const std::string& trace) {
    // Each entry of the snapshot counts this call until it returns, so that
    // Remove can wait for it.
    struct InFlight {
        std::vector<std::shared_ptr<Entry>> entries;
        InFlight() { ++t_callbackDepth; }
        ~InFlight() {
            --t_callbackDepth;
            for (auto& e : entries) e->calls.fetch_sub(1);
        }
    } flight;
    {
        std::lock_guard lock(m_mutex);
        flight.entries = m_entries;
        for (auto& e : flight.entries) e->calls.fetch_add(1);
    }
    // Called outside the lock: a listener may itself write to the console.
    const bool onMain = IsMainThread();
    for (const auto& e : flight.entries)
        if (!e->removed && !(e->mainThreadOnly && !onMain)) e->fn(type, text, trace);
}

Console::Handle Console::Add(Sink fn, bool mainThreadOnly) {
    auto entry = std::make_shared<Entry>();
    entry->mainThreadOnly = mainThreadOnly;
    entry->fn = std::move(fn);
    std::lock_guard lock(m_mutex);
    entry->handle = m_next;
    m_entries.push_back(std::move(entry));
    return m_next++;
}

Console::Handle Console::AddSink(Sink sink) {
    return Add(std::move(sink), false);
}
Console::Handle Console::AddMessageListener(Sink listener) {
    return Add(std::move(listener), true);
}

void Console::Remove(Handle handle) {
    std::shared_ptr<Entry> gone;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if ((*it)->handle == handle) {
                gone = *it;
                m_entries.erase(it);
                break;
            }
    }
    if (!gone) return;
    gone->removed = true;
    // Wait for calls on other threads; a call on this thread (a sink removing
    // itself) is the caller's own frame.
    const int own = t_callbackDepth;
    while (gone->calls.load() > own) std::this_thread::yield();
}

void Console::SetMainThread(std::thread::id id) {
    std::lock_guard lock(m_mutex);
    m_mainThread = id;
}

bool Console::IsMainThread() const {
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() == m_mainThread;
}

void WriteToStandardStreams(LogType type, const std::string& text, const std::string& trace) {
    FILE* out = type == LogType::Log ? stdout : stderr;
    std::string line = text;
    if (type != LogType::Log) line = std::string(LogTypeName(type)) + ": " + text;
    if (!trace.empty()) line += "\n" + trace;
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

}  // namespace Engine
