#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(ScrollWidgetBindings) {
    static_cast<void>(state);
}
