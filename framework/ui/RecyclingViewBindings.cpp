// Script surface of the recycling cell view and its pools.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/CellDataSource.h"
#include "framework/ui/CellPoolRegistry.h"
#include "framework/ui/CellRecyclingView.h"
#include "framework/ui/CellTemplateSource.h"
#include "framework/ui/HorizontalCellRecyclingView.h"
#include "framework/ui/InitOnStart.h"
#include "framework/ui/PoolObject.h"
#include "framework/ui/VerticalCellRecyclingView.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ScriptState;

// An empty type that exists to give the binder something to attach the inflation constants to.
struct PoolInflationTypeConstants {};

// Scripts pass the type as a plain number, and the cast would let any value through. Checking
// first means that 2 throws before InitPool is called.
PoolInflationType InflationOf(int type) {
    if (type != 0 && type != 1)
        throw Engine::ArgumentError("inflationType must be 0 (INCREMENT) or 1 (DOUBLE)");
    return static_cast<PoolInflationType>(type);
}

// Entries reach the cells as message text, so each becomes what tostring gives.
std::optional<std::vector<std::string>> TextsOf(
    const std::optional<std::vector<TesselLua::ScriptValue>>& values) {
    // A missing list stays distinct from an empty one: nil gives nullopt, while an empty table
    // gives an empty vector.
    if (!values) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(values->size());
    for (const TesselLua::ScriptValue& value : *values) texts.push_back(value.Text());
    return texts;
}

// The base source is bound ahead of the two that name it as their base. It gets no constructor
// here, so scripts create the index or array source instead.
void BindSources(ScriptState& state) {
    Bind<CellDataSource>(state, "TesselFramework.CellDataSource")
        .Property("luaFunc", &CellDataSource::luaFunc, &CellDataSource::luaFunc)
        .Method("ProvideData", [](CellDataSource& source, Engine::RectTransform& cell, int index) {
            source.ProvideData(cell, index);
        });
    Bind<CellIndexSource>(state, "TesselFramework.CellIndexSource").Base<CellDataSource>().Constructor<>();
    // Uses a static "New" in place of a plain constructor because the script's values must be
    // turned into text before the source is built.
    Bind<CellArraySource>(state, "TesselFramework.CellArraySource")
        .Base<CellDataSource>()
        .Static("New",
                [](const std::vector<TesselLua::ScriptValue>& values) {
                    // The argument is a vector, not an optional, so TextsOf receives a filled
                    // optional and its result can be dereferenced without a check. The shared
                    // pointer lets the script and a view own the source together.
                    return std::make_shared<CellArraySource>(*TextsOf(values));
                })
        .Property("objectsToFill", &CellArraySource::objectsToFill);

    // Properties given one accessor can be read but not set: template names change through
    // SetTemplateName, while poolSize is open to writing.
    Bind<CellTemplateSource>(state, "TesselFramework.CellTemplateSource")
        .Constructor<>()
        .Method("SetTemplateName", &CellTemplateSource::SetTemplateName)
        .Method("GetObject", &CellTemplateSource::GetObject)
        .Method("ReturnObject", &CellTemplateSource::ReturnObject)
        .Method("ClearPool", &CellTemplateSource::ClearPool)
        .Property("templateName", &CellTemplateSource::templateName)
        .Property("templateNameList", &CellTemplateSource::templateNameList)
        .Property("poolSize", &CellTemplateSource::poolSize, &CellTemplateSource::poolSize)
        .Property("inited", &CellTemplateSource::inited);
}

