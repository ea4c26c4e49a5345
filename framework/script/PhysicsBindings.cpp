#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(PhysicsBindings) {
    static_cast<void>(state);
}
