#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Listeners called in order when something happens to a widget or control:
// the persistent ones, set up with the object (in its scene or template, or
// by its owner), then the ones added while the game runs. Only the run-time
// listeners can be removed, so a script that rebinds an event never loses
// what the scene wired.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void AddPersistentListener(Listener listener) { m_persistent.push_back(std::move(listener)); }
    void AddListener(Listener listener) { m_runtime.push_back(std::move(listener)); }
    // Removes the run-time listeners only.
    void RemoveAllListeners() { m_runtime.clear(); }
    std::size_t GetPersistentEventCount() const { return m_persistent.size(); }
    std::size_t GetListenerCount() const { return m_runtime.size(); }

    // Calls every listener present when the call starts, even when one of
    // them changes the lists; an exception from a listener ends the call.
    void Invoke(Args... args) const {
        const std::vector<Listener> persistent = m_persistent;
        const std::vector<Listener> runtime = m_runtime;
        for (const Listener& listener : persistent) listener(args...);
        for (const Listener& listener : runtime) listener(args...);
    }

private:
    std::vector<Listener> m_persistent;
    std::vector<Listener> m_runtime;
};

}  // namespace Engine
