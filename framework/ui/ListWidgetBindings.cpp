// Script surface of the list, tab and effect widgets.
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/ItemSortMap.h"
#include "framework/ui/ListView.h"
#include "framework/ui/ScrollViewCtrl.h"
#include "framework/ui/SpriteAnimation.h"
#include "framework/ui/TabControl.h"
#include "framework/ui/TabControlEntry.h"
#include "framework/ui/UIPermeate.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using namespace TesselFramework;

// Scripts reach members by these strings, which repeat the C++ names, odd spellings included;
// changing one breaks the scripts that use it. A property takes a getter and then a setter, so
// naming the same data member twice makes it both readable and writable.
void BindListView(TesselLua::ScriptState& state) {
    // InitList is among the methods because a list added before its scroll view was set up needs
    // that call later.
    TesselLua::Bind<ListView>(state, "TesselFramework.ListView")
        .Base<Engine::Component>()
        .Method("InitList", &ListView::InitList)
        .Method("AddItem", &ListView::AddItem)
        .Method("AddTextItem", &ListView::AddTextItem)
        .Method("RemoveItem", &ListView::RemoveItem)
        .Method("ResetList", &ListView::ResetList)
        .Method("ScrollToTop", &ListView::ScrollToTop)
        .Method("ScrollToBottom", &ListView::ScrollToBottom)
        .Method("ScrollToIndex", &ListView::ScrollToIndex)
        .Method("GetScrollPosition", &ListView::GetScrollPosition)
        .Method("ScrollToPosition", &ListView::ScrollToPosition)
        .Method("CenterElements", &ListView::CenterElements)
        .Method("GetLength", &ListView::GetLength)
        .Method("GetItem", &ListView::GetItem)
        .Property("smooting", &ListView::smooting, &ListView::smooting)
        .Property("paddingTop", &ListView::paddingTop, &ListView::paddingTop)
        .Property("paddingLeft", &ListView::paddingLeft, &ListView::paddingLeft);
}

void BindScrollViewCtrl(TesselLua::ScriptState& state) {
    // ItemSortMap is bound without a component base. Count is given a getter alone, so scripts can
    // read it but not assign it.
    TesselLua::Bind<ItemSortMap>(state, "TesselFramework.ItemSortMap")
        .Method("Get", &ItemSortMap::Get)
        .Method("Set", &ItemSortMap::Set)
        .Method("Contains", &ItemSortMap::Contains)
        .Property("Count", &ItemSortMap::Count);
    using AddLast = void (ScrollViewCtrl::*)(Engine::SceneObject&);
    using AddAt = void (ScrollViewCtrl::*)(Engine::SceneObject&, int);
    // AddItem has two overloads, so each address needs a cast to one member type; without it the
    // compiler could not choose. Both go under one script name, the form with an index first.
    // GetSortMap goes through a lambda whose deduced return type drops a reference, so a map
    // returned by reference is handed on as a copy.
    TesselLua::Bind<ScrollViewCtrl>(state, "TesselFramework.ScrollViewCtrl")
        .Base<Engine::Component>()
        .Method("AddItem", static_cast<AddAt>(&ScrollViewCtrl::AddItem))
        .Method("AddItem", static_cast<AddLast>(&ScrollViewCtrl::AddItem))
        .Method("RemoveItem", &ScrollViewCtrl::RemoveItem)
        .Method("RemoveLastItem", &ScrollViewCtrl::RemoveLastItem)
        .Method("RemoveAllItems", &ScrollViewCtrl::RemoveAllItems)
        .Method("RefreshScrollView", &ScrollViewCtrl::RefreshScrollView)
        .Method("GetSortMap", [](const ScrollViewCtrl& c) { return c.GetSortMap(); })
        .Method("ScrollToIndex", &ScrollViewCtrl::ScrollToIndex)
        .Method("SetViewSize", &ScrollViewCtrl::SetViewSize)
        .Method("GetViewSize", &ScrollViewCtrl::GetViewSize);
}

