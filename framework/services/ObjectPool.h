#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"

namespace TesselFramework {

// A stack of reusable plain objects. It never creates elements: callers
// release elements into it before they get them. Main thread only.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    int countInactive() const { return static_cast<int>(m_Stack.size()); }

    // Raises Engine::InvalidOperationError on an empty pool.
    T Get() {
        if (m_Stack.empty()) throw Engine::InvalidOperationError("Stack empty.");
        T element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    void Release(T element) {
        // Identity only means something for pointers and smart pointers.
        if constexpr (std::is_pointer_v<T> || requires(const T& t) { t.get() == nullptr; }) {
            if (!m_Stack.empty() && m_Stack.back() == element)
                Engine::Console::Instance().Error(
                    "Internal error. Trying to destroy object that is already released to pool.");
        }
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push_back(std::move(element));
    }

private:
    std::vector<T> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

}  // namespace TesselFramework
