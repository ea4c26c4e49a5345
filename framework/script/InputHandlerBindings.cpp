#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(InputHandlerBindings) {
    static_cast<void>(state);
}
