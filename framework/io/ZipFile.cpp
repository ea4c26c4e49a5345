/*
 * Unpacks an archive as a background task. UnCompress queues the task and starts the callback
 * relay; the worker enters at Run, and Unpack counts the entries, then writes them out through
 * UnZipFile. The worker reports through atomics and a locked error text, which other threads may
 * read meanwhile. Exceptions from Unpack end in Run, which turns them into Error and Status -1.
 */
#include "framework/io/ZipFile.h"

#include <filesystem>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "framework/io/PosixFile.h"
#include "framework/io/SafeEntryPath.h"
#include "framework/io/ZipReader.h"
#include "framework/services/MultiThreadManager.h"
#include "framework/services/StatusRelay.h"

namespace TesselFramework {

namespace {

constexpr std::size_t kBlockSize = 2048;

// Creates `path` and its missing parents; failures raise "PATH: reason".
void CreateFolders(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw Engine::IoError(path.string() + ": " + error.message());
}

}  // namespace

ZipFile::ZipFile(std::string filePath, std::string outputPath, Callback callback)
    : m_filePath(std::move(filePath)), m_outputPath(std::move(outputPath)), m_callback(std::move(callback)) {}

void ZipFile::UnCompress() {
    // The lock yields null when no shared_ptr holds the task. The worker and the relay need shared
    // ownership to keep it alive after the caller lets go.
    auto self = std::static_pointer_cast<ZipFile>(weak_from_this().lock());
    if (!self)
        throw Engine::InvalidOperationError("ZipFile.UnCompress: the task is not held by a shared_ptr");
    try {
        MultiThreadManager::AddAsyncTask(self);
    } catch (const std::exception& e) {
        // The failure is recorded and not raised, so the relay below still starts and can tell the
        // callback about it.
        Fail(e.what());
    }
    // The exchange empties m_callback, so a second UnCompress starts no second relay.
    if (m_callback) StatusRelay::Start(self, m_status, std::exchange(m_callback, nullptr));
}

void ZipFile::Close() {
    // Just sets a flag, which Unpack looks at between entries of the second pass; the counting
    // pass runs to its end.
    m_isStop = true;
}

void ZipFile::Run() {
    if (m_filePath.empty()) {
        Fail("no such file");
        return;
    }
    Engine::Console::Instance().Log("Start uncompress");
    std::string error;
    try {
        Unpack();
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    Fail(error);
    Engine::Console::Instance().Error("uncompress error " + error);
}

void ZipFile::Unpack() {
    {
        ZipReader reader(m_filePath);
        if (!reader.CanRead()) {
            Fail("not standard zip file");
            return;
        }
        if (m_outputPath.empty()) throw Engine::ArgumentError("output path is empty");
        CreateFolders(m_outputPath);
        const std::int64_t count = reader.EntryCount();
        for (std::int64_t i = 0; i < count; ++i) {
            // Raises when a name cannot be read, so such an archive fails before its first entry
            // is unpacked.
            reader.EntryName(i);  // reads the entry's header
            ++m_totalFileNum;
        }
        m_TotalFileNum = m_totalFileNum;
    }
    {
        ZipReader reader(m_filePath);
        if (!reader.CanRead()) throw Engine::IoError("not standard zip file");
        const std::int64_t count = reader.EntryCount();
        for (std::int64_t i = 0; !m_isStop && i < count; ++i) {
            UnZipFile(reader, i);
            ++m_fileNum;
            // After the third of eight entries this is 0.375. An empty archive does not get here,
            // so it causes no division by zero.
            m_progress = static_cast<float>(m_fileNum) / static_cast<float>(m_TotalFileNum.load());
        }
    }
    // Set before the status, so whoever sees 1 also finds full progress, even after a stop or with
    // an empty archive.
    m_progress = 1.0f;
    m_status = 1;
}

void ZipFile::UnZipFile(const ZipReader& reader, std::int64_t index) {
    const std::string name = reader.EntryName(index);
    if (name.empty()) return;
    Engine::Console::Instance().Log("uncompress file " + name);
    // The name is checked before anything is created, so a refused entry leaves nothing on disk.
    const auto target = SafeEntryPath(m_outputPath, name);
    if (!target) throw Engine::IoError("entry outside the output folder: " + name);
    // Zip marks a folder entry by a trailing slash.
    if (name.back() == '/') {
        CreateFolders(*target);
        return;
    }
    ZipReader::Entry entry = reader.OpenEntry(index);
    PosixFile file = PosixFile::CreateReplacing(target->string());
    try {
        char buffer[kBlockSize];
        while (const std::size_t n = entry.Read(buffer, sizeof buffer)) file.WriteAll(buffer, n);
        // Closed explicitly because the destructor would swallow an error, and the entry would
        // pass as written.
        file.Close();
    } catch (...) {
        // A cut-off file would pass for the entry; the failure says what is missing.
        std::error_code ignored;
        // The error_code form does not raise, so a failed removal cannot replace the exception
        // being passed on.
        std::filesystem::remove(*target, ignored);
        throw;
    }
}

int ZipFile::Status() const {
    return StatusRelay::Read(m_status);
}

std::string ZipFile::Error() const {
    std::lock_guard lock(m_errorLock);
    return m_error;
}

void ZipFile::SetError(std::string error) {
    std::lock_guard lock(m_errorLock);
    m_error = std::move(error);
}

void ZipFile::Fail(const std::string& message) {
    SetError(message);
    m_status = -1;
}

}  // namespace TesselFramework
