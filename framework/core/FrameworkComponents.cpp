#include "framework/core/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/scene/CameraScale.h"
#include "framework/scene/ScreenshotHelper.h"
#include "framework/script/AnimationEvent.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaPointerHandler.h"
#include "framework/script/TouchBehaviour.h"
#include "framework/ui/RichText.h"

namespace TesselFramework {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    registry.Register<CameraScale>("CameraScale");
    registry.Register<ScreenshotHelper>("ScreenshotHelper");
    registry.Register<AnimationEvent>("AnimationEvent");
    registry.Register<LuaBehaviour>("LuaBehaviour");
    registry.Register<LuaDragHandler>("LuaDragHandler");
    registry.Register<LuaPointerHandler>("LuaPointerHandler");
    registry.Register<TouchBehaviour>("TouchBehaviour");
    registry.Register<RichText>("RichText");
}

}  // namespace TesselFramework
