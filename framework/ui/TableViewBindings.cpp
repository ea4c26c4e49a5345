#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(TableViewBindings) {
    static_cast<void>(state);
}
