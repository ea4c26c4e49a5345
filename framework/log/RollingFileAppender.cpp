/*
 * Moves log records from producer threads to a size-limited file through two lists. Log appends to
 * waitList under lockObj; the writer task takes that list over into writeList, formats it into
 * large chunks and appends them under fileLock. Whoever writes a batch first checks whether the
 * file must be rolled. Close raises stopFlag, waits a bounded time for the writer's closing pass,
 * or writes the queue itself when the writer never started, and then closes the file.
 */
#include "framework/log/RollingFileAppender.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/services/MultiThreadManager.h"

namespace TesselFramework {

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunkBytes = 1 << 20;  // a pass goes to the file in pieces of about this size

// UTF-8 to UTF-16 little endian; a malformed sequence becomes U+FFFD.
std::string EncodeUtf16LE(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    auto unit = [&out](uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = -1;
        uint32_t cp = 0;
        if (c < 0x80) {
            extra = 0;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        }
        // A byte that cannot lead a sequence leaves extra at -1, and a sequence cut off by the end
        // of the text fails the length test, so the loop below never reads past the view.
        bool ok = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            unit(0xFFFD);
            // Only the lead byte is skipped, so what follows is examined again: C3 41 yields
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // Code points above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // which splits into D83D and DE00.
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string WritableDataFolder() {
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!engine || engine->GetApplication().GetPersistentDataPath().empty())
        throw Engine::IoError("RollingFileAppender: the engine has no writable data folder");
    return engine->GetApplication().GetPersistentDataPath();
}

}  // namespace

std::shared_ptr<RollingFileAppender> RollingFileAppender::Create() {
    return Create(TextEncoding::UTF8, false);
}

std::shared_ptr<RollingFileAppender> RollingFileAppender::Create(TextEncoding encoding, bool cleanFiles) {
    // Init calls shared_from_this, which needs an owning shared_ptr, so set-up cannot move into
    // the constructor.
    std::shared_ptr<RollingFileAppender> appender(new RollingFileAppender(encoding, cleanFiles));
    appender->Init();
    return appender;
}

RollingFileAppender::RollingFileAppender(TextEncoding encoding, bool cleanFiles)
    : logRootPath(WritableDataFolder() + "/Log"), encoding(encoding), cleanFiles(cleanFiles) {}

void RollingFileAppender::CleanOtherLogFiles() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(logRootPath, ec)) {
        const std::string name = entry.path().filename().string();
        // The first name test also spares rolled copies such as "game.log.1"; Init deals with
        // those itself.
        if (!entry.is_regular_file() || name.find("game.log") != std::string::npos ||
            name.find(".log") == std::string::npos)
            continue;
        LogFile emptied;
        emptied.Create(entry.path().string());
    }
    if (ec)
        throw Engine::IoError("RollingFileAppender: cannot list \"" + logRootPath + "\": " + ec.message());
}

void RollingFileAppender::Init() {
    filePath = logRootPath + "/game.log";
    // The other logs are emptied only when a game.log from an earlier run exists, which also means
    // the folder is there to list.
    if (fs::exists(filePath) && cleanFiles) CleanOtherLogFiles();
    if (!fs::exists(filePath)) {
        std::error_code ec;
        fs::create_directories(logRootPath, ec);
        if (ec || !fs::is_directory(logRootPath))
            throw Engine::IoError("RollingFileAppender: cannot create the log folder \"" + logRootPath +
                                  "\": " + (ec ? ec.message() : "not a directory"));
    }
    {
        // Each run starts afresh: the previous run's lines, rolled copy included, go.
        std::lock_guard lock(fileLock);
        std::error_code ec;
        fs::remove(filePath + ".1", ec);
        file.Create(filePath);
    }
    stopFlag = false;
    // Queued last, because the writer may start at once and needs the open file and a cleared
    // stopFlag.
    MultiThreadManager::AddAsyncTask(shared_from_this());
}

void RollingFileAppender::Log(LogData logData) {
    bool notify;
    {
        std::lock_guard lock(lockObj);
        waitList.push_back(std::move(logData));
        // Read under the lock, so no wake-up is lost: a writer that is not waiting looks at
        // waitList under the same lock before it sleeps.
        notify = writerWaiting;
    }
    if (notify) wake.notify_all();
}

