#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(LuaHelperBindings) {
    static_cast<void>(state);
}
