#include "framework/services/StatusRelay.h"

#include <utility>

#include "framework/services/MultiThreadManager.h"

namespace TesselFramework {

namespace {

// The status the relay running on this thread acted on.
struct RelayedStatus {
    const std::atomic<int>* field = nullptr;
    int value = 0;
};
thread_local RelayedStatus t_relayed;

// Sets t_relayed for the length of one callback.
class RelayedStatusScope {
public:
    RelayedStatusScope(const std::atomic<int>* field, int value)
        : m_outer(std::exchange(t_relayed, {field, value})) {}
    ~RelayedStatusScope() { t_relayed = m_outer; }
    RelayedStatusScope(const RelayedStatusScope&) = delete;
    RelayedStatusScope& operator=(const RelayedStatusScope&) = delete;

private:
    RelayedStatus m_outer;
};

}  // namespace

StatusRelay::StatusRelay(std::shared_ptr<const std::atomic<int>> status, Callback callback)
    : m_status(std::move(status)), m_callback(std::move(callback)) {}

void StatusRelay::Start(std::shared_ptr<const void> task, const std::atomic<int>& status, Callback callback) {
    // Shares the task's ownership while pointing at its status.
    std::shared_ptr<const std::atomic<int>> field(std::move(task), &status);
    MultiThreadManager::RunOnMainThread(StatusRelay(std::move(field), std::move(callback)));
}

int StatusRelay::Read(const std::atomic<int>& status) {
    if (t_relayed.field == &status) return t_relayed.value;
    return status.load();
}

void StatusRelay::operator()() const {
    const int status = m_status->load();
    if (status == 0) MultiThreadManager::RunOnMainThread(*this);
    RelayedStatusScope scope(m_status.get(), status);
    m_callback();
}

}  // namespace TesselFramework
