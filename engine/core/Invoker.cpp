/*
 * Keeps delayed calls in one list and runs those whose game time has come. Cancel only flags an
 * entry; RunDue erases flagged and ownerless entries after its loop, so a running call may add or
 * cancel calls without shifting the indexes being walked.
 */
#include "engine/core/Invoker.h"

#include "engine/core/Component.h"

namespace Engine {

void Invoker::Add(Component* owner, std::string name, std::function<void()> fn, double delay, double rate) {
    m_entries.push_back({Ref<Component>(owner), std::move(name), std::move(fn), m_time.time + delay, rate});
}

// A null name cancels every call of the owner.
void Invoker::Cancel(const Component* owner, const std::string* name) {
    for (auto& e : m_entries)
        if (e.owner.Get() == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Invoker::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& e : m_entries)
        if (!e.cancelled && e.owner.Get() == owner && e.name == name) return true;
    return false;
}

void Invoker::RunDue(const std::function<void(Component*, const std::function<void()>&)>& run) {
    // Calls added while running wait for a later frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].cancelled || !m_entries[i].owner) {
            m_entries[i].cancelled = true;
            continue;
        }
        if (m_time.time < m_entries[i].dueTime) continue;
        // The next due time counts from the old one, not from now: due at 1.0 with rate 0.5 and
        // run at 1.2, a call is due again at 1.5. A rate of 0 runs it on every pass.
        if (m_entries[i].rate < 0)
            m_entries[i].cancelled = true;
        else
            m_entries[i].dueTime += m_entries[i].rate > 0 ? m_entries[i].rate : 0.0;
        // Copy: the call may add entries and reallocate the list.
        auto fn = m_entries[i].fn;
        run(m_entries[i].owner.Get(), fn);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled || !e.owner; });
}

}  // namespace Engine
