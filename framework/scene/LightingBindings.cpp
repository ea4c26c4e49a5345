#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(LightingBindings) { (void)state; }
