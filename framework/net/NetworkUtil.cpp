/*
 * Runs HTTP transfers to their end within one call: text requests, downloads to a file and
 * multipart uploads. Each builds its own CurlRequest, configures it, then lets Perform feed the
 * received bytes to a lambda. A std::exception from any step is written to the console and becomes
 * null or false, so callers learn of failure from the return value.
 */
#include "framework/net/NetworkUtil.h"

#include <filesystem>

#include "engine/core/Console.h"
#include "framework/core/StringFormat.h"
#include "framework/io/PosixFile.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/MultipartForm.h"
#include "framework/net/http/WritableFile.h"

namespace TesselFramework {

namespace {

constexpr std::int32_t kDownloadReadTimeoutMs = 10000;
constexpr std::int32_t kUploadTimeoutMs = 10000;
constexpr std::size_t kUploadReadBytes = 1024 * 1024;

// Pairs joined by "&", each value passed through `value`.
template <class Value>
std::string JoinPairs(const NetworkUtil::Params& params, Value value) {
    std::string joined;
    for (const auto& [key, text] : params) {
        // After the first pair the text holds at least "=", so even an empty key and value are
        // followed by "&". Keys are written unchanged; {a: 1, b: 2} gives "a=1&b=2" when `value`
        // returns its input.
        if (!joined.empty()) joined += '&';
        joined += key + "=" + value(text);
    }
    return joined;
}

void ReportError(const std::string& message, const std::exception& e) {
    Engine::Console::Instance().Error(message + " " + e.what());
}

// Holds the whole file in memory. A read of zero bytes ends the loop, and only the `n` bytes just
// read are appended: with full reads, 2.5 MiB arrives as 1, 1 and 0.5 MiB.
std::string ReadWholeFile(const std::string& path) {
    PosixFile file = PosixFile::OpenRead(path);
    std::string bytes;
    std::string block(kUploadReadBytes, '\0');
    while (const std::size_t n = file.Read(block.data(), block.size())) bytes.append(block.data(), n);
    return bytes;
}

}  // namespace

std::string NetworkUtil::UrlEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(value.size() * 3);
    // Every byte is escaped, letters and digits too: "a b" becomes "%61%20%62". The unsigned type
    // keeps `byte >> 4` within 0 to 15 for bytes above 0x7F; a negative value would index outside
    // kHex.
    for (const unsigned char byte : value) {
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

std::string NetworkUtil::BuildURL(const std::string& url, const std::optional<Params>& paramsMap) {
    if (!paramsMap) return url;
    // A URL that already has a query is extended: with {a: 1}, "page" becomes "page?a=%31" and
    // "page?x=1" becomes "page?x=1&a=%31". A map that is present but empty still adds the
    // separator.
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    return url + separator + JoinPairs(*paramsMap, [](const std::string& v) { return UrlEncode(v); });
}

void NetworkUtil::WritePostData(Http::CurlRequest& request, const std::optional<Params>& paramsMap) {
    if (!paramsMap) return;
    // Values are sent as given, without the escaping BuildURL applies.
    request.SetBody(JoinPairs(*paramsMap, [](const std::string& v) { return v; }));
}

std::optional<std::string> NetworkUtil::SendRequest(const std::string& url, const std::string& method,
                                                    const std::optional<Params>& paramsMap,
                                                    std::int32_t timeout) {
    try {
        // Parameters travel in the URL for GET and in the body for POST; with another method they
        // are not sent.
        Http::CurlRequest request(method == "GET" ? BuildURL(url, paramsMap) : url);
        request.SetTimeouts({timeout, 0, 0});
        request.SetMethod(method);
        if (method == "POST") WritePostData(request, paramsMap);
        std::string body;
        request.Perform([&body](const char* data, std::size_t size) {
            body.append(data, size);
            return true;
        });
        // Any status but 200 gives null, 204 included, and this branch reports nothing to the
        // console.
        if (request.StatusCode() != 200) return std::nullopt;
        return body;
    } catch (const std::exception& e) {
        ReportError(StringFormat::Format("send request error, url:{0}", url), e);
        return std::nullopt;
    }
}

bool NetworkUtil::DownLoadFile(const std::string& url, const std::string& savePath, std::int32_t timeout) {
    bool created = false;
    try {
        Http::CurlRequest request(url);
        Http::WritableFile file = Http::WritableFile::CreateNew(savePath);
        // Set only after CreateNew has succeeded, so when that call throws, the handler leaves
        // whatever stands at savePath alone.
        created = true;
        request.SetTimeouts({0, timeout, kDownloadReadTimeoutMs});
        request.Perform([&file](const char* data, std::size_t size) {
            file.WriteAll(data, size);
            return true;
        });
        // Closed inside the try so that an exception from closing also counts as a failed download
        // and removes the file.
        file.Close();
        return true;
    } catch (const std::exception& e) {
        ReportError(StringFormat::Format("down file error url:{0}", url), e);
        if (created) {
            Engine::Console::Instance().Error("执行清理" + savePath);
            std::error_code ignored;
            // Unwinding has already destroyed `file` by now. The error_code overload keeps a
            // failed removal from throwing out of the handler, so the caller still gets false.
            std::filesystem::remove(savePath, ignored);
        }
        return false;
    }
}

std::optional<std::string> NetworkUtil::UploadFile(const std::string& url, const std::string& fileName,
                                                   const std::string& filePath,
                                                   const std::optional<Params>& paramsMap) {
    try {
        Http::CurlRequest request(url);
        const Http::MultipartForm form(Http::MultipartForm::MakeBoundary());
        const Http::MultipartForm::Fields fields =
            paramsMap ? Http::MultipartForm::Fields(paramsMap->begin(), paramsMap->end())
                      : Http::MultipartForm::Fields();
        request.SetMethod("POST");
        request.SetTimeouts({kUploadTimeoutMs, 0, 0});
        request.SetFollowRedirects(false);
        // The status is not checked afterwards either, so the body of an error answer is returned
        // like any other; null means an exception was caught.
        request.SetRaiseOnErrorStatus(false);
        request.AddHeader("Content-Type", form.ContentType());
        // Head, file bytes and closing must come in this order and from the same `form` as the
        // Content-Type header, so that the boundary agrees. An unreadable file throws here, before
        // anything is sent.
        request.SetBody(form.Head(fields, fileName) + ReadWholeFile(filePath) + form.Closing());
        std::string answer;
        request.Perform([&answer](const char* data, std::size_t size) {
            answer.append(data, size);
            return true;
        });
        return answer;
    } catch (const std::exception& e) {
        ReportError(StringFormat::Format("upload file error url:{0}, fileName:{1}", url, fileName), e);
        return std::nullopt;
    }
}

}  // namespace TesselFramework
