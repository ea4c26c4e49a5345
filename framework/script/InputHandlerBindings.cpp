// Script surface of the script-driven pointer and drag handlers.
#include <string>

#include "engine/core/Component.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaPointerHandler.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

TESSEL_LUA_BINDINGS(InputHandlerBindings) {
    using TesselFramework::LuaDragHandler;
    using TesselFramework::LuaPointerHandler;
    using TesselLua::Bind;

    // Both properties have a getter alone, and it returns a copy. Scripts change the function and
    // the display name together, through SetLuaPointerHandlerFunc.
    Bind<LuaPointerHandler>(state, "TesselFramework.LuaPointerHandler")
        .Base<Engine::Component>()
        .Property("displayName", [](const LuaPointerHandler& h) { return h.displayName; })
        .Property("luaPointerHandlerFunc", [](const LuaPointerHandler& h) { return h.luaPointerHandlerFunc; })
        .Method("SetLuaPointerHandlerFunc", &LuaPointerHandler::SetLuaPointerHandlerFunc);

    // The delegate lists themselves are not bound: a script can add a function under an event name
    // or clear that name's whole list, but cannot read a list or take out a single function. The
    // On... drag entry points are left out too.
    Bind<LuaDragHandler>(state, "TesselFramework.LuaDragHandler")
        .Base<Engine::Component>()
        .Property("displayName", [](const LuaDragHandler& h) { return h.displayName; })
        .Property("luaDragHandlerFunc", [](const LuaDragHandler& h) { return h.luaDragHandlerFunc; })
        .Method("SetLuaDragHandlerFunc", &LuaDragHandler::SetLuaDragHandlerFunc)
        .Method("AddDragHandlerDelegate", &LuaDragHandler::AddDragHandlerDelegate)
        .Method("ClearDragHandlerDelegate", &LuaDragHandler::ClearDragHandlerDelegate);
}