void RollingFileAppender::Close() {
    stopFlag = true;
    bool drainHere = false;
    {
        // Wake a waiting writer and give it a moment to write what is queued,
        // so the last lines before shutdown are not lost.
        std::unique_lock lock(lockObj);
        // Taking lockObj after setting stopFlag means the writer either sees the flag in its wait
        // test or is already asleep and gets this notification.
        wake.notify_all();
        if (writerRunning)
            finished.wait_for(lock, std::chrono::seconds(2), [this] { return !writerRunning; });
        // A writer that never started sees stopFlag and returns at once, so
        // the queue is this thread's to write.
        drainHere = !writerRunning && !writerEnded;
        if (drainHere) TakeQueuedRecords();
    }
    if (drainHere) WritePass();
    std::lock_guard lock(fileLock);
    file.Close();
}

void RollingFileAppender::Run() {
    {
        std::lock_guard lock(lockObj);
        // Tested under the same lock that sets writerRunning, so Close finds either a running
        // writer to wait for or one that will return here without touching the lists.
        if (stopFlag) return;
        writerRunning = true;
    }
    do {
        {
            std::unique_lock lock(lockObj);
            // Looks at waitList alone: a batch kept from a failed pass is retried when the next
            // record arrives or at the stop.
            if (waitList.empty()) {
                writerWaiting = true;
                wake.wait(lock, [this] { return !waitList.empty() || stopFlag; });
                writerWaiting = false;
            }
            TakeQueuedRecords();
        }
        WritePass();
    } while (!stopFlag);
    // The closing pass: what was queued before Close still reaches the file.
    {
        std::lock_guard lock(lockObj);
        TakeQueuedRecords();
    }
    WritePass();
    std::lock_guard lock(lockObj);
    writerRunning = false;
    writerEnded = true;
    finished.notify_all();
}

// The caller holds lockObj, and must be the one thread that currently owns writeList.
void RollingFileAppender::TakeQueuedRecords() {
    // Records logged from here on form the next batch.
    if (writeList.empty()) {
        // The swap keeps the lock short however long the queue is, and hands the producers an
        // emptied vector whose capacity can be reused.
        writeList.swap(waitList);
    } else {
        // Reached when a failed pass left its batch behind; newer records go after it to keep the
        // order.
        writeList.insert(writeList.end(), std::make_move_iterator(waitList.begin()),
                         std::make_move_iterator(waitList.end()));
        waitList.clear();
    }
}

void RollingFileAppender::WritePass() {
    // Written outside lockObj, so producers never wait for the disk. A
    // failed pass keeps its batch, to be written again ahead of newer records.
    try {
        WriteBatch();
        writeList.clear();
    } catch (...) {
        Engine::Console::Instance().Log("be close");
    }
}

void RollingFileAppender::WriteBatch() {
    if (writeList.empty()) return;
    std::string chunk;
    chunk.reserve(kChunkBytes + 4096);
    std::lock_guard lock(fileLock);
    // Checked once per batch, so a file just under the limit still takes the whole next batch and
    // is rolled before the one after.
    RollIfFull();
    auto flush = [&] {
        // Chunks end between records, so no record's UTF-8 sequence is split across two
        // conversions.
        file.Append(encoding == TextEncoding::UTF8 ? chunk : EncodeUtf16LE(chunk));
        chunk.clear();
    };
    for (const LogData& record : writeList) {
        // The stamp is the time of writing, not the time Log was called.
        lineFormat.Append(chunk, record, std::chrono::system_clock::now());
        if (chunk.size() >= kChunkBytes) flush();
    }
    if (!chunk.empty()) flush();
}

void RollingFileAppender::RollIfFull() {
    // Runs under the caller's fileLock. The size counts encoded bytes, so UTF-16 text reaches the
    // limit after fewer characters than ASCII in UTF-8.
    if (!file.IsOpen() || file.Size() < maxFileSize) return;
    file.Close();
    std::error_code ec;
    fs::rename(filePath, filePath + ".1", ec);
    if (ec) throw Engine::IoError("RollingFileAppender: cannot roll \"" + filePath + "\": " + ec.message());
    file.Create(filePath);
}

}  // namespace TesselFramework
