#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(ListWidgetBindings) {
    static_cast<void>(state);
}
