/*
 * Carries a background transfer from its start to its published result. Start hands the task to
 * MultiThreadManager and the callback, if there is one, to StatusRelay. Succeed and the two
 * failure methods all end in Finish, which writes the code and error under m_resultLock and only
 * then stores the atomic status.
 */
#include "framework/net/http/HttpTransferTask.h"

#include "engine/core/Errors.h"
#include "framework/net/http/CurlRequest.h"
#include "framework/net/http/HttpUrl.h"
#include "framework/services/MultiThreadManager.h"
#include "framework/services/StatusRelay.h"

namespace TesselFramework::Http {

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
        // A refused task is recorded as failed instead of throwing, so the relay started below
        // still has a final status to act on.
        Fail(-1, e.what());
    }
    // The exchange empties m_callback, so the task no longer keeps alive what the callback
    // captured, which might be the task itself.
    if (m_callback) StatusRelay::Start(self, m_status, std::exchange(m_callback, nullptr));
}

int HttpTransferTask::Status() const {
    return StatusRelay::Read(m_status);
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
        // Without a code the earlier value stays, which is what FailKeepingStatusCode relies on.
        if (httpStatusCode) m_httpStatusCode = *httpStatusCode;
        m_error = std::move(error);
    }
    m_status.store(status);
}

}  // namespace TesselFramework::Http
