/*
 * On start, passes the object's Text component, null if it has none, and `textKey` to the script
 * function LuaHelper holds then.
 */
#include "framework/ui/TextLocation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/script/LuaHelper.h"

namespace TesselFramework {

void TextLocation::Start() {
    const TesselLua::ScriptFunction& localise = LuaHelper::autoTextLocationAction;
    if (textKey.empty() || localise.IsNull()) return;
    localise.Call(GetSceneObject()->GetComponent<Engine::Text>(), textKey);
}

}  // namespace TesselFramework
