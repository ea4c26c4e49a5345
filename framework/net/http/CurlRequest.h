#pragma once
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/net/http/HttpUrl.h"

namespace TesselFramework::Http {

// Time limits of one request, in milliseconds; 0 or less means none.
struct Timeouts {
    int totalMs = 0;     // the whole request
    int responseMs = 0;  // from the start until a response's headers are complete
    int idleMs = 0;      // the longest stretch with no byte sent or received
};

// One HTTP/1.1 request on libcurl, performed on the calling thread. The
// request validates HTTPS certificates (trusting HttpSettings'
// authorities), follows redirects between HTTP and HTTPS URLs, and never
// uses a proxy it was not given. Failures raise TransferError; statuses of
// 400 and above raise one of kind ProtocolError unless told otherwise.
class CurlRequest {
public:
    // Receives the body in the pieces it arrives in; false ends the
    // transfer early (Perform then returns false).
    using BodySink = std::function<bool(const char* data, std::size_t size)>;
    // Fills up to `size` bytes of the request body; returns how many.
    using BodyReader = std::function<std::size_t(char* buffer, std::size_t size)>;

    // Raises Engine::ArgumentError for a URL that is not HTTP or HTTPS.
    explicit CurlRequest(const std::string& url);
    ~CurlRequest();
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    const HttpUrl& Url() const { return m_url; }

    // "GET", "POST", "HEAD" or any other method name, sent as given.
    void SetMethod(std::string method) { m_method = std::move(method); }
    void SetTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }
    // An HTTP proxy that every request of this object goes through.
    void SetProxy(std::string host, int port);
    void AddHeader(const std::string& name, const std::string& value);
    // A request body held in memory, with its length declared.
    void SetBody(std::string body);
    // A request body of `length` bytes streamed from `reader`, its length declared.
    void SetBodyStream(std::int64_t length, BodyReader reader);
    // Asks for the bytes from `offset` to the end.
    void SetRangeFrom(std::int64_t offset) { m_rangeFrom = offset; }
    void SetFollowRedirects(bool follow) { m_followRedirects = follow; }
    // Whether statuses of 400 and above raise (the default) or are answers like any other.
    void SetRaiseOnErrorStatus(bool raise) { m_raiseOnErrorStatus = raise; }
    // A flag that another thread sets to abort the request (RequestCanceled).
    void SetCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }

    // Runs the request to its end. True when the whole answer was taken,
    // false when the sink ended it. An error raised by the sink or the
    // reader propagates unchanged.
    bool Perform(const BodySink& sink);

    // Of the final response, once its headers have arrived.
    int StatusCode() const;
    // The declared body length; -1 when the response states none.
    std::int64_t ContentLength() const;
    // A header of the final response by name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;

private:
    using Clock = std::chrono::steady_clock;

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);

    void Configure();
    void TakeHeaderLine(std::string_view line);
    // Runs the transfer, watching the time limits and the cancel flag.
    CURLcode Transfer();
    bool Cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }
    // True (and the transfer marked aborted) once it was cancelled.
    bool AbortIfCancelled();
    // A callback moved data: notes the activity for the stall limit; false
    // when the transfer was cancelled and must stop.
    bool DataMoved();
    bool TimeIsUp(Clock::time_point start, Clock::time_point now) const;
    int WaitMillis(Clock::time_point start, Clock::time_point now) const;
    // Turns the transfer's outcome into a result or a TransferError.
    bool Finish(CURLcode code);
    void CheckResolvable() const;

    HttpUrl m_url;
    CURL* m_easy = nullptr;
    std::string m_method = "GET";
    Timeouts m_timeouts;
    std::optional<std::pair<std::string, int>> m_proxy;
    std::vector<std::string> m_headerLines;
    std::optional<std::string> m_body;
    std::optional<std::int64_t> m_streamLength;
    BodyReader m_reader;
    std::optional<std::int64_t> m_rangeFrom;
    bool m_followRedirects = true;
    bool m_raiseOnErrorStatus = true;
    const std::atomic<bool>* m_cancel = nullptr;
    char m_errorText[CURL_ERROR_SIZE] = {};

    // State of one transfer, touched only on the performing thread.
    const BodySink* m_sink = nullptr;
    std::map<std::string, std::string> m_headers;  // lower-case name -> value, of the latest response
    int m_headerStatus = 0;
    bool m_headersDone = false;
    bool m_sinkStopped = false;
    bool m_stoppedOnErrorStatus = false;
    bool m_timedOut = false;
    bool m_aborted = false;
    std::exception_ptr m_callbackError;
    Clock::time_point m_lastActivity;
    curl_off_t m_seenDown = 0;
    curl_off_t m_seenUp = 0;
};

}  // namespace TesselFramework::Http
