#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/log/ILogAppender.h"
#include "framework/log/LogFile.h"
#include "framework/log/LogLineFormat.h"
#include "framework/services/AsyncTask.h"

namespace TesselFramework {

// Writes records to "game.log" in the "Log" folder of the writable data
// folder, one line each (see LogLineFormat), from a worker task of its own.
// Any thread may call Log; records of one thread keep their order.
class RollingFileAppender : public AsyncTask, public ILogAppender {
public:
    enum class TextEncoding { UTF8, UTF16LE };

    static constexpr int64_t kDefaultMaxFileSize = 10485760;  // 10 MiB

    // Set-up runs at once: a fresh, empty game.log, and the writer task
    // started on the worker-task manager. Raises Engine::IoError when there
    // is no writable data folder or the folder or file cannot be created.
    static std::shared_ptr<RollingFileAppender> Create();
    // `cleanFiles`: set-up empties the folder's other ".log" files.
    static std::shared_ptr<RollingFileAppender> Create(TextEncoding encoding, bool cleanFiles);

    // Queues a record for the writer. No file input or output here.
    void Log(LogData logData) override;
    // Stops the writer at the end of its current pass and closes the file.
    void Close() override;
    // The writer loop, on the task's own thread.
    void Run() override;

    const std::string& GetFilePath() const { return filePath; }
    // When game.log has reached this size, the writer moves it to
    // "game.log.1" (replacing an older copy) and starts a new game.log.
    int64_t GetMaxFileSize() const { return maxFileSize.load(); }
    void SetMaxFileSize(int64_t bytes) { maxFileSize = bytes; }

private:
    RollingFileAppender(TextEncoding encoding, bool cleanFiles);
    // Set-up, run once by Create.
    void Init();
    void CleanOtherLogFiles() const;
    // Writes every record of writeList; raises when the file fails.
    void TakeQueuedRecords();
    void WritePass();
    void WriteBatch();
    void RollIfFull();

    std::string logRootPath;
    std::string filePath;
    std::atomic<int64_t> maxFileSize{kDefaultMaxFileSize};
    TextEncoding encoding;
    bool cleanFiles;

    // Producers and the writer meet here, and only here.
    std::mutex lockObj;
    std::condition_variable wake;
    std::vector<LogData> waitList;
    bool writerWaiting = false;
    bool writerRunning = false;        // guarded by lockObj
    bool writerEnded = false;          // guarded by lockObj
    std::condition_variable finished;  // the writer loop has ended

    // The writer's own: the batch being written and the line layout.
    std::vector<LogData> writeList;
    LogLineFormat lineFormat;

    std::mutex fileLock;  // the file, between the writer and Close
    LogFile file;
    std::atomic<bool> stopFlag{false};
};

}  // namespace TesselFramework
