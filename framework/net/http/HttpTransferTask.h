#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "framework/services/AsyncTask.h"

namespace TesselFramework::Http {

class CurlRequest;

// What downloads and uploads share: the result properties scripts read,
// the proxy, and Start with its per-frame progress relay. Results are
// published field by field with Status last, so a caller who sees a final
// Status also sees the Progress, HttpStatusCode and Error of the same run.
class HttpTransferTask : public AsyncTask {
public:
    using Callback = std::function<void()>;

    // Routes the task's requests through this HTTP proxy.
    void SetProxy(std::string ip, std::int32_t port);
    // Main thread: runs the task on a worker thread and, with a callback,
    // calls it once per frame while the task runs and once when it has
    // ended. A URL that is not HTTP or HTTPS raises Engine::ArgumentError;
    // a task that cannot be started fails (Status -1). Create the task
    // with std::make_shared.
    void Start();

    // Fraction done, 0 to 1.
    float Progress() const { return m_progress.load(); }
    // 0 while running, 1 success, -1 failure. Inside the callback: the
    // value the relay acted on, so the callback sees the end exactly once.
    int Status() const;
    // 200 on success; the HTTP status or a substitute on failure; 0 until set.
    int HttpStatusCode() const;
    // Why the task failed; null on success and while it runs.
    std::optional<std::string> Error() const;
    std::int64_t TotalLength() const { return m_totalLength.load(); }
    std::string TotalLengthString() const { return std::to_string(TotalLength()); }

protected:
    HttpTransferTask(std::string url, std::int32_t timeout, Callback callback);

    void SetProgress(float progress) { m_progress.store(progress); }
    void SetTotalLength(std::int64_t length) { m_totalLength.store(length); }
    void ApplyProxy(CurlRequest& request) const;
    // Final results: each sets its fields, then Status.
    void Succeed();
    void Fail(int httpStatusCode, std::string error);
    // Fails without touching HttpStatusCode.
    void FailKeepingStatusCode(std::string error);

    const std::string m_url;
    const std::int32_t m_timeout;

private:
    void Finish(int status, std::optional<int> httpStatusCode, std::optional<std::string> error);

    Callback m_callback;  // handed to the relay by Start
    std::optional<std::pair<std::string, std::int32_t>> m_proxy;
    std::atomic<float> m_progress{0.0f};
    std::atomic<int> m_status{0};
    std::atomic<std::int64_t> m_totalLength{0};
    mutable std::mutex m_resultLock;  // guards m_httpStatusCode and m_error
    int m_httpStatusCode = 0;
    std::optional<std::string> m_error;
};

}  // namespace TesselFramework::Http
