#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(CameraBindings) {
    static_cast<void>(state);
}
