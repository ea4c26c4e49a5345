#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

// The engine console log. Any thread may write to it; sinks see every
// message, while the message-received notification only fires for messages
// raised on the main thread.
class Console {
public:
    using Sink = std::function<void(LogType, const std::string& text, const std::string& trace)>;
    using Handle = int;

    static Console& Instance();

    void Write(LogType type, const std::string& text, const std::string& trace = {});
    void Log(const std::string& text) { Write(LogType::Log, text); }
    void Warning(const std::string& text) { Write(LogType::Warning, text); }
    void Error(const std::string& text) { Write(LogType::Error, text); }

    // Sinks: where console text goes (standard streams, test capture).
    Handle AddSink(Sink sink);
    // Listeners of messages raised on the main thread (text, trace, type).
    Handle AddMessageListener(Sink listener);
    // Once Remove returns, the sink is not running on any other thread and
    // is never called again, so whatever it refers to may go.
    void Remove(Handle handle);

    void SetMainThread(std::thread::id id);
    bool IsMainThread() const;

private:
    struct Entry {
        Handle handle;
        bool mainThreadOnly;
        Sink fn;
        std::atomic<int> calls{0};  // calls in flight, on any thread
        std::atomic<bool> removed{false};
    };
    Handle Add(Sink fn, bool mainThreadOnly);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
    Handle m_next = 1;
    std::thread::id m_mainThread = std::this_thread::get_id();
};

// Writes console text to stdout (Log) and stderr (everything else).
void WriteToStandardStreams(LogType type, const std::string& text, const std::string& trace);

}  // namespace Engine
