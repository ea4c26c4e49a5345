#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"

TESSEL_LUA_BINDINGS(BehaviourBindings) {
    static_cast<void>(state);
}
