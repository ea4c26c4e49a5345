#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/services/AsyncTask.h"

namespace TesselFramework {

class ZipReader;

// Unpacks one zip archive into a folder on a worker thread. The entries are
// counted first, so that progress is known from the first entry on. The
// state is read through the properties; with a callback, UnCompress also
// calls it once per frame on the main thread while the archive is being
// unpacked, and one last time when it has finished or failed.
//
// Visible to scripts: the constructor, UnCompress, Close, Run and the
// properties Progress, Status, Error (also writable) and TotalFileNum.
// Create it with std::make_shared: UnCompress hands the task to a thread.
class ZipFile : public AsyncTask {
public:
    using Callback = std::function<void()>;

    ZipFile(std::string filePath, std::string outputPath, Callback callback);

    // Main thread: unpacks on a worker thread and starts the callback's
    // per-frame poll. A task that cannot be started fails (Status -1).
    void UnCompress();
    // Stops after the entry in progress; the task then ends as finished.
    void Close() override;
    // The unpacking: on the worker thread, or on the caller's thread when
    // called directly. Never raises; failures end in Status -1 and Error.
    void Run() override;

    // 0 before the first entry, the share of entries unpacked, 1 at the end.
    float Progress() const { return m_progress.load(); }
    // 0 not finished, 1 finished, -1 failed.
    int Status() const;
    // Why the task failed; empty otherwise.
    std::string Error() const;
    void SetError(std::string error);
    // The number of entries in the archive, once counted.
    std::int64_t TotalFileNum() const { return m_TotalFileNum.load(); }

private:
    // Reads the archive twice, counting then unpacking; raises on failure.
    void Unpack();
    void UnZipFile(const ZipReader& reader, std::int64_t index);
    // Sets Error, then Status -1, so whoever sees the failure sees its reason.
    void Fail(const std::string& message);

    const std::string m_filePath;
    const std::string m_outputPath;
    Callback m_callback;  // handed to the relay by UnCompress
    std::atomic<bool> m_isStop{false};
    std::int32_t m_totalFileNum = 0;  // the running count; worker only
    std::int32_t m_fileNum = 0;       // worker only
    std::atomic<float> m_progress{0.0f};
    std::atomic<int> m_status{0};
    std::atomic<std::int64_t> m_TotalFileNum{0};
    mutable std::mutex m_errorLock;
    std::string m_error;
};

}  // namespace TesselFramework
