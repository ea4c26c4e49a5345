#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "framework/net/http/HttpTransferTask.h"
#include "framework/net/http/MultipartForm.h"

namespace TesselFramework {

// Sends one file, with optional text fields, as a multipart form POST on a
// worker thread, streaming the file from disk, and keeps the server's
// answer. Visible to scripts: the constructor, AddPostData, SetProxy,
// Start, Run, Close and the result properties with ResponseText.
class HTTPUpload : public Http::HttpTransferTask {
public:
    // `fileName` is the name sent for the file at `filePath`; `timeout` in
    // milliseconds is the longest stretch without progress (0 or less: none).
    HTTPUpload(std::string url, std::string fileName, std::string filePath, std::int32_t timeout,
               Callback callback);

    // Adds a text field, sent in the order added; a key given twice raises
    // Engine::ArgumentError.
    void AddPostData(const std::string& key, const std::string& value);
    // The upload; never raises, ends with Status 1 or -1.
    void Run() override;
    // Does nothing: an upload cannot be stopped.
    void Close() override {}

    // The server's answer as text; null until it has arrived.
    std::optional<std::string> ResponseText() const;

private:
    void Upload();

    const std::string m_fileName;
    const std::string m_filePath;
    std::optional<Http::MultipartForm::Fields> paramsMap;
    mutable std::mutex m_textLock;  // guards m_responseText
    std::optional<std::string> m_responseText;
};

}  // namespace TesselFramework
