/*
 * Fills the component registry with pairs of a text name and a C++ class, so that a component can
 * be created from a name found in data or script. It keeps no state of its own: everything goes
 * into the registry passed in. Main::Awake calls it ahead of the facade's start-up, so the names
 * are in place before the managers are added and before the scripts start.
 */
#include "framework/core/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/scene/BackupCameraProjectionChange.h"
#include "framework/scene/Billboard.h"
#include "framework/scene/CameraMovement.h"
#include "framework/scene/CameraScale.h"
#include "framework/scene/CardCtrl.h"
#include "framework/scene/FollowTrack.h"
#include "framework/scene/GaussianBlur.h"
#include "framework/scene/GazeAt.h"
#include "framework/scene/GlobalFakeLight.h"
#include "framework/scene/Init.h"
#include "framework/scene/IsRendering.h"
#include "framework/scene/LineComponent.h"
#include "framework/scene/LookAtCamera.h"
#include "framework/scene/MeshDecal.h"
#include "framework/scene/MoveControl.h"
#include "framework/scene/PetFlow.h"
#include "framework/scene/PlayerMove.h"
#include "framework/scene/ScreenshotHelper.h"
#include "framework/scene/SwitchCamera.h"
#include "framework/scene/TemplateLightmapData.h"
#include "framework/scene/VirtualCameraColliderWithEvent.h"
#include "framework/scene/WaypointCircuit.h"
#include "framework/scene/WindMgr.h"
#include "framework/script/AnimationEvent.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaDragHandler.h"
#include "framework/script/LuaPointerHandler.h"
#include "framework/script/TouchBehaviour.h"
#include "framework/timeline/PlayableDirectorExt.h"
#include "framework/ui/CellPoolRegistry.h"
#include "framework/ui/DragAndDropCell.h"
#include "framework/ui/DragAndDropItem.h"
#include "framework/ui/Empty4Raycast.h"
#include "framework/ui/FScrollItem.h"
#include "framework/ui/FScrollPage.h"
#include "framework/ui/HorizontalCellRecyclingView.h"
#include "framework/ui/InitOnStart.h"
#include "framework/ui/LinkImageText.h"
#include "framework/ui/ListView.h"
#include "framework/ui/NonBreakingSpaceTextComponent.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewEnhance.h"
#include "framework/ui/PageViewMark.h"
#include "framework/ui/PoolObject.h"
#include "framework/ui/RichText.h"
#include "framework/ui/SafeAreaPanel.h"
#include "framework/ui/ScrollViewCtrl.h"
#include "framework/ui/SpriteAnimation.h"
#include "framework/ui/TabControl.h"
#include "framework/ui/TableView.h"
#include "framework/ui/TableViewCtrl.h"
#include "framework/ui/TableViewItem.h"
#include "framework/ui/TextGradientColor.h"
#include "framework/ui/TextLocation.h"
#include "framework/ui/TextOutline.h"
#include "framework/ui/TextSpacing.h"
#include "framework/ui/TextureAnimation.h"
#include "framework/ui/UIParticleMask.h"
#include "framework/ui/UIPermeate.h"
#include "framework/ui/UISortingOrder.h"
#include "framework/ui/UI_InfiniteScroll.h"
#include "framework/ui/VariousTableView.h"
#include "framework/ui/VariousTableViewItem.h"
#include "framework/ui/VerticalCellRecyclingView.h"

