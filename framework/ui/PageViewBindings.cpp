// Script surface of the pagers and the drag-and-drop cells.
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DragAndDropCell.h"
#include "framework/ui/DragAndDropItem.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewEnhance.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using namespace TesselFramework;

// The members both pagers show to scripts.
template <class Pager>
TesselLua::ClassBinder<Pager>& BindPager(TesselLua::ClassBinder<Pager>& binder) {
    // The two pager classes share no base that declares these members, so each name is looked up
    // in Pager when the template is instantiated: renaming one in a single pager stops the build
    // here. The binder is returned so that the caller can chain the properties of one pager after
    // the shared ones.
    return binder.template Base<Engine::Component>()
        .Method("InitPage", &Pager::InitPage)
        .Method("LayoutNorPage", &Pager::LayoutNorPage)
        .Method("GetPageCount", &Pager::GetPageCount)
        .Property(
            "defPage", [](const Pager& p) { return p.defPage.Get(); },
            [](Pager& p, Engine::SceneObject* page) { p.defPage = page; })
        .Property(
            "OnPageChanged", [](const Pager& p) { return p.OnPageChanged.GetScript(); },
            [](Pager& p, TesselLua::ScriptFunction f) { p.OnPageChanged.Set(std::move(f)); })
        .Property(
            "OnPageInit", [](const Pager& p) { return p.OnPageInit.GetScript(); },
            [](Pager& p, TesselLua::ScriptFunction f) { p.OnPageInit.Set(std::move(f)); })
        .Property("updateFunc", &Pager::updateFunc, &Pager::updateFunc)
        .Property("smooting", &Pager::smooting, &Pager::smooting);
}

// Each class gets the shared members first and then the property that scripts see on that pager
// alone: `sensitivity` for one, `content` for the other.
void BindPagers(TesselLua::ScriptState& state) {
    auto enhance = TesselLua::Bind<PageViewEnhance>(state, "TesselFramework.PageViewEnhance");
    BindPager(enhance).Property("sensitivity", &PageViewEnhance::sensitivity, &PageViewEnhance::sensitivity);
    auto view = TesselLua::Bind<PageView>(state, "TesselFramework.PageView");
    // PageView takes its content from the script, while PageViewEnhance reads it from its
    // ScrollRect, hence the extra property here. The lambdas turn the stored Ref into a plain
    // pointer and back.
    BindPager(view).Property(
        "content", [](const PageView& p) { return p.content.Get(); },
        [](PageView& p, Engine::RectTransform* content) { p.content = content; });
}

// Members with a matching signature are bound directly; lambdas stand where a script value needs
// another shape, as for the static SwapItems, whose wrapper takes a receiver and ignores it.
void BindDragAndDrop(TesselLua::ScriptState& state) {
    TesselLua::Bind<DragAndDropItem>(state, "TesselFramework.DragAndDropItem")
        .Base<Engine::Component>()
        .Method("MakeRaycast", &DragAndDropItem::MakeRaycast);
    using Cell = DragAndDropCell;
    // Scripts see `cellType` as a plain integer, so the getter casts the enum out and the setter
    // casts it back in.
    TesselLua::Bind<Cell>(state, "TesselFramework.DragAndDropCell")
        .Base<Engine::Component>()
        .Method("SetLuaDragHandlerFunc", &Cell::SetLuaDragHandlerFunc)
        .Method("SetPermission", &Cell::SetPermission)
        .Method("GetItem", &Cell::GetItem)
        .Method("AddItem", &Cell::AddItem)
        .Method("RemoveItem", &Cell::RemoveItem)
        .Method("SwapItems", [](Cell&, Cell* first, Cell* second) { Cell::SwapItems(first, second); })
        .Method("UpdateMyItem", &Cell::UpdateMyItem)
        .Method("UpdateBackgroundState", &Cell::UpdateBackgroundState)
        .Method("OnDrop", &Cell::OnDrop)
        .Property(
            "cellType", [](const Cell& c) { return static_cast<int>(c.cellType); },
            [](Cell& c, int type) {
                // The cast below would accept any integer, so the range is checked first: 3 throws
                // and leaves the cell's type as it was, while 2 is stored.
                if (type < 0 || type > 2)
                    throw Engine::ArgumentError("cellType " + std::to_string(type) + " is not 0, 1 or 2");
                c.cellType = static_cast<Cell::CellType>(type);
            })
        .Property("empty", &Cell::empty, &Cell::empty)
        .Property("full", &Cell::full, &Cell::full)
        .Property("unlimitedSource", &Cell::unlimitedSource, &Cell::unlimitedSource);
}

}  // namespace

// The helpers do not depend on each other's result; a new class for scripts belongs in one of them
// or in another call here.
TESSEL_LUA_BINDINGS(PageViewBindings) {
    BindPagers(state);
    BindDragAndDrop(state);
}
