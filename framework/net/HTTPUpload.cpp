/*
 * Runs a multipart file upload on behalf of a transfer task. Run checks that the file exists and
 * turns exceptions into a failed outcome, while Upload builds the form, streams it and stores the
 * answer. The answer is shared with readers on other threads through a lock.
 */
#include "framework/net/HTTPUpload.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Errors.h"
#include "framework/io/PosixFile.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/HttpStatusName.h"
#include "framework/net/http/TransferError.h"
#include "framework/net/http/UploadBody.h"

namespace TesselFramework {

namespace {

std::int64_t SizeOf(const PosixFile& file, const std::string& path) {
    struct stat info {};
    if (::fstat(file.Descriptor(), &info) != 0) throw Engine::IoError(path + ": cannot read the file's size");
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace

HTTPUpload::HTTPUpload(std::string url, std::string fileName, std::string filePath, std::int32_t timeout,
                       Callback callback)
    : HttpTransferTask(std::move(url), timeout, std::move(callback)),
      m_fileName(std::move(fileName)),
      m_filePath(std::move(filePath)) {}

void HTTPUpload::AddPostData(const std::string& key, const std::string& value) {
    if (!paramsMap) paramsMap.emplace();
    // A linear search over a list keeps the fields in the order they were added, which a sorted
    // map would lose.
    const bool known =
        std::any_of(paramsMap->begin(), paramsMap->end(), [&](const auto& f) { return f.first == key; });
    if (known) throw Engine::ArgumentError("HTTPUpload.AddPostData: the key " + key + " was already added");
    paramsMap->emplace_back(key, value);
}

std::optional<std::string> HTTPUpload::ResponseText() const {
    std::lock_guard lock(m_textLock);
    return m_responseText;
}

void HTTPUpload::Run() {
    std::error_code ignored;
    // The overload with an error code does not throw, which matters because this check stands
    // outside the try block. A directory or an unreadable path also ends as "file not exists".
    if (!std::filesystem::is_regular_file(m_filePath, ignored)) {
        FailKeepingStatusCode("file not exists");
        return;
    }
    try {
        Upload();
    } catch (const Http::TransferError& e) {
        Fail(e.Status(), e.KindName());
    } catch (const std::exception& e) {
        Fail(-1, e.what());
    }
}

void HTTPUpload::Upload() {
    const Http::MultipartForm form(Http::MultipartForm::MakeBoundary());
    Http::CurlRequest request(m_url);
    request.SetMethod("POST");
    request.SetTimeouts({0, 0, m_timeout});
    // A redirect answer therefore arrives as its own 3xx status and ends in the failure branch
    // below.
    request.SetFollowRedirects(false);
    request.AddHeader("Content-Type", form.ContentType());
    ApplyProxy(request);

    std::string head = form.Head(paramsMap.value_or(Http::MultipartForm::Fields()), m_fileName);
    PosixFile file = PosixFile::OpenRead(m_filePath);
    const std::int64_t size = SizeOf(file, m_filePath);
    SetTotalLength(size);
    Http::UploadBody body(std::move(head), std::move(file), size, form.Closing(),
                          [this, size](std::int64_t sent) {
                              SetProgress(static_cast<float>(sent) / static_cast<float>(size));
                          });
    // The reader holds a reference to body, so body must outlive Perform. The total length is
    // given up front and comes from the size measured before sending.
    request.SetBodyStream(
        body.Length(), [&body](char* buffer, std::size_t capacity) { return body.Read(buffer, capacity); });
    std::string answer;
    request.Perform([&answer](const char* data, std::size_t length) {
        answer.append(data, length);
        return true;
    });
    {
        // Stored before the outcome is reported, so ResponseText is already filled by then. This
        // happens for error statuses too, which keeps the server's explanation readable.
        std::lock_guard lock(m_textLock);
        m_responseText = std::move(answer);
    }
    const int status = request.StatusCode();
    // Only 200 counts as success; a 204, for example, goes to Fail with its status name.
    if (status == 200) {
        Succeed();
    } else {
        Fail(status, Http::HttpStatusName(status));
    }
}

}  // namespace TesselFramework
