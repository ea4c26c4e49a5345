#include "framework/core/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/scene/CameraScale.h"
#include "framework/scene/ScreenshotHelper.h"
#include "framework/script/AnimationEvent.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaPointerHandler.h"
#include "framework/script/TouchBehaviour.h"
#include "framework/ui/Empty4Raycast.h"
#include "framework/ui/FScrollItem.h"
#include "framework/ui/FScrollPage.h"
#include "framework/ui/ListView.h"
#include "framework/ui/NonBreakingSpaceTextComponent.h"
#include "framework/ui/RichText.h"
#include "framework/ui/SafeAreaPanel.h"
#include "framework/ui/ScrollViewCtrl.h"
#include "framework/ui/SpriteAnimation.h"
#include "framework/ui/TabControl.h"
#include "framework/ui/TableView.h"
#include "framework/ui/TableViewCtrl.h"
#include "framework/ui/TableViewItem.h"
#include "framework/ui/TextLocation.h"
#include "framework/ui/TextureAnimation.h"
#include "framework/ui/UIPermeate.h"
#include "framework/ui/UISortingOrder.h"
#include "framework/ui/UI_InfiniteScroll.h"
#include "framework/ui/VariousTableView.h"
#include "framework/ui/VariousTableViewItem.h"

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
    registry.Register<TableView>("TableView");
    registry.Register<VariousTableView>("VariousTableView");
    registry.Register<TableViewCtrl>("TableViewCtrl");
    registry.Register<TableViewItem>("TableViewItem");
    registry.Register<VariousTableViewItem>("VariousTableViewItem");
    registry.Register<ListView>("ListView");
    registry.Register<ScrollViewCtrl>("ScrollViewCtrl");
    registry.Register<TabControl>("TabControl");
    registry.Register<SpriteAnimation>("SpriteAnimation");
    registry.Register<TextureAnimation>("TextureAnimation");
    registry.Register<UISortingOrder>("UISortingOrder");
    registry.Register<UIPermeate>("UIPermeate");
    registry.Register<TextLocation>("TextLocation");
    registry.Register<SafeAreaPanel>("SafeAreaPanel");
    registry.Register<Empty4Raycast>("Empty4Raycast");
    registry.Register<NonBreakingSpaceTextComponent>("NonBreakingSpaceTextComponent");
    registry.Register<UI_InfiniteScroll>("UI_InfiniteScroll");
    registry.Register<FScrollPage>("FScrollPage");
    registry.Register<FScrollItem>("FScrollItem");
}

}  // namespace TesselFramework
