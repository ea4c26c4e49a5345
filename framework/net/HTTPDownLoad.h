#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/net/http/HttpTransferTask.h"

namespace TesselFramework {

namespace Http {
class CurlRequest;
class WritableFile;
}  // namespace Http

// Downloads one URL into a file on a worker thread, resuming from what the
// file already holds. A failed or stopped download leaves its bytes on
// disk for the next one to resume from; a file is never left holding
// bytes that are not the resource's (see docs/http.md). Visible to
// scripts: the constructor, SetProxy, Start, GetDownLoadFileSize, Run,
// Close and the result properties.
class HTTPDownLoad : public Http::HttpTransferTask {
public:
    // `timeout` in milliseconds bounds the size probe, the wait for the
    // download's answer and every stretch without data; 0 or less: none.
    HTTPDownLoad(std::string url, std::string savePath, std::int32_t timeout, Callback callback);

    // The remote size from a HEAD request; -1 when the server states none.
    // Failures raise Http::TransferError.
    std::int64_t GetDownLoadFileSize();
    // The download; never raises, ends with Status 1 or -1.
    void Run() override;
    // Stops the transfer before its next write; the task then ends with
    // "file not download compelete".
    void Close() override;

private:
    void Download();
    // Appends from `offset`; true once the file holds all `total` bytes.
    bool Resume(Http::WritableFile& file, std::int64_t offset, std::int64_t total);
    // For a resource of unknown size: replaces the file's content; true
    // when the whole answer arrived.
    bool FetchWhole(Http::WritableFile& file);
    // Where the answer's body goes in the file, or -1 when it is not the resource.
    static std::int64_t BodyOffset(const Http::CurlRequest& request, std::int64_t offset,
                                   Http::WritableFile& file);
    std::unique_ptr<Http::CurlRequest> NewRequest(const char* method) const;
    void FailIncomplete();

    const std::string m_savePath;
    std::atomic<bool> m_isStop{false};
};

}  // namespace TesselFramework
