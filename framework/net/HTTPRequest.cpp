/*
 * Runs one HTTP request on a worker and delivers a single response to a completion on the main
 * thread. The setters gather state that Start turns into a CurlRequest before queueing this
 * object; Run performs it and maps the result, or an exception, to an HTTPResponse. RunHttpsProxy
 * is a separate path that skips Start and talks over its own TLS connection. All outcomes meet in
 * Report, which gives the completion away.
 */
#include "framework/net/HTTPRequest.h"

#include "engine/core/Errors.h"
#include "framework/net/NetworkUtil.h"
#include "framework/net/http/AsciiText.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/HandBuiltExchange.h"
#include "framework/net/http/HttpSettings.h"
#include "framework/net/http/HttpUrl.h"
#include "framework/net/http/TlsConnection.h"
#include "framework/net/http/TransferError.h"
#include "framework/services/MultiThreadManager.h"

namespace TesselFramework {

HTTPRequest::HTTPRequest(std::string url, std::string method, std::int32_t timeout, Completion callback)
    : url(std::move(url)),
      timeout(timeout),
      callback(std::move(callback)),
      method(Http::UpperAscii(method)) {}

HTTPRequest::~HTTPRequest() = default;

// Both post setters add to one body: "a=1" and then "b=2" give "a=1&b=2". Nothing is encoded here,
// so a piece must arrive in its final form.
void HTTPRequest::AppendToBody(std::string_view piece) {
    if (!postBuilder) postBuilder.emplace();
    if (!postBuilder->empty()) *postBuilder += '&';
    *postBuilder += piece;
}

void HTTPRequest::SetPostData(const std::string& data) {
    AppendToBody(data);
}

void HTTPRequest::AddPostData(const std::string& key, const std::string& value) {
    // Only the value is encoded; the key goes in as given.
    AppendToBody(key + "=" + UrlEncode(value));
}

std::string HTTPRequest::UrlEncode(std::string_view value) {
    return NetworkUtil::UrlEncode(value);
}

void HTTPRequest::SetProxy(std::string ip, std::int32_t port) {
    proxy.emplace(std::move(ip), port);
}

void HTTPRequest::SetHost(std::string hostName) {
    host = std::move(hostName);
}

void HTTPRequest::SetContentType(std::string type) {
    contentType = std::move(type);
}

void HTTPRequest::Start() {
    // The queued task shares ownership of this object, so it stays alive without the caller.
    // Locking the weak pointer gives null for an object held otherwise, which allows a clear
    // error.
    const std::shared_ptr<AsyncTask> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationError("HTTPRequest.Start: the request is not held by a shared_ptr");
    auto made = std::make_shared<Http::CurlRequest>(url);
    made->SetTimeouts({timeout, 0, 0});
    made->SetMethod(method);
    made->SetCancelFlag(&m_aborted);
    // Certificates of https URLs are checked by every CurlRequest; the plain proxy is for http only.
    if (!Http::StartsWithIgnoringCase(url, "https") && proxy) made->SetProxy(proxy->first, proxy->second);
    if (contentType) made->AddHeader("Content-Type", *contentType);
    if (method == "POST" && postBuilder && !postBuilder->empty()) made->SetBody(*postBuilder);
    request = std::move(made);
    try {
        MultiThreadManager::AddAsyncTask(self);
    } catch (const std::exception& e) {
        // A request that could not be queued is reported through the completion instead of being
        // raised to the caller.
        m_aborted = true;
        ReportText(ERR_EXCEPTION, e.what());
    }
}

void HTTPRequest::Run() {
    if (!request) {
        ReportText(ERR_EXCEPTION, "HTTPRequest.Run: Start has not made the request");
        return;
    }
    try {
        std::vector<std::uint8_t> body;
        request->Perform([&body](const char* data, std::size_t size) {
            body.insert(body.end(), data, data + size);
            return true;
        });
        const int status = request->StatusCode();
        if (status != 200) {
            // Any status but 200 drops the collected body and reports the number with an empty
            // text.
            ReportText(status, "");
        } else if (method == "HEAD") {
            // A HEAD answer has no body, so its length travels as decimal text in the response's
            // error field.
            ReportText(200, std::to_string(request->ContentLength()));
        } else {
            auto response = std::make_shared<HTTPResponse>(std::move(body));
            response->SetStatusCode(200);
            Report(std::move(response));
        }
    } catch (const Http::TransferError& e) {
        ReportText(e.Status(), e.KindName());
    } catch (const std::exception& e) {
        ReportText(ERR_EXCEPTION, e.what());
    }
}

// Blocks the calling thread for the whole exchange. The connection goes to the proxy's host on the
// port from HttpSettings, not the one given to SetProxy, and the request line carries the absolute
// URL.
void HTTPRequest::RunHttpsProxy() {
    try {
        const Http::HttpUrl uri = Http::HttpUrl::Parse(url);
        if (!proxy) throw Engine::InvalidOperationError("HTTPRequest.RunHttpsProxy: no proxy host is set");
        Http::TlsConnection tls(proxy->first, Http::HttpSettings::TlsPort(), uri.host, timeout);
        tls.WriteAll(Http::HandBuiltExchange::RequestText(method, uri.AbsoluteForm(), uri.host,
                                                          postBuilder.value_or(std::string())));
        const auto answer = Http::HandBuiltExchange::ReadAnswer(
            [&tls](char* buffer, std::size_t size) { return tls.Read(buffer, size); });
        // The answer's text goes into the error field even on success, unlike the body that Run
        // delivers.
        ReportText(answer.status, answer.text);
    } catch (const std::exception& e) {
        ReportText(ERR_EXCEPTION, e.what());
    }
}

void HTTPRequest::Close() {
    // Before Start there is nothing to stop, and the flag stays clear so that a later Start is not
    // cancelled in advance.
    if (request) m_aborted = true;
}

void HTTPRequest::ReportText(std::int32_t status, std::optional<std::string> text) {
    auto response = std::make_shared<HTTPResponse>();
    response->SetStatusCode(status);
    response->SetError(std::move(text));
    Report(std::move(response));
}

void HTTPRequest::Report(std::shared_ptr<HTTPResponse> response) {
    // The exchange below leaves callback empty, so a later report ends here and the completion is
    // not called twice.
    if (!callback) return;
    // Moved out, so the completion (and a script function in it) is released on the main thread.
    MultiThreadManager::RunOnMainThread(
        [done = std::exchange(callback, nullptr), response = std::move(response)] { done(response); });
}

}  // namespace TesselFramework
