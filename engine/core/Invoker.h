#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Engine {

class Component;

// One-time and repeating delayed calls in scaled game time, each owned by a
// component and dropped with it.
class Invoker {
public:
    explicit Invoker(const Time& time) : m_time(time) {}

    void Add(Component* owner, std::string name, std::function<void()> fn, double delay, double rate);
    void Cancel(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    // Runs every due call; a repeating call runs at most once per frame.
    // `run` wraps each call so the engine can report what it throws.
    void RunDue(const std::function<void(Component*, const std::function<void()>&)>& run);

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        std::function<void()> fn;
        double dueTime;
        double rate;  // < 0: one-time
        bool cancelled = false;
    };
    const Time& m_time;
    std::vector<Entry> m_entries;
};

}  // namespace Engine
