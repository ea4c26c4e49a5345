#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(DeviceBindings) {
    static_cast<void>(state);
}
