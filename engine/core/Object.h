#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

namespace detail {
// Shared between an object and every Ref to it; cleared when the object dies.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of every engine object: an instance id, a name, and a life token that
// non-owning references watch.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return m_instanceId; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // True once Destroy was requested; the object still exists until the
    // frame's deferred-destruction step.
    bool IsDestroyPending() const { return m_destroyPending; }

    const std::shared_ptr<detail::Life>& LifeToken() const { return m_life; }

protected:
    friend class Engine;
    void MarkDestroyPending() { m_destroyPending = true; }

private:
    int64_t m_instanceId;
    std::string m_name;
    bool m_destroyPending = false;
    std::shared_ptr<detail::Life> m_life;
};

// A non-owning reference that turns null when its object is destroyed, so a
// destroyed object compares equal to null.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_life = static_cast<const Object*>(object)->LifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (m_life && m_life->alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<detail::Life> m_life;
};

}  // namespace Engine
