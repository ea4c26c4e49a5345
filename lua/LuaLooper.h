#pragma once
#include "engine/core/Component.h"
#include "lua/ScriptFunction.h"

namespace TesselLua {

class ScriptState;

// Drives the VM's per-frame script events: the global event tables
// UpdateBeat, LateUpdateBeat and FixedUpdateBeat, to which scripts add
// functions with `UpdateBeat:Add(fn, self)` (see docs/lua-api.md).
class LuaLooper : public Engine::Component {
public:
    explicit LuaLooper(ScriptState& state);
    const char* ClassName() const override { return "LuaLooper"; }
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Fire(const ScriptFunction& beat, double delta);

    ScriptFunction m_update;
    ScriptFunction m_lateUpdate;
    ScriptFunction m_fixedUpdate;
};

}  // namespace TesselLua
