#include "lua/LuaLooper.h"

#include "engine/core/Engine.h"
#include "lua/ScriptState.h"

namespace TesselLua {

namespace {

// The event tables. A handler added or removed while an event fires takes
// effect from the next firing; one that raises is reported by the caller
// and the others still run next frame.
constexpr const char* kBeats = R"lua(
local function NewBeat(name)
    local beat = { name = name, handlers = {} }
    function beat:Add(fn, obj)
        assert(type(fn) == "function", name .. ":Add expects a function")
        local list = {}
        for i, h in ipairs(self.handlers) do list[i] = h end
        list[#list + 1] = { fn = fn, obj = obj }
        self.handlers = list
    end
    function beat:Remove(fn, obj)
        local list = {}
        for _, h in ipairs(self.handlers) do
            if not (h.fn == fn and h.obj == obj) then list[#list + 1] = h end
        end
        self.handlers = list
    end
    function beat:Count() return #self.handlers end
    beat.Fire = function(delta, unscaled)
        for _, h in ipairs(beat.handlers) do
            if h.obj ~= nil then h.fn(h.obj, delta, unscaled) else h.fn(delta, unscaled) end
        end
    end
    return beat
end
UpdateBeat = NewBeat("UpdateBeat")
LateUpdateBeat = NewBeat("LateUpdateBeat")
FixedUpdateBeat = NewBeat("FixedUpdateBeat")
)lua";

}  // namespace

LuaLooper::LuaLooper(ScriptState& state) {
    state.DoString(kBeats, "=LuaLooper");
    m_update = state.GetFunction("UpdateBeat.Fire");
    m_lateUpdate = state.GetFunction("LateUpdateBeat.Fire");
    m_fixedUpdate = state.GetFunction("FixedUpdateBeat.Fire");
}

void LuaLooper::Fire(const ScriptFunction& beat, double delta) {
    beat.Call(delta, GetEngine().GetTime().unscaledDeltaTime);
}

void LuaLooper::Update() {
    Fire(m_update, GetEngine().GetTime().deltaTime);
}
void LuaLooper::LateUpdate() {
    Fire(m_lateUpdate, GetEngine().GetTime().deltaTime);
}
void LuaLooper::FixedUpdate() {
    Fire(m_fixedUpdate, GetEngine().GetTime().fixedDeltaTime);
}

}  // namespace TesselLua