// The constants are exported as the same integers that InflationOf accepts, so a script can hand
// PoolInflationType.DOUBLE straight to InitPool.
void BindPools(ScriptState& state) {
    Bind<PoolInflationTypeConstants>(state, "TesselFramework.PoolInflationType")
        .Constant("INCREMENT", static_cast<int>(PoolInflationType::INCREMENT))
        .Constant("DOUBLE", static_cast<int>(PoolInflationType::DOUBLE));
    // Pool name and pooled flag have no setter here, which leaves scripts able to inspect a pooled
    // object but not to relabel it.
    Bind<PoolObject>(state, "TesselFramework.PoolObject")
        .Base<Engine::Component>()
        .Property("poolName", &PoolObject::poolName)
        .Property("isPooled", &PoolObject::isPooled);
    // "Instance" is a function called on reading, so the registry is looked up at that moment and
    // not when the bindings are set up. ReturnObjectToPool is bound twice under one name, through
    // lambdas that pick the overload, so a script may pass either the scene object or its
    // transform.
    Bind<CellPoolRegistry>(state, "TesselFramework.CellPoolRegistry")
        .Base<Engine::Component>()
        .StaticProperty("Instance", [] { return &CellPoolRegistry::Instance(); })
        .Method("InitPool", [](CellPoolRegistry& registry, const std::string& name, int size,
                               int type) { registry.InitPool(name, size, InflationOf(type)); })
        .Method("GetObjectFromPool", &CellPoolRegistry::GetObjectFromPool)
        .Method("ReturnObjectToPool",
                [](CellPoolRegistry& registry, Engine::SceneObject* object) {
                    registry.ReturnObjectToPool(object);
                })
        .Method("ReturnObjectToPool",
                [](CellPoolRegistry& registry, Engine::Transform* transform) {
                    registry.ReturnObjectToPool(transform);
                })
        .Method("ClearPoolByName", &CellPoolRegistry::ClearPoolByName);
}

void BindViews(ScriptState& state) {
    using View = CellRecyclingView;
    // The refill offsets are optional for scripts, and leaving one out means 0. "objectsToFill"
    // works in one direction: setting it hands the view a list of texts, reading it gives null.
    Bind<View>(state, "TesselFramework.CellRecyclingView")
        .Base<Engine::ScrollRect>()
        .Method("RefillCells",
                [](View& view, std::optional<int> offset) { view.RefillCells(offset.value_or(0)); })
        .Method("RefillCellsFromEnd",
                [](View& view, std::optional<int> offset) { view.RefillCellsFromEnd(offset.value_or(0)); })
        .Method("RefreshCells", &View::RefreshCells)
        .Method("ClearCells", &View::ClearCells)
        .Method("ScrollToCell", &View::ScrollToCell)
        .Property("templateSource", &View::templateSource, &View::templateSource)
        .Property("totalCount", &View::totalCount, &View::totalCount)
        .Property("dataSource", &View::dataSource, &View::dataSource)
        .Property("reverseDirection", &View::reverseDirection, &View::reverseDirection)
        .Property("rubberScale", &View::rubberScale, &View::rubberScale)
        .Property(
            "objectsToFill", [](const View&) { return nullptr; },
            [](View& view, const std::optional<std::vector<TesselLua::ScriptValue>>& values) {
                // Nil travels through as nullopt, so the view can tell "no list" from an empty
                // list.
                view.SetObjectsToFill(TextsOf(values));
            })
        .Property("threshold", &View::threshold)
        .Property("itemTypeStart", &View::itemTypeStart)
        .Property("itemTypeEnd", &View::itemTypeEnd)
        .Property("directionSign", &View::GetDirectionSign);
    // The two directions add no script members of their own; what they offer comes from the base
    // bound just above.
    Bind<VerticalCellRecyclingView>(state, "TesselFramework.VerticalCellRecyclingView").Base<View>();
    Bind<HorizontalCellRecyclingView>(state, "TesselFramework.HorizontalCellRecyclingView").Base<View>();
    Bind<InitOnStart>(state, "TesselFramework.InitOnStart")
        .Base<Engine::Component>()
        .Property("totalCount", &InitOnStart::totalCount, &InitOnStart::totalCount);
}

}  // namespace

// Sources and pools come first, then the views that refer to them. Within the helpers, a base
// class bound here also precedes its derived classes; keep that order when adding one.
TESSEL_LUA_BINDINGS(RecyclingViewBindings) {
    BindSources(state);
    BindPools(state);
    BindViews(state);
}
