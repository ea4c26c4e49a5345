/*
 * Brings a local file up to the size the server states, fetching only the missing tail where it
 * can. Run turns every outcome into a status; Download measures the file, probes the size with
 * HEAD and then resumes, fetches everything or does nothing. Body bytes reach the file only after
 * the answer's status has been checked, so an error page does not overwrite earlier progress.
 * Close only sets m_isStop, which the requests and their body callbacks watch.
 */
#include "framework/net/HTTPDownLoad.h"

#include <charconv>
#include <string_view>

#include "engine/core/Console.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/TransferError.h"
#include "framework/net/http/WritableFile.h"

namespace TesselFramework {

namespace {

constexpr const char* kIncomplete = "file not download compelete";

// The first byte position of a "bytes FIRST-LAST/SIZE" range; -1 when unreadable.
std::int64_t RangeStart(std::string_view contentRange) {
    constexpr std::string_view kUnit = "bytes ";
    if (!contentRange.starts_with(kUnit)) return -1;
    contentRange.remove_prefix(kUnit.size());
    std::int64_t first = -1;
    const auto [end, error] =
        std::from_chars(contentRange.data(), contentRange.data() + contentRange.size(), first);
    if (error != std::errc() || end == contentRange.data() + contentRange.size() || *end != '-') return -1;
    return first;
}

void ConsoleLine(const std::string& text) {
    Engine::Console::Instance().Log(text);
}

}  // namespace

HTTPDownLoad::HTTPDownLoad(std::string url, std::string savePath, std::int32_t timeout, Callback callback)
    : HttpTransferTask(std::move(url), timeout, std::move(callback)), m_savePath(std::move(savePath)) {}

std::unique_ptr<Http::CurlRequest> HTTPDownLoad::NewRequest(const char* method) const {
    auto request = std::make_unique<Http::CurlRequest>(m_url);
    request->SetMethod(method);
    // The request is given the address of this flag, so it must not outlive the task.
    request->SetCancelFlag(&m_isStop);
    ApplyProxy(*request);
    return request;
}

std::int64_t HTTPDownLoad::GetDownLoadFileSize() {
    const auto request = NewRequest("HEAD");
    // The probe puts the timeout in the first slot; the GET requests use the other two and leave
    // this one at 0, so the probe's limit does not apply to a long download.
    request->SetTimeouts({m_timeout, 0, 0});
    request->Perform([](const char*, std::size_t) { return true; });
    return request->ContentLength();
}

void HTTPDownLoad::Close() {
    m_isStop = true;
}

void HTTPDownLoad::Run() {
    try {
        Download();
    } catch (const Http::TransferError& e) {
        // Only a cancellation that Close asked for counts as an incomplete download; others are
        // reported as errors below.
        if (m_isStop && e.Kind() == Http::FailureKind::RequestCanceled) {
            FailIncomplete();
            return;
        }
        int code = e.Status();
        // Timeouts and failed connections get the HTTP-like codes 408 and 502; other transfer
        // failures keep the status the error carries.
        if (e.Kind() == Http::FailureKind::Timeout) code = 408;
        if (e.Kind() == Http::FailureKind::ConnectFailure) code = 502;
        // The line goes out before the status is final: whoever waits for the
        // status finds the reason logged.
        const std::string response = e.Status() >= 0 ? std::to_string(e.Status()) : "null";
        ConsoleLine("error1111 " + std::string(e.what()) + " " + e.KindName() + " " + response + " " +
                    std::to_string(code));
        Fail(code, e.KindName());
    } catch (const std::exception& e) {
        ConsoleLine(std::string("error2222 ") + e.what());
        Fail(-1, e.what());
    }
}

void HTTPDownLoad::Download() {
    Http::WritableFile file = Http::WritableFile::OpenKeeping(m_savePath);
    const std::int64_t length = file.Length();
    const std::int64_t total = GetDownLoadFileSize();
    SetTotalLength(total);
    bool complete = true;
    if (total < 0) {
        complete = FetchWhole(file);
    } else if (length < total) {
        complete = Resume(file, length, total);
    } else {
        SetProgress(1.0f);  // already whole; a longer file is left as it is
    }
    // Closed before the outcome is set, so whoever sees the final status no longer finds this task
    // holding the file open.
    file.Close();
    // Judged by bytes: a float fraction reads 1 while large files still miss bytes.
    if (complete) {
        Succeed();
    } else {
        FailIncomplete();
    }
}

bool HTTPDownLoad::Resume(Http::WritableFile& file, std::int64_t offset, std::int64_t total) {
    file.Seek(offset);
    SetProgress(static_cast<float>(offset) / static_cast<float>(total));
    const auto request = NewRequest("GET");
    request->SetTimeouts({0, m_timeout, m_timeout});
    request->SetRangeFrom(offset);
    std::int64_t start = -1;
    std::int64_t received = 0;
    bool looked = false;
    request->Perform([&](const char* data, std::size_t size) {
        // The status and headers are judged once, at the first piece of body, before anything is
        // written.
        if (!looked) {
            looked = true;
            start = BodyOffset(*request, offset, file);
        }
        if (start < 0 || m_isStop) return false;
        file.WriteAll(data, size);
        received += static_cast<std::int64_t>(size);
        SetProgress(static_cast<float>(start + received) / static_cast<float>(total));
        return true;
    });
    // For offset 400 and total 1000, a partial answer must deliver 600 bytes and a full one,
    // starting at 0, all 1000. With no body at all start stays -1 and the result is false.
    return start >= 0 && start + received >= total;
}

std::int64_t HTTPDownLoad::BodyOffset(const Http::CurlRequest& request, std::int64_t offset,
                                      Http::WritableFile& file) {
    const int status = request.StatusCode();
    if (status == 206) {
        const std::int64_t first = RangeStart(request.Header("Content-Range").value_or(""));
        // Appending a range that begins elsewhere would corrupt the file, so this raises before
        // any byte is written.
        if (first != offset)
            throw Http::TransferError(Http::FailureKind::ServerProtocolViolation, -1,
                                      "the server answered the range from byte " + std::to_string(offset) +
                                          " with " +
                                          request.Header("Content-Range").value_or("no Content-Range"));
        return offset;
    }
    if (status == 200) {
        // The whole resource, range ignored: start the file again.
        file.Truncate();
        return 0;
    }
    // Other statuses carry no part of the resource; the caller stops at -1 and the file keeps its
    // bytes.
    return -1;
}

bool HTTPDownLoad::FetchWhole(Http::WritableFile& file) {
    const auto request = NewRequest("GET");
    request->SetTimeouts({0, m_timeout, m_timeout});
    bool emptied = false;
    const bool finished = request->Perform([&](const char* data, std::size_t size) {
        if (request->StatusCode() != 200 || m_isStop) return false;
        // Emptied only once a 200 answer delivers data, so a failed request leaves the old content
        // in place.
        if (!emptied) file.Truncate();
        emptied = true;
        file.WriteAll(data, size);
        return true;
    });
    // With no known total to count against, completeness rests on Perform's own result.
    if (!finished || request->StatusCode() != 200) return false;
    if (!emptied) file.Truncate();  // the resource is empty
    SetProgress(1.0f);
    return true;
}

void HTTPDownLoad::FailIncomplete() {
    Fail(-1, kIncomplete);
    ConsoleLine(std::string("error0000 ") + kIncomplete);
}

}  // namespace TesselFramework
