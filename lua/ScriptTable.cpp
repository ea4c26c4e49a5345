/*
 * Release acts on the shared RegistryRef before dropping this copy's pointer; GetFunction looks
 * the field up in a CallFrame and references the result.
 */
#include "lua/ScriptTable.h"

namespace TesselLua {

void ScriptTable::Release() {
    if (m_ref) m_ref->Release();
    m_ref.reset();
}

ScriptFunction ScriptTable::GetFunction(std::string_view name) const {
    if (IsNull()) return {};
    CallFrame frame(m_ref->Vm());
    frame.PushField(m_ref->Id(), name);
    if (!frame.TopIsFunction()) return {};
    return ScriptFunction(RegistryRef::FromStack(frame.L(), frame.ResultIndex()));
}

}  // namespace TesselLua
