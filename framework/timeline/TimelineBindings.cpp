#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(TimelineBindings) {
    static_cast<void>(state);
}
