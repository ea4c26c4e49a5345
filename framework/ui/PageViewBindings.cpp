#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(PageViewBindings) { (void)state; }
