/*
 * Releases the shared reference first, then this copy's hold on it.
 */
#include "lua/ScriptFunction.h"

namespace TesselLua {

void ScriptFunction::Release() {
    if (m_ref) m_ref->Release();
    m_ref.reset();
}

}  // namespace TesselLua