void BindTabControl(TesselLua::ScriptState& state) {
    // A script creates an entry itself, without arguments, and fills it in through the two
    // properties. In C++ tab and panel are reference wrappers, so lambdas translate: the getter
    // hands out the pointer inside, null when there is none, and the setter stores the pointer it
    // is given.
    TesselLua::Bind<TabControlEntry>(state, "TesselFramework.TabControlEntry")
        .Constructor<>()
        .Property(
            "tab", [](const TabControlEntry& e) { return e.tab.Get(); },
            [](TabControlEntry& e, Engine::Button* tab) { e.tab = tab; })
        .Property(
            "panel", [](const TabControlEntry& e) { return e.panel.Get(); },
            [](TabControlEntry& e, Engine::SceneObject* panel) { e.panel = panel; });
    TesselLua::Bind<TabControl>(state, "TesselFramework.TabControl")
        .Base<Engine::Component>()
        .Method("AddEntry", &TabControl::AddEntry)
        .Method("SetSelectTab", &TabControl::SetSelectTab)
        .Method("SelectHandler", &TabControl::SelectHandler)
        .Property("defaultSelectIndex", &TabControl::defaultSelectIndex, &TabControl::defaultSelectIndex);
}

void BindSpriteAnimation(TesselLua::ScriptState& state) {
    using A = SpriteAnimation;
    // FrameCount has a getter alone and is read-only, while IsPlaying can be written as well as
    // read. ImageSource needs lambdas because the field is a wrapper around the pointer that
    // scripts work with.
    TesselLua::Bind<A>(state, "TesselFramework.SpriteAnimation")
        .Base<Engine::Component>()
        .Method("Play", &A::Play)
        .Method("PlayReverse", &A::PlayReverse)
        .Method("Pause", &A::Pause)
        .Method("Resume", &A::Resume)
        .Method("Stop", &A::Stop)
        .Method("Rewind", &A::Rewind)
        .Method("OnComplete", &A::OnComplete)
        .Property("FrameCount", &A::FrameCount)
        .Property("SpriteFrames", &A::SpriteFrames, &A::SpriteFrames)
        .Property("FPS", &A::FPS, &A::FPS)
        .Property("IsPlaying", &A::IsPlaying, &A::IsPlaying)
        .Property("Foward", &A::Foward, &A::Foward)
        .Property("AutoPlay", &A::AutoPlay, &A::AutoPlay)
        .Property("Loop", &A::Loop, &A::Loop)
        .Property("ReturnStartFrame", &A::ReturnStartFrame, &A::ReturnStartFrame)
        .Property("FadeInTime", &A::FadeInTime, &A::FadeInTime)
        .Property("FadeOutTime", &A::FadeOutTime, &A::FadeOutTime)
        .Property("completeAction", &A::completeAction, &A::completeAction)
        .Property(
            "ImageSource", [](const A& a) { return a.ImageSource.Get(); },
            [](A& a, Engine::Image* image) { a.ImageSource = image; });
}

void BindUIPermeate(TesselLua::ScriptState& state) {
    using TesselFramework::UIPermeate;
    TesselLua::Bind<UIPermeate>(state, "TesselFramework.UIPermeate")
        .Base<Engine::Component>()
        .Method("SetClickCallBack", &UIPermeate::SetClickCallBack)
        .Method("PressEvent", &UIPermeate::PressEvent);
}

}  // namespace

// Runs the binders above on one script state; the name state comes from the macro, as nothing here
// declares it. The binders sit in an unnamed namespace and cannot be called from elsewhere, so a
// new one has no effect until it is added to this block.
TESSEL_LUA_BINDINGS(ListWidgetBindings) {
    BindListView(state);
    BindScrollViewCtrl(state);
    BindTabControl(state);
    BindSpriteAnimation(state);
    BindUIPermeate(state);
}
