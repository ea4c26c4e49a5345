// Script surface of the snapping carousel and the infinite scroll.
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/FScollObject.h"
#include "framework/ui/FScrollItem.h"
#include "framework/ui/FScrollPage.h"
#include "framework/ui/FSlideType.h"
#include "framework/ui/UI_InfiniteScroll.h"
#include "lua/BindingRegistry.h"
#include "lua/CallFrame.h"
#include "lua/ClassBinder.h"
#include "lua/RegistryRef.h"
#include "lua/ScriptState.h"
#include "lua/ScriptTable.h"

namespace {

using TesselFramework::FScollObject;
using TesselFramework::FScrollItem;
using TesselFramework::FScrollPage;
using ItemMap = std::map<std::string, FScrollItem*>;

// Empty type that gives the binder something to attach the enum's constants to.
struct FSlideTypeConstants {};

// A table of id -> item (ids as strings or numbers) as the carousel's map.
ItemMap ItemsOf(const TesselLua::ScriptTable& table) {
    // Keys end up as text, so the number 1 and the string "1" name the same entry and whichever is
    // visited last stays. The map also orders them as text, placing "10" before "2". The item
    // pointers are borrowed from the script side, not owned by the map.
    ItemMap items;
    // A null table counts as no items and is not an error.
    if (table.IsNull()) return items;
    TesselLua::CallFrame frame(table.Handle()->Vm());
    lua_State* L = frame.L();
    frame.PushRef(table.Handle()->Id());
    // An absolute index, which stays right while keys and values are pushed above the table; a
    // negative one would shift.
    const int at = lua_gettop(L);
    // A nil key makes lua_next begin with the first entry. In the loop body the key is at -2 and
    // the value at -1.
    lua_pushnil(L);
    while (lua_next(L, at) != 0) {
        // Checked before lua_tostring, which returns null for other types such as booleans, and a
        // std::string must not be built from null.
        const int keyType = lua_type(L, -2);
        if (keyType != LUA_TNUMBER && keyType != LUA_TSTRING)
            throw Engine::ArgumentError("FScrollPage:Init: item keys must be ids (numbers or strings)");
        lua_pushvalue(L, -2);  // converting a copy keeps the key intact for lua_next
        std::string key = lua_tostring(L, -1);
        // Drops the converted copy, so that the value is back at -1 for the checks below.
        lua_pop(L, 1);
        if (!TesselLua::Arg<FScrollItem*>::Match(L, -1))
            throw Engine::ArgumentError("FScrollPage:Init: item '" + key + "' is not an FScrollItem");
        // The key is moved only here, after the error message above can no longer need it.
        items[std::move(key)] = TesselLua::Arg<FScrollItem*>::Get(L, -1);
        // Removes the value but leaves the key, which lua_next consumes to find the following
        // entry. After the last entry it pops the key and pushes nothing.
        lua_pop(L, 1);
    }
    return items;
}

// A pointer notification forwarded from a script.
template <void (FScrollPage::*Handler)(Engine::PointerEventData&)>
auto Forward() {
    // The handler is a template argument, so the lambda captures nothing. Scripts pass a shared
    // pointer that may be nil while the handlers take a reference, hence the check before
    // dereferencing. Holding the pointer by value keeps the event data alive for the whole call.
    return [](FScrollPage& page, std::shared_ptr<Engine::PointerEventData> eventData) {
        if (!eventData) throw Engine::NullObjectError("FScrollPage: the pointer event data is nil");
        (page.*Handler)(*eventData);
    };
}

}  // namespace

