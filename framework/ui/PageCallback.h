#pragma once
#include <functional>
#include <utility>

#include "lua/ScriptFunction.h"

namespace TesselFramework {

// A pager's notification with a page number: set by a companion component
// (natively) or by a script; setting one replaces the other.
class PageCallback {
public:
    void Set(std::function<void(int)> native) {
        m_native = std::move(native);
        m_script = {};
    }
    void Set(TesselLua::ScriptFunction script) {
        m_script = std::move(script);
        m_native = nullptr;
    }
    // The script function, nil for a native one.
    const TesselLua::ScriptFunction& GetScript() const { return m_script; }

    void operator()(int value) const {
        if (m_native)
            m_native(value);
        else if (!m_script.IsNull())
            m_script.Call(value);
    }

private:
    std::function<void(int)> m_native;
    TesselLua::ScriptFunction m_script;
};

}  // namespace TesselFramework
