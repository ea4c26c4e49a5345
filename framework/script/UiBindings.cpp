#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(UiBindings) {
    static_cast<void>(state);
}
