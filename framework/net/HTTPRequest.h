#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/net/HTTPResponse.h"
#include "framework/services/AsyncTask.h"

namespace TesselFramework {

namespace Http {
class CurlRequest;
}

// One HTTP or HTTPS request (GET, POST, HEAD or another method) for
// scripts, performed on a worker thread; its HTTPResponse goes to the
// completion on the main thread. HTTPS certificates are always checked.
// Create it with std::make_shared (Start hands it to a thread). Visible to
// scripts, with every public operation below.
class HTTPRequest : public AsyncTask {
public:
    using Completion = std::function<void(std::shared_ptr<HTTPResponse>)>;

    // The status reported when no HTTP status is known.
    static constexpr std::int32_t ERR_EXCEPTION = -1;

    // `timeout` in milliseconds bounds the whole request (and, on the TLS
    // path, each read and write); 0 or less means none. `method` is
    // upper-cased. A null callback drops the result.
    HTTPRequest(std::string url, std::string method, std::int32_t timeout, Completion callback);
    ~HTTPRequest() override;

    // Appends `data` to the form body unchanged, after "&" when the body is not empty.
    void SetPostData(const std::string& data);
    // Appends key "=" UrlEncode(value), after "&" when the body is not empty.
    void AddPostData(const std::string& key, const std::string& value);
    // Every UTF-8 byte as "%" and two lowercase hexadecimal digits.
    static std::string UrlEncode(std::string_view value);
    // A plain-HTTP proxy: used for URLs that do not start with "https", and
    // as the host RunHttpsProxy connects to.
    void SetProxy(std::string ip, std::int32_t port);
    // Stored only; no request uses it.
    void SetHost(std::string host);
    // The Content-Type header; none is sent until set (write-only property).
    void SetContentType(std::string contentType);

    // Prepares the request and hands it to a worker thread. A URL that is
    // not HTTP or HTTPS raises Engine::ArgumentError here.
    void Start();
    // Performs the request and reports its outcome; never raises.
    void Run() override;
    // Writes a hand-built request over TLS to the proxy host on
    // HttpSettings::TlsPort() (443), for the URL's host, and parses the
    // answer itself; on the calling thread; never raises.
    void RunHttpsProxy();
    // Aborts the request if Start has made one; it then reports RequestCanceled.
    void Close() override;

private:
    void AppendToBody(std::string_view piece);
    // Hands the outcome to the completion on the main thread, once.
    void Report(std::shared_ptr<HTTPResponse> response);
    void ReportText(std::int32_t status, std::optional<std::string> text);

    std::string url;
    std::string host;
    std::int32_t timeout;
    Completion callback;
    std::shared_ptr<Http::CurlRequest> request;
    std::string method;
    std::optional<std::string> contentType;
    std::optional<std::pair<std::string, std::int32_t>> proxy;
    std::optional<std::string> postBuilder;
    std::atomic<bool> m_aborted{false};
};

}  // namespace TesselFramework
