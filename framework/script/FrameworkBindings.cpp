/*
 * Pulls the script modules of the engine and the framework into one place for the VM's binding
 * registry. The macro list at global scope declares the modules by name, and AddFrameworkBindings
 * names the same ones again, in the same order, to put them in use. A new module therefore needs
 * two lines here: its declaration and its use.
 */
#include "framework/script/FrameworkBindings.h"

#include "lua/BindingRegistry.h"

// Stays outside the namespace because the modules are defined at global scope, as
// InputHandlerBindings is in its own source.
TESSEL_LUA_DECLARE_BINDINGS(EngineBindings)
TESSEL_LUA_DECLARE_BINDINGS(CoreBindings)
TESSEL_LUA_DECLARE_BINDINGS(ServicesBindings)
TESSEL_LUA_DECLARE_BINDINGS(LogBindings)
TESSEL_LUA_DECLARE_BINDINGS(IoBindings)
TESSEL_LUA_DECLARE_BINDINGS(ScriptBindings)
TESSEL_LUA_DECLARE_BINDINGS(Resources)
TESSEL_LUA_DECLARE_BINDINGS(HttpBindings)
TESSEL_LUA_DECLARE_BINDINGS(NetBindings)
TESSEL_LUA_DECLARE_BINDINGS(SceneBindings)
TESSEL_LUA_DECLARE_BINDINGS(PhysicsBindings)
TESSEL_LUA_DECLARE_BINDINGS(BehaviourBindings)
TESSEL_LUA_DECLARE_BINDINGS(UiBindings)
TESSEL_LUA_DECLARE_BINDINGS(InputHandlerBindings)
TESSEL_LUA_DECLARE_BINDINGS(TimelineBindings)
TESSEL_LUA_DECLARE_BINDINGS(CameraBindings)
TESSEL_LUA_DECLARE_BINDINGS(DeviceBindings)
TESSEL_LUA_DECLARE_BINDINGS(LuaHelperBindings)
TESSEL_LUA_DECLARE_BINDINGS(WidgetBindings)

namespace TesselFramework {

// The name given to the macro must match the one the module is defined with.
void AddFrameworkBindings() {
    TESSEL_LUA_USE_BINDINGS(EngineBindings);
    TESSEL_LUA_USE_BINDINGS(CoreBindings);
    TESSEL_LUA_USE_BINDINGS(ServicesBindings);
    TESSEL_LUA_USE_BINDINGS(LogBindings);
    TESSEL_LUA_USE_BINDINGS(IoBindings);
    TESSEL_LUA_USE_BINDINGS(ScriptBindings);
    TESSEL_LUA_USE_BINDINGS(Resources);
    TESSEL_LUA_USE_BINDINGS(HttpBindings);
    TESSEL_LUA_USE_BINDINGS(NetBindings);
    TESSEL_LUA_USE_BINDINGS(SceneBindings);
    TESSEL_LUA_USE_BINDINGS(PhysicsBindings);
    TESSEL_LUA_USE_BINDINGS(BehaviourBindings);
    TESSEL_LUA_USE_BINDINGS(UiBindings);
    TESSEL_LUA_USE_BINDINGS(InputHandlerBindings);
    TESSEL_LUA_USE_BINDINGS(TimelineBindings);
    TESSEL_LUA_USE_BINDINGS(CameraBindings);
    TESSEL_LUA_USE_BINDINGS(DeviceBindings);
    TESSEL_LUA_USE_BINDINGS(LuaHelperBindings);
    TESSEL_LUA_USE_BINDINGS(WidgetBindings);
}

}  // namespace TesselFramework
