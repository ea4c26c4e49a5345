// Script surface of the framework's widgets.
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/RichText.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

// Exposes RichText to scripts under the name "TesselFramework.RichText", with Component as its
// base. The quoted names are what scripts use, so changing one, even its spelling, breaks the
// scripts that call it. Properties given one accessor have no setter here, while those given two
// can also be assigned.
TESSEL_LUA_BINDINGS(WidgetBindings) {
    using TesselFramework::RichText;
    // The sprite goes through lambdas because the field holds a reference wrapper: scripts read
    // the plain object pointer from it and assign a SceneObject to it.
    TesselLua::Bind<RichText>(state, "TesselFramework.RichText")
        .Base<Engine::Component>()
        .Method("AppendText", &RichText::AppendText)
        .Method("AppendObject", &RichText::AppendObject)
        .Method("AppendLine", &RichText::AppendLine)
        .Method("GetItemAnchorPostion", &RichText::GetItemAnchorPostion)
        .Method("CalculateContentSize", &RichText::CalculateContentSize)
        .Method("CreateLink", &RichText::CreateLink)
        .Method("AddContent", &RichText::AddContent)
        .Property("maxWidth", &RichText::maxWidth)
        .Property("maxHeight", &RichText::maxHeight)
        .Property("lineSpace", &RichText::lineSpace, &RichText::lineSpace)
        .Property("fontSize", &RichText::fontSize, &RichText::fontSize)
        .Property("color", &RichText::color, &RichText::color)
        .Property("lineIndex", &RichText::lineIndex)
        .Property("lineWidth", &RichText::lineWidth)
        .Property(
            "sprite", [](const RichText& r) { return r.sprite.Get(); },
            [](RichText& r, Engine::SceneObject* object) { r.sprite = object; });
}
