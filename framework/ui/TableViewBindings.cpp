// Script surface of the table views.
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/TableView.h"
#include "framework/ui/TableViewCtrl.h"
#include "framework/ui/TableViewItem.h"
#include "framework/ui/VariousTableView.h"
#include "framework/ui/VariousTableViewItem.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using TesselFramework::Arrangement;
using TesselFramework::TableViewBase;
using TesselLua::ScriptFunction;

// What both list widgets show to scripts.
template <class T>
void BindSharedTableView(TesselLua::ClassBinder<T>& binder) {
    // Scripts get these members on each list class directly, since neither binding names
    // TableViewBase as its base; a member meant for both belongs here. The ReloadData lambdas pick
    // between the two overloads, `arrangement` crosses as an int (0 horizontal, 1 vertical), and
    // references are unwrapped to plain pointers. Properties given one accessor have no setter:
    // cell sizes and the current line are results of measuring and scrolling. `rowCount` and
    // `poolCount` count list entries, so rows destroyed elsewhere are included until DropDeadRows
    // runs.
    binder.template Base<Engine::Component>()
        .Method("InitList", &TableViewBase::InitList)
        .Method("UpdateViewList", [](T& t, int count) { t.UpdateViewList(count); })
        .Method("ReLoad", &TableViewBase::ReLoad)
        .Method("ReloadData", [](T& t, int position) { t.ReloadData(position); })
        .Method("ReloadData", [](T& t) { t.ReloadData(); })
        .Method("AddItem", &TableViewBase::AddItem)
        .Method("DelItem", &TableViewBase::DelItem)
        .Method("GetItem", &TableViewBase::GetItem)
        .Method("IndexOf", &TableViewBase::IndexOf)
        .Method("GetLocalPositionByIndex", &TableViewBase::GetLocalPositionByIndex)
        .Method("GetScrollPosition", &TableViewBase::GetScrollPosition)
        .Method("ScrollToPosition", &TableViewBase::ScrollToPosition)
        .Method("SetScrollEndEvent", &TableViewBase::SetScrollEndEvent)
        .Property(
            "arrangement", [](const T& t) { return static_cast<int>(t.arrangement); },
            [](T& t, int value) { t.arrangement = static_cast<Arrangement>(value); })
        .Property("maxPerLine", &TableViewBase::maxPerLine, &TableViewBase::maxPerLine)
        .Property("cellWidthSpace", &TableViewBase::cellWidthSpace, &TableViewBase::cellWidthSpace)
        .Property("cellHeightSpace", &TableViewBase::cellHeightSpace, &TableViewBase::cellHeightSpace)
        .Property("viewCount", &TableViewBase::viewCount, &TableViewBase::viewCount)
        .Property("extraViewCount", &TableViewBase::extraViewCount, &TableViewBase::extraViewCount)
        .Property("marginLeft", &TableViewBase::marginLeft, &TableViewBase::marginLeft)
        .Property("marginTop", &TableViewBase::marginTop, &TableViewBase::marginTop)
        .Property(
            "scrollRect", [](const T& t) { return t.scrollRect.Get(); },
            [](T& t, Engine::ScrollRect* scroll) { t.scrollRect = scroll; })
        .Property(
            "content", [](const T& t) { return t.content.Get(); },
            [](T& t, Engine::RectTransform* rect) { t.content = rect; })
        .Property(
            "itemTemplate", [](const T& t) { return t.itemTemplate.Get(); },
            [](T& t, Engine::SceneObject* object) { t.itemTemplate = object; })
        .Property("cellWidth", &TableViewBase::cellWidth)
        .Property("cellHeight", &TableViewBase::cellHeight)
        .Property("dataCount", &TableViewBase::dataCount)
        .Property("curScrollPerLineIndex", &TableViewBase::curScrollPerLineIndex)
        .Property("rowCount", [](const T& t) { return static_cast<int>(t.listItem.size()); })
        .Property("poolCount", [](const T& t) { return static_cast<int>(t.unUseItem.size()); });
}

}  // namespace

// Binds the row classes first, then the three widgets. The strings are the names scripts use, so
// renaming a C++ class or member does not rename it for them, and changing a string breaks scripts
// that use it.
TESSEL_LUA_BINDINGS(TableViewBindings) {
    using TesselFramework::TableView;
    using TesselFramework::TableViewCtrl;
    using TesselFramework::TableViewItem;
    using TesselFramework::VariousTableView;
    using TesselFramework::VariousTableViewItem;

    // `Index` has no setter: the fill uses it to decide which rows leave the window and which data
    // already has a row, so a changed value would lead to duplicate or missing rows.
    TesselLua::Bind<TableViewItem>(state, "TesselFramework.TableViewItem")
        .Base<Engine::Component>()
        .Property("Index", &TableViewItem::Index);
    // Takes the member pointer from TableViewItem, so both classes read the same field.
    TesselLua::Bind<VariousTableViewItem>(state, "TesselFramework.VariousTableViewItem")
        .Base<TableViewItem>()
        .Property("Index", &TableViewItem::Index);

    auto table = TesselLua::Bind<TableView>(state, "TesselFramework.TableView");
    // Adds the shared members to the same binder that gets TableView's own ones next, which is why
    // the binder is kept in a named variable.
    BindSharedTableView(table);
    // A nonzero `viewMaxCount` set before InitTableView is kept; at 0 that call fills in
    // maxPerLine * viewCount. `scrollRectSize` is measured in Awake, so scripts can just read it.
    table.Method("InitTableView", &TableView::InitTableView)
        .Property("viewMaxCount", &TableView::viewMaxCount, &TableView::viewMaxCount)
        .Property("scrollRectSize", &TableView::scrollRectSize);

    auto various = TesselLua::Bind<VariousTableView>(state, "TesselFramework.VariousTableView");
    BindSharedTableView(various);
    // This initialiser is the one member bound beyond the shared set.
    various.Method("InitVariousTableView", &VariousTableView::InitVariousTableView);

    // Bound without the shared helper, so `ReloadData` here is this class's own method and the
    // list widgets' members are not available on it. Its state is exposed without setters, which
    // leaves the methods as the way to change it. `content` needs a lambda because the field holds
    // a reference object, not a plain pointer.
    TesselLua::Bind<TableViewCtrl>(state, "TesselFramework.TableViewCtrl")
        .Base<Engine::Component>()
        .Method("Init", &TableViewCtrl::Init)
        .Method("SetCellObject", &TableViewCtrl::SetCellObject)
        .Method("SetCellUpdateFunc", &TableViewCtrl::SetCellUpdateFunc)
        .Method("SetNumberOfCellsInTableView", &TableViewCtrl::SetNumberOfCellsInTableView)
        .Method("ReloadData", &TableViewCtrl::ReloadData)
        .Method("ScrollToIndex", &TableViewCtrl::ScrollToIndex)
        .Method("GetItemOfIndex", &TableViewCtrl::GetItemOfIndex)
        .Method("GetContentOffset", &TableViewCtrl::GetContentOffset)
        .Property("Herizontal", &TableViewCtrl::Herizontal)
        .Property("haveLoadData", &TableViewCtrl::haveLoadData)
        .Property("cellNum", &TableViewCtrl::cellNum)
        .Property("cellSize", &TableViewCtrl::cellSize)
        .Property("numOfCellsShowInView", &TableViewCtrl::numOfCellsShowInView)
        .Property("cellShowStartIndex", &TableViewCtrl::cellShowStartIndex)
        .Property("cellShowEndIndex", &TableViewCtrl::cellShowEndIndex)
        .Property("content", [](const TableViewCtrl& c) { return c.content.Get(); });
}
