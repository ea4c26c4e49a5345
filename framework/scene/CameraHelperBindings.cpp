#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(CameraHelperBindings) { (void)state; }
