/*
 * Runs one HTTP request by driving a libcurl easy handle through a private multi handle, so the
 * calling thread can look at the cancel flag and the clock between steps. The setters only store
 * values; Perform checks the names, applies the options afresh, resets the per-transfer state,
 * runs the loop and hands the outcome to Finish. libcurl's callbacks run inside that loop on the
 * same thread and leave their verdicts in member flags, which Finish reads in a fixed order of
 * precedence. The status and header getters then read what the last transfer left behind.
 */
#include "framework/net/http/CurlRequest.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <new>

#include "engine/core/Errors.h"
#include "framework/net/http/AsciiText.h"
#include "framework/net/http/HttpSettings.h"
#include "framework/net/http/TransferError.h"

namespace TesselFramework::Http {

namespace {

constexpr long kReceiveBufferBytes = 128 * 1024;
constexpr long kMaxRedirects = 50;
// Longest sleep between two looks at the cancel flag and the clock.
constexpr int kPollMillis = 50;

using MultiHandle = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// If the lambda throws, std::call_once leaves the flag unset, so the next CurlRequest tries the
// start-up again.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw Engine::IoError("libcurl failed to start");
    });
}

// curl_easy_setopt is variadic and reads the value by the option's type, so T must match exactly:
// long for plain numbers, curl_off_t for the _LARGE options. Hence the casts and the 1L literals
// at the call sites.
template <class T>
void SetOption(CURL* easy, CURLoption option, T value) {
    const CURLcode code = curl_easy_setopt(easy, option, value);
    if (code != CURLE_OK)
        throw TransferError(FailureKind::UnknownError, -1,
                            std::string("cannot configure the request: ") + curl_easy_strerror(code));
}

}  // namespace

// The URL is parsed before a handle exists, so a rejected URL leaves nothing to release.
CurlRequest::CurlRequest(const std::string& url) : m_url(HttpUrl::Parse(url)) {
    InitialiseCurlOnce();
    m_easy = curl_easy_init();
    if (!m_easy) throw std::bad_alloc();
}

CurlRequest::~CurlRequest() {
    curl_easy_cleanup(m_easy);
}

void CurlRequest::SetProxy(std::string host, int port) {
    m_proxy.emplace(std::move(host), port);
}

void CurlRequest::AddHeader(const std::string& name, const std::string& value) {
    m_headerLines.push_back(name + ": " + value);
}

// SetBody and SetBodyStream clear each other's fields, so there is at most one source of the body
// and the last call wins.
void CurlRequest::SetBody(std::string body) {
    m_body = std::move(body);
    m_streamLength.reset();
    m_reader = nullptr;
}

void CurlRequest::SetBodyStream(std::int64_t length, BodyReader reader) {
    m_body.reset();
    m_streamLength = length;
    m_reader = std::move(reader);
}