// Registers each class under the name scripts use. The quoted names, odd spellings included, are
// what scripts look up, so renaming a C++ member must leave its string as it is. A property given
// only a getter is read-only to scripts; one with a second function can also be assigned. Small
// lambdas wrap plain fields and convert types where the script side needs another form.
TESSEL_LUA_BINDINGS(ScrollWidgetBindings) {
    using TesselFramework::UI_InfiniteScroll;
    using TesselLua::Bind;
    using TesselLua::ScriptFunction;

    Bind<UI_InfiniteScroll>(state, "TesselFramework.UI_InfiniteScroll")
        .Base<Engine::Component>()
        .Method("Init", &UI_InfiniteScroll::Init)
        .Method("OnScroll", &UI_InfiniteScroll::OnScroll)
        .Property(
            "InitByUser", [](const UI_InfiniteScroll& s) { return s.InitByUser; },
            [](UI_InfiniteScroll& s, bool byUser) { s.InitByUser = byUser; });

    // The constants go out as plain integers because the SlideType property of FScrollPage reads
    // and accepts integers.
    Bind<FSlideTypeConstants>(state, "TesselFramework.FSlideType")
        .Constant("Horizontal", static_cast<int>(TesselFramework::FSlideType::Horizontal))
        .Constant("Vertical", static_cast<int>(TesselFramework::FSlideType::Vertical));

    // All four properties are read-only. Scripts get these objects through ScollList, which hands
    // out copies, so a setter here would change the copy and never the page.
    Bind<FScollObject>(state, "TesselFramework.FScollObject")
        .Property("rectTransform", [](const FScollObject& o) { return o.rectTransform.Get(); })
        .Property("countID", [](const FScollObject& o) { return o.countID; })
        .Property("postion", [](const FScollObject& o) { return o.postion; })
        .Property("lastpostion", [](const FScollObject& o) { return o.lastpostion; });

    // Init is registered twice, with and without the table of items. Settings such as Margin,
    // ScrollSize and SlideCoefficient can be assigned, whereas the running state, such as
    // isScroll, moveVector and NowItemID, can only be read.
    Bind<FScrollPage>(state, "TesselFramework.FScrollPage")
        .Base<Engine::Component>()
        .Method(
            "Init",
            [](FScrollPage& p, ScriptFunction function, int defaultId, const TesselLua::ScriptTable& items) {
                // ItemsOf finishes before the body of Init is entered, so a bad key or item raises
                // its error while the page is still unchanged.
                p.Init(std::move(function), defaultId, ItemsOf(items));
            })
        .Method("Init", [](FScrollPage& p, ScriptFunction function,
                           int defaultId) { p.Init(std::move(function), defaultId); })
        .Method("MoveToItemID", &FScrollPage::MoveToItemID)
        .Method("OnPointerDown", Forward<&FScrollPage::OnPointerDown>())
        .Method("OnPointerUp", Forward<&FScrollPage::OnPointerUp>())
        .Method("OnPointerExit", Forward<&FScrollPage::OnPointerExit>())
        .Method("OnPointerClick", Forward<&FScrollPage::OnPointerClick>())
        .Property(
            "IsAutoInit", [](const FScrollPage& p) { return p.IsAutoInit; },
            [](FScrollPage& p, bool on) { p.IsAutoInit = on; })
        .Property("Content", &FScrollPage::GetContent, &FScrollPage::SetContent)
        .Property(
            "ContentPos", [](const FScrollPage& p) { return p.ContentPos; },
            [](FScrollPage& p, glm::vec3 v) { p.ContentPos = v; })
        .Property(
            "Margin", [](const FScrollPage& p) { return p.Margin; },
            [](FScrollPage& p, glm::vec2 v) { p.Margin = v; })
        .Property(
            "ScrollSize", [](const FScrollPage& p) { return p.ScrollSize; },
            [](FScrollPage& p, glm::vec2 v) { p.ScrollSize = v; })
        .Property(
            "SlideType", [](const FScrollPage& p) { return static_cast<int>(p.SlideType); },
            [](FScrollPage& p, int type) {
                // Tested before the cast, so a value such as 2 raises an error and the previous
                // slide type stays.
                if (type != 0 && type != 1) throw Engine::ArgumentError("SlideType must be 0 or 1");
                p.SlideType = static_cast<TesselFramework::FSlideType>(type);
            })
        .Property(
            "SlideCoefficient", [](const FScrollPage& p) { return p.SlideCoefficient; },
            [](FScrollPage& p, float v) { p.SlideCoefficient = v; })
        .Property(
            "PicthScale", [](const FScrollPage& p) { return p.PicthScale; },
            [](FScrollPage& p, float v) { p.PicthScale = v; })
        .Property("ScollList",
                  [](const FScrollPage& p) {
                      // Each read builds a new list of separately owned copies, which a script may
                      // keep after the page alters its own list. They are a snapshot: later
                      // movement shows up only by reading the property again, and two reads never
                      // return the same objects.
                      std::vector<std::shared_ptr<FScollObject>> copies;
                      for (const FScollObject& item : p.ScollList)
                          copies.push_back(std::make_shared<FScollObject>(item));
                      return copies;
                  })
        .Property("isScroll", [](const FScrollPage& p) { return p.isScroll; })
        .Property("moveVector", [](const FScrollPage& p) { return p.moveVector; })
        .Property("mouseVector", [](const FScrollPage& p) { return p.mouseVector; })
        .Property("NowItemID", [](const FScrollPage& p) { return p.NowItemID; })
        .Property(
            "onClickfun", [](const FScrollPage& p) { return p.onClickfun; },
            [](FScrollPage& p, ScriptFunction f) { p.onClickfun = std::move(f); });

    // The callbacks appear as read-only properties, unlike onClickfun on the page, which scripts
    // can assign directly. The methods are bound without wrappers, so their C++ signatures are the
    // script signatures: changing a parameter changes what scripts must pass.
    Bind<FScrollItem>(state, "TesselFramework.FScrollItem")
        .Base<Engine::Component>()
        .Method("BingOnClickFun", &FScrollItem::BingOnClickFun)
        .Method("BingOnScrollPitchFun", &FScrollItem::BingOnScrollPitchFun)
        .Method("OnScrollClick", &FScrollItem::OnScrollClick)
        .Method("OnScrollPitch", &FScrollItem::OnScrollPitch)
        .Method("OnScrollInit", &FScrollItem::OnScrollInit)
        .Property("scrollPage", &FScrollItem::GetScrollPage)
        .Property("ItemID", [](const FScrollItem& i) { return i.ItemID; })
        .Property("lastPointer", [](const FScrollItem& i) { return i.lastPointer; })
        .Property("onClickOther", [](const FScrollItem& i) { return i.onClickOther; })
        .Property("onClickFun", [](const FScrollItem& i) { return i.onClickFun; })
        .Property("onScrollPitchFun", [](const FScrollItem& i) { return i.onScrollPitchFun; });
}
