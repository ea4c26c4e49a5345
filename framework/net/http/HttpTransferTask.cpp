#include "framework/net/http/HttpTransferTask.h"

#include "engine/core/Errors.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/HttpUrl.h"
#include "framework/services/MultiThreadManager.h"

namespace TesselFramework::Http {

namespace {

// The Status the relay running on this thread acted on; the callback it
// calls reads that same value, so a task that finishes between the relay's
// look and the callback's cannot show its end twice.
struct PolledStatus {
    const HttpTransferTask* task = nullptr;
    int status = 0;
};
thread_local PolledStatus t_polled;

class PolledStatusScope {
public:
    PolledStatusScope(const HttpTransferTask* task, int status)
        : m_outer(std::exchange(t_polled, {task, status})) {}
    ~PolledStatusScope() { t_polled = m_outer; }
    PolledStatusScope(const PolledStatusScope&) = delete;
    PolledStatusScope& operator=(const PolledStatusScope&) = delete;

private:
    PolledStatus m_outer;
};

}  // namespace

// Queues itself for the next frame while the task runs and calls the
// callback every time. It owns the callback, so a script function is only
// ever released on the main thread.
class HttpTransferTask::Relay {
public:
    Relay(std::shared_ptr<HttpTransferTask> task, Callback callback)
        : m_task(std::move(task)), m_callback(std::move(callback)) {}

    void operator()() const {
        const int status = m_task->m_status.load();
        if (status == 0) MultiThreadManager::RunOnMainThread(*this);
        PolledStatusScope scope(m_task.get(), status);
        m_callback();
    }

private:
    std::shared_ptr<HttpTransferTask> m_task;
    Callback m_callback;
};

HttpTransferTask::HttpTransferTask(std::string url, std::int32_t timeout, Callback callback)
    : m_url(std::move(url)), m_timeout(timeout), m_callback(std::move(callback)) {}

void HttpTransferTask::SetProxy(std::string ip, std::int32_t port) {
    m_proxy.emplace(std::move(ip), port);
}

void HttpTransferTask::Start() {
    auto self = std::static_pointer_cast<HttpTransferTask>(weak_from_this().lock());
    if (!self)
        throw Engine::InvalidOperationError(ToString() + ".Start: the task is not held by a shared_ptr");
    HttpUrl::Parse(m_url);  // a URL that is not HTTP or HTTPS is the caller's error
    try {
        MultiThreadManager::AddAsyncTask(self);
    } catch (const std::exception& e) {
        Fail(-1, e.what());
    }
    if (m_callback) MultiThreadManager::RunOnMainThread(Relay(self, std::exchange(m_callback, nullptr)));
}

int HttpTransferTask::Status() const {
    if (t_polled.task == this) return t_polled.status;
    return m_status.load();
}

int HttpTransferTask::HttpStatusCode() const {
    std::lock_guard lock(m_resultLock);
    return m_httpStatusCode;
}

std::optional<std::string> HttpTransferTask::Error() const {
    std::lock_guard lock(m_resultLock);
    return m_error;
}

void HttpTransferTask::ApplyProxy(CurlRequest& request) const {
    if (m_proxy) request.SetProxy(m_proxy->first, m_proxy->second);
}

void HttpTransferTask::Succeed() {
    Finish(1, 200, std::nullopt);
}

void HttpTransferTask::Fail(int httpStatusCode, std::string error) {
    Finish(-1, httpStatusCode, std::move(error));
}

void HttpTransferTask::FailKeepingStatusCode(std::string error) {
    Finish(-1, std::nullopt, std::move(error));
}

void HttpTransferTask::Finish(int status, std::optional<int> httpStatusCode,
                              std::optional<std::string> error) {
    {
        std::lock_guard lock(m_resultLock);
        if (httpStatusCode) m_httpStatusCode = *httpStatusCode;
        m_error = std::move(error);
    }
    m_status.store(status);
}

}  // namespace TesselFramework::Http