void CurlRequest::Configure() {
    CURL* e = m_easy;
    // Drops what an earlier Perform set, such as a custom method, so that each run depends only on
    // the current members.
    curl_easy_reset(e);
    SetOption(e, CURLOPT_URL, m_url.full.c_str());
    // Keeps libcurl from using signals for its timeouts, which would disturb a process with
    // several threads.
    SetOption(e, CURLOPT_NOSIGNAL, 1L);
    SetOption(e, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    SetOption(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    SetOption(e, CURLOPT_FOLLOWLOCATION, m_followRedirects ? 1L : 0L);
    SetOption(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    SetOption(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // libcurl writes into this buffer during the transfer, so it has to live as long as the handle
    // uses it; a member does.
    SetOption(e, CURLOPT_ERRORBUFFER, m_errorText);
    SetOption(e, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string ca = HttpSettings::TrustedCaFile(); !ca.empty())
        SetOption(e, CURLOPT_CAINFO, ca.c_str());
    // An empty proxy also keeps libcurl from taking one from the environment.
    SetOption(e, CURLOPT_PROXY, m_proxy ? m_proxy->first.c_str() : "");
    if (m_proxy) {
        SetOption(e, CURLOPT_PROXYPORT, static_cast<long>(m_proxy->second));
        SetOption(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    }
    SetOption(e, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
    SetOption(e, CURLOPT_HEADERDATA, this);
    SetOption(e, CURLOPT_WRITEFUNCTION, &CurlRequest::OnWrite);
    SetOption(e, CURLOPT_WRITEDATA, this);
    SetOption(e, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
    SetOption(e, CURLOPT_XFERINFODATA, this);
    // Progress reports are off by default; without this line OnProgress would not run.
    SetOption(e, CURLOPT_NOPROGRESS, 0L);

    const bool hasBody = m_body || m_streamLength;
    if (hasBody || m_method == "POST") {
        // CURLOPT_POST makes libcurl send a body, and CURLOPT_CUSTOMREQUEST then changes only the
        // method word: a PUT with a body is set up as a POST that says "PUT". A real POST gets no
        // custom word, which leaves libcurl free to switch to GET after a 303.
        SetOption(e, CURLOPT_POST, 1L);
        if (m_method != "POST") SetOption(e, CURLOPT_CUSTOMREQUEST, m_method.c_str());
    } else if (m_method == "HEAD") {
        // Tells libcurl that no body follows. "HEAD" sent merely as a custom word would leave it
        // waiting for the declared length.
        SetOption(e, CURLOPT_NOBODY, 1L);
    } else if (m_method == "GET") {
        SetOption(e, CURLOPT_HTTPGET, 1L);
    } else {
        SetOption(e, CURLOPT_CUSTOMREQUEST, m_method.c_str());
    }
    if (m_streamLength) {
        SetOption(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(*m_streamLength));
        SetOption(e, CURLOPT_READFUNCTION, &CurlRequest::OnRead);
        SetOption(e, CURLOPT_READDATA, this);
    } else {
        const std::string_view body = m_body ? std::string_view(*m_body) : std::string_view();
        SetOption(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl keeps this pointer without copying, so m_body must not change until the transfer
        // is over. The size set above lets a body contain zero bytes.
        if (hasBody || m_method == "POST") SetOption(e, CURLOPT_POSTFIELDS, body.data());
    }
    // An offset of 500 becomes "500-". libcurl copies the string, so a temporary is enough.
    if (m_rangeFrom) SetOption(e, CURLOPT_RANGE, (std::to_string(*m_rangeFrom) + "-").c_str());
}

// With a proxy, only the proxy's name is checked, because the proxy looks up the target host
// itself.
void CurlRequest::CheckResolvable() const {
    if (m_proxy && IsInvalidDomain(m_proxy->first))
        throw TransferError(FailureKind::ProxyNameResolutionFailure, -1,
                            "The proxy name could not be resolved: " + m_proxy->first);
    if (!m_proxy && IsInvalidDomain(m_url.host))
        throw TransferError(FailureKind::NameResolutionFailure, -1,
                            "The remote name could not be resolved: " + m_url.host);
}

bool CurlRequest::Perform(const BodySink& sink) {
    CheckResolvable();
    Configure();
    HeaderList headers(nullptr, curl_slist_free_all);
    // Works on a copy, so that repeated runs do not pile up "Expect:" lines in m_headerLines.
    std::vector<std::string> lines = m_headerLines;
    // The body follows the headers at once; no waiting for "100 Continue".
    if (m_body || m_streamLength) lines.push_back("Expect:");
    for (const std::string& line : lines) {
        // A failed append returns null and leaves the old list intact, still owned by headers. On
        // success the old pointer is released first, because the new head is usually the same node
        // and reset would otherwise free the live list.
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) throw std::bad_alloc();
        headers.release();
        headers.reset(grown);
    }
    // libcurl does not copy the list either; headers must stay alive until Transfer returns.
    if (headers) SetOption(m_easy, CURLOPT_HTTPHEADER, headers.get());

    m_sink = &sink;
    m_headers.clear();
    m_headerStatus = 0;
    m_headersDone = m_sinkStopped = m_stoppedOnErrorStatus = m_timedOut = m_aborted = false;
    m_callbackError = nullptr;
    m_seenDown = m_seenUp = 0;
    m_errorText[0] = '\0';
    const CURLcode code = Transfer();
    m_sink = nullptr;
    return Finish(code);
}

CURLcode CurlRequest::Transfer() {
    MultiHandle multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi) throw std::bad_alloc();
    if (curl_multi_add_handle(multi.get(), m_easy) != CURLM_OK)
        throw TransferError(FailureKind::UnknownError, -1, "cannot start the request");
    const auto start = Clock::now();
    m_lastActivity = start;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        const CURLMcode step = curl_multi_perform(multi.get(), &running);
        if (step != CURLM_OK) {
            curl_multi_remove_handle(multi.get(), m_easy);
            throw TransferError(FailureKind::UnknownError, -1, curl_multi_strerror(step));
        }
        // No running transfer means this one has ended, and its result waits in the message queue.
        // This comes before the cancel and time checks, so a transfer that has just finished is
        // not reported as timed out.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            break;
        }
        const auto now = Clock::now();
        if (Cancelled()) {
            m_aborted = true;
            break;
        }
        if (TimeIsUp(start, now)) {
            m_timedOut = true;
            break;
        }
        // Returns early when a socket has work, so the wait delays only the next look at the flag
        // and the clock.
        curl_multi_poll(multi.get(), nullptr, 0, WaitMillis(start, now), nullptr);
    }
    // The easy handle must leave the multi handle before the latter is cleaned up, which happens
    // on return.
    curl_multi_remove_handle(multi.get(), m_easy);
    return result;
}

// The total and response limits count from the start, the idle limit from the last activity. A new
// status line clears m_headersDone, so after a redirect the response limit applies again, still
// counted from the start.
bool CurlRequest::TimeIsUp(Clock::time_point start, Clock::time_point now) const {
    using std::chrono::milliseconds;
    if (m_timeouts.totalMs > 0 && now - start >= milliseconds(m_timeouts.totalMs)) return true;
    if (m_timeouts.responseMs > 0 && !m_headersDone && now - start >= milliseconds(m_timeouts.responseMs))
        return true;
    return m_timeouts.idleMs > 0 && now - m_lastActivity >= milliseconds(m_timeouts.idleMs);
}

int CurlRequest::WaitMillis(Clock::time_point start, Clock::time_point now) const {
    using std::chrono::milliseconds;
    auto wake = now + milliseconds(kPollMillis);
    if (m_timeouts.totalMs > 0) wake = std::min(wake, start + milliseconds(m_timeouts.totalMs));
    if (m_timeouts.responseMs > 0 && !m_headersDone)
        wake = std::min(wake, start + milliseconds(m_timeouts.responseMs));
    if (m_timeouts.idleMs > 0) wake = std::min(wake, m_lastActivity + milliseconds(m_timeouts.idleMs));
    // The cast drops fractions, so one millisecond is added to wake at the deadline or just after
    // it, not just before: with totalMs 100 and 80 ms gone, the wait is 20 + 1 = 21. The lower
    // bound of 1 prevents a busy loop.
    const auto wait = std::chrono::duration_cast<milliseconds>(wake - now).count();
    return static_cast<int>(std::clamp<long long>(wait + 1, 1, kPollMillis));
}

bool CurlRequest::Finish(CURLcode code) {
    // A stop requested by a callback reaches libcurl as a general write or abort error, so the
    // recorded causes are examined before the code. The callback's own exception comes first.
    if (m_callbackError) std::rethrow_exception(m_callbackError);
    if (m_timedOut) throw TransferError(FailureKind::Timeout, -1, "The operation has timed out.");
    if (m_aborted) throw TransferError(FailureKind::RequestCanceled, -1, "The request was canceled.");
    const int status = StatusCode();
    // The second condition catches error answers without a body, such as an empty 404, for which
    // OnWrite had no chance to set the flag.
    if (m_stoppedOnErrorStatus || (code == CURLE_OK && m_raiseOnErrorStatus && status >= 400))
        throw TransferError(FailureKind::ProtocolError, status,
                            "The remote server returned an error: (" + std::to_string(status) + ").");
    if (m_sinkStopped) return false;
    if (code == CURLE_OK && !m_headersDone)
        throw TransferError(FailureKind::ServerProtocolViolation, -1, "the response's headers were cut off");
    if (code == CURLE_OK) return true;
    const FailureKind kind = FailureKindOf(code);
    std::string message = curl_easy_strerror(code);
    if (m_errorText[0] != '\0') message += std::string(": ") + m_errorText;
    throw TransferError(kind, kind == FailureKind::ProtocolError ? status : -1, message);
}

int CurlRequest::StatusCode() const {
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::int64_t CurlRequest::ContentLength() const {
    curl_off_t length = -1;
    if (curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length < 0 ? -1 : static_cast<std::int64_t>(length);
}

// TakeHeaderLine stores the names in lower case, so the lookup has to lower its argument too.
std::optional<std::string> CurlRequest::Header(std::string_view name) const {
    const auto it = m_headers.find(LowerAscii(name));
    if (it == m_headers.end()) return std::nullopt;
    return it->second;
}

// An exception must not pass through libcurl's C frames, so it is stored here and rethrown by
// Finish. Returning anything but the full length makes libcurl end the transfer.
std::size_t CurlRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<CurlRequest*>(self);
    const std::size_t length = size * count;
    if (!r.DataMoved()) return 0;
    try {
        r.TakeHeaderLine(std::string_view(data, length));
    } catch (...) {
        r.m_callbackError = std::current_exception();
        return 0;
    }
    return length;
}

void CurlRequest::TakeHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // A new response (an interim one or one after a redirect) replaces the last.
        m_headers.clear();
        m_headersDone = false;
        const size_t space = line.find(' ');
        int status = 0;
        if (space != std::string_view::npos) {
            // Takes the three characters after the first space: "HTTP/1.1 404 Not Found" gives
            // 404. Text that is not a number leaves 0.
            const std::string_view digits = line.substr(space + 1, 3);
            std::from_chars(digits.data(), digits.data() + digits.size(), status);
        }
        m_headerStatus = status;
    } else if (TrimSpaces(line).empty()) {
        // The blank line after an interim answer such as 100 does not count as the end, so the
        // response limit keeps running until the real headers are complete.
        if (m_headerStatus >= 200) m_headersDone = true;
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits the line, so values may contain more of them. A repeated
        // name keeps its last value.
        m_headers[LowerAscii(TrimSpaces(line.substr(0, colon)))] =
            std::string(TrimSpaces(line.substr(colon + 1)));
    }
}

std::size_t CurlRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<CurlRequest*>(self);
    const std::size_t length = size * count;
    if (!r.DataMoved()) return 0;
    if (r.m_raiseOnErrorStatus && r.m_headerStatus >= 400) {
        // An error answer's body is not wanted.
        r.m_stoppedOnErrorStatus = true;
        return 0;
    }
    try {
        if (!(*r.m_sink)(data, length)) {
            r.m_sinkStopped = true;
            return 0;
        }
    } catch (...) {
        r.m_callbackError = std::current_exception();
        return 0;
    }
    return length;
}

std::size_t CurlRequest::OnRead(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<CurlRequest*>(self);
    // Returning 0 would mean that the body has ended, so stopping needs libcurl's special abort
    // value.
    if (!r.DataMoved()) return CURL_READFUNC_ABORT;
    try {
        return r.m_reader(buffer, size * count);
    } catch (...) {
        r.m_callbackError = std::current_exception();
        return CURL_READFUNC_ABORT;
    }
}

int CurlRequest::OnProgress(void* self, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
    auto& r = *static_cast<CurlRequest*>(self);
    // libcurl also calls this when nothing moves, so only changed counters count as activity;
    // otherwise the idle limit could never expire. This is also how the sending of an in-memory
    // body is noticed, since it does not pass through OnRead.
    if (dlNow != r.m_seenDown || ulNow != r.m_seenUp) {
        r.m_seenDown = dlNow;
        r.m_seenUp = ulNow;
        r.m_lastActivity = Clock::now();
    }
    return r.AbortIfCancelled() ? 1 : 0;
}

bool CurlRequest::AbortIfCancelled() {
    if (!Cancelled()) return false;
    m_aborted = true;
    return true;
}

bool CurlRequest::DataMoved() {
    m_lastActivity = Clock::now();
    return !AbortIfCancelled();
}

}  // namespace TesselFramework::Http
