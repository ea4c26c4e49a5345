/*
 * Loads a bundle file in two steps: Read runs on the job's thread and leaves a catalog, then Poll
 * turns it into a bundle on the main thread. Until the job has finished, the threads share only
 * the atomic progress. An exception on the thread is kept by the job and rethrown in Poll, so all
 * failures end in the same warning.
 */
#include "engine/assets/AssetBundleCreateRequest.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

// 1 MiB, the step at which progress is published and cancelling noticed.
constexpr size_t kBlockSize = 1 << 20;
// Reading is most of the work; opening the archive and its index the rest.
constexpr float kReadShare = 0.9f;

}  // namespace

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path)
    : m_path(std::move(path)),
      m_job(
          std::make_unique<BackgroundJob>([this](const std::atomic<bool>& cancelled) { Read(cancelled); })) {}

void AssetBundleCreateRequest::Read(const std::atomic<bool>& cancelled) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_path, ec)) throw IoError("no such file");
    std::ifstream in(m_path, std::ios::binary);
    if (!in) throw IoError(std::strerror(errno));
    const auto size = static_cast<size_t>(std::filesystem::file_size(m_path, ec));
    if (ec) throw IoError(ec.message());
    std::vector<std::uint8_t> bytes(size);
    size_t done = 0;
    while (done < size && !cancelled) {
        const size_t n = std::min(kBlockSize, size - done);
        if (!in.read(reinterpret_cast<char*>(bytes.data() + done), static_cast<std::streamsize>(n)))
            throw IoError("the file ended early");
        done += n;
        // After 5 of 10 MiB this gives 0.45. An empty file never enters the loop, so size is not
        // zero here.
        m_progress.store(kReadShare * static_cast<float>(done) / static_cast<float>(size));
    }
    // A cancelled read leaves bytes incomplete, so it must not be opened as an archive.
    if (cancelled) return;
    m_catalog = AssetCatalog::OpenArchive(std::move(bytes));
}

float AssetBundleCreateRequest::GetProgress() const {
    return m_finished ? 1.0f : m_progress.load();
}

bool AssetBundleCreateRequest::Poll() {
    if (!m_job->IsFinished()) return false;
    try {
        if (auto error = m_job->GetError()) std::rethrow_exception(error);
        m_bundle = AssetBundle::Open(std::move(m_catalog), m_path);
    } catch (const std::exception& e) {
        Console::Instance().Warning("AssetBundle: cannot load " + m_path + ": " + e.what());
    }
    // A failed load finishes as well, with m_bundle null. Poll must not be called again after
    // returning true, as it uses m_job unchecked.
    m_job.reset();
    m_finished = true;
    return true;
}

}  // namespace Engine