namespace TesselFramework {

// A new component needs its header included above and one line here. The string is the name that
// scene files, templates and scripts use, and the compiler does not compare it with the class: a
// misspelt name still builds and shows up only when something asks for the right one. Renaming a
// class therefore needs no change to its string, while changing a string breaks the data and
// scripts that use the old one. No name is listed twice, so no entry here competes with another.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    registry.Register<CameraScale>("CameraScale");
    registry.Register<ScreenshotHelper>("ScreenshotHelper");
    registry.Register<AnimationEvent>("AnimationEvent");
    // The string is the plain class name without the TesselFramework namespace, so a script asks
    // for "LuaBehaviour" and not for a qualified name.
    registry.Register<LuaBehaviour>("LuaBehaviour");
    registry.Register<LuaDragHandler>("LuaDragHandler");
    registry.Register<LuaPointerHandler>("LuaPointerHandler");
    registry.Register<TouchBehaviour>("TouchBehaviour");
    registry.Register<RichText>("RichText");
    registry.Register<TableView>("TableView");
    // This is an entry of its own beside "TableView", and the same goes for the two item classes
    // below: each name leads to exactly the class written in its line, whatever the classes may
    // share.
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
    // The underscore belongs to the name, so "UIInfiniteScroll" would not match this entry.
    registry.Register<UI_InfiniteScroll>("UI_InfiniteScroll");
    registry.Register<FScrollPage>("FScrollPage");
    registry.Register<FScrollItem>("FScrollItem");
    registry.Register<MeshDecal>("MeshDecal");
    // This class sits in the nested namespace DynamicLighting, which the C++ side has to spell
    // out. The registered name leaves the namespace out, so data says "GlobalFakeLight" and a
    // class of the same name in another namespace would need a different string.
    registry.Register<DynamicLighting::GlobalFakeLight>("GlobalFakeLight");
    registry.Register<WindMgr>("WindMgr");
    registry.Register<TemplateLightmapData>("TemplateLightmapData");
    // "Init" and "InitOnStart", registered further down, are separate classes with separate names;
    // one does not stand in for the other.
    registry.Register<Init>("Init");
    registry.Register<VirtualCameraColliderWithEvent>("VirtualCameraColliderWithEvent");
    registry.Register<SwitchCamera>("SwitchCamera");
    registry.Register<BackupCameraProjectionChange>("BackupCameraProjectionChange");
    registry.Register<GaussianBlur>("GaussianBlur");
    registry.Register<Billboard>("Billboard");
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<CameraMovement>("CameraMovement");
    registry.Register<IsRendering>("IsRendering");
    registry.Register<PetFlow>("PetFlow");
    registry.Register<MoveControl>("MoveControl");
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<WaypointCircuit>("WaypointCircuit");
    registry.Register<FollowTrack>("FollowTrack");
    registry.Register<CardCtrl>("CardCtrl");
    registry.Register<GazeAt>("GazeAt");
    registry.Register<LineComponent>("LineComponent");
    // The three page view names share a beginning but are registered separately, so data has to
    // give the full name: "PageView" selects PageView and not PageViewEnhance.
    registry.Register<PageViewEnhance>("PageViewEnhance");
    registry.Register<PageView>("PageView");
    registry.Register<PageViewMark>("PageViewMark");
    registry.Register<DragAndDropCell>("DragAndDropCell");
    registry.Register<DragAndDropItem>("DragAndDropItem");
    // The vertical and horizontal views have an entry each, so the direction is chosen by the
    // component name.
    registry.Register<VerticalCellRecyclingView>("VerticalCellRecyclingView");
    registry.Register<HorizontalCellRecyclingView>("HorizontalCellRecyclingView");
    registry.Register<InitOnStart>("InitOnStart");
    registry.Register<PoolObject>("PoolObject");
    registry.Register<CellPoolRegistry>("CellPoolRegistry");
    registry.Register<LinkImageText>("LinkImageText");
    registry.Register<TextOutline>("TextOutline");
    registry.Register<UIParticleMask>("UIParticleMask");
    registry.Register<TextSpacing>("TextSpacing");
    registry.Register<TextGradientColor>("TextGradientColor");
    // The managers and StatisticsPanel have no entry in this list: StartUpCommand and
    // GameManager::ShowFPS add them by C++ type, which needs no name lookup.
    registry.Register<PlayableDirectorExt>("PlayableDirectorExt");
}

}  // namespace TesselFramework
