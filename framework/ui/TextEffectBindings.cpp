#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(TextEffectBindings) { (void)state; }
