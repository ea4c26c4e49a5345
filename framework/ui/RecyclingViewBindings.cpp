#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(RecyclingViewBindings) { (void)state; }
