#include "lua/BindingRegistry.h"

TESSEL_LUA_BINDINGS(CameraEffectBindings) { (void)state; }
