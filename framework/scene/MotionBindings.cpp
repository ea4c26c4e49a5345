#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(MotionBindings) { (void)state; }
