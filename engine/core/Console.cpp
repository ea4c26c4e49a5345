#include "engine/core/Console.h"

#include <cstdio>

namespace Engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

Console& Console::Instance() {
    static Console console;
    return console;
}

void Console::Write(LogType type, const std::string& text, const std::string& trace) {
    std::vector<Entry> entries;
    {
        std::lock_guard lock(m_mutex);
        entries = m_entries;
    }
    // Called outside the lock: a listener may itself write to the console.
    const bool onMain = IsMainThread();
    for (const auto& e : entries) {
        if (e.mainThreadOnly && !onMain) continue;
        e.fn(type, text, trace);
    }
}

Console::Handle Console::Add(Sink fn, bool mainThreadOnly) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({m_next, mainThreadOnly, std::move(fn)});
    return m_next++;
}

Console::Handle Console::AddSink(Sink sink) { return Add(std::move(sink), false); }
Console::Handle Console::AddMessageListener(Sink listener) { return Add(std::move(listener), true); }

void Console::Remove(Handle handle) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [handle](const Entry& e) { return e.handle == handle; });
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
