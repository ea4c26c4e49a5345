// Items dragged between cells: moves, swaps, copies, refusals and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/DragAndDropCell.h"
#include "framework/ui/DragAndDropItem.h"
#include "framework/ui/DropEventDescriptor.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

using CellType = DragAndDropCell::CellType;

// Sits above the cells and records what reaches it, typed and as text.
class DropRecorder : public Engine::Component, public IDropEventReceiver {
public:
    void OnSimpleDragAndDropEvent(DropEventDescriptor& desc) override {
        // Builds "trigger:item" entries in order of arrival, with "-" where the event carries no
        // item.
        typed += std::string(typed.empty() ? "" : " ") + TriggerTypeName(desc.triggerType) + ":" +
                 (desc.item ? desc.item->GetSceneObject()->GetName() : "-");
        // The descriptor is passed by reference, so clearing the permission here reaches the
        // sender. Only the request is refused, because the other events report what has already
        // been decided.
        if (refuse && desc.triggerType == TriggerType::DropRequest) desc.permission = false;
    }
    // The same event also arrives as a text message. Other messages get false, which leaves them
    // unhandled here.
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        if (method != "OnSimpleDragAndDropEvent") return false;
        text += (text.empty() ? "" : " ") + argument;
        return true;
    }
    std::string typed;
    std::string text;
    bool refuse = false;
};

// The two colours differ, so a cell's background alone tells whether the cell takes itself for
// empty or full.
constexpr glm::vec4 kEmpty{0, 0, 0, 1};
constexpr glm::vec4 kFull{0, 1, 0, 1};

class DragAndDropTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // `onDrop` writes each event as "trigger:source>destination" using the cells' names.
        // `share` stores an engine object in a Lua global, so later script lines can use it by
        // name.
        RunLua(
            "log = {} "
            "function onDrop(trigger, source, destination) "
            "  log[#log + 1] = trigger .. ':' .. source.sceneObject.name .. '>' .. "
            "destination.sceneObject.name "
            "end "
            "function share(name, object) _G[name] = object end");
        // Cells are created under this full-size parent, so events sent up from either of them
        // pass the recorder.
        grid = MakeRect("Grid", canvasObject, {0, 0}, {1280, 720})->GetSceneObject();
        recorder = grid->AddComponent<DropRecorder>();
    }
    // The Lua state is disposed first, because it holds cells and items that belong to the scene.
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    // A 100 x 100 cell "name" at x, holding an item of the same name in
    // lower case when `item` is set; its script function is `onDrop`.
    DragAndDropCell* MakeCell(const std::string& name, float x, CellType type, bool item) {
        Engine::SceneObject* object = MakeImage(name, grid, {x, 0}, {100, 100});
        // The object stays inactive until its type, colours and item are in place, so the cell
        // first becomes active with all of them set. Adding the item after activation would start
        // the cell as an empty one.
        object->SetActive(false);
        auto* cell = object->AddComponent<DragAndDropCell>();
        cell->cellType = type;
        cell->empty = kEmpty;
        cell->full = kFull;
        if (item) MakeImage(Lower(name), object, {0, 0}, {60, 60})->AddComponent<DragAndDropItem>();
        object->SetActive(true);
        // Publishes the cell under its own name, which the next line uses as a Lua variable, so
        // names have to be valid Lua identifiers. Reusing a name replaces the earlier global.
        state.GetFunction("share").Call(name, cell);
        RunLua(name + ":SetLuaDragHandlerFunc(onDrop)");
        return cell;
    }
    static std::string Lower(std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::tolower(ch));
        return s;
    }
    // The short move after the press starts the drag while the pointer is still over the source,
    // and the next one carries it to the target before the release.
    void Drag(float fromX, float toX) {
        Down(At(fromX, 0));
        Move(At(fromX + 20, 5));
        Move(At(toX, 0));
        Up(At(toX, 0));
    }
    // Empties the log after reading it, so each check sees only the events since the last one.
    std::string Log() {
        const std::string log = Eval("table.concat(log, ' ')");
        RunLua("log = {}");
        return log;
    }
    static std::string ItemIn(DragAndDropCell& cell) {
        const DragAndDropItem* item = cell.GetItem();
        return item ? item->GetSceneObject()->GetName() : "";
    }
    static glm::vec4 Background(const DragAndDropCell& cell) {
        return cell.GetSceneObject()->GetComponent<Engine::Image>()->color;
    }

    Engine::SceneObject* grid = nullptr;
    DropRecorder* recorder = nullptr;
};

TEST_F(DragAndDropTest, DropsMoveSwapCopyOrReplaceByTheCellsKinds) {
    // One drag from A to B with the items expected afterwards, where an empty string means an
    // empty cell. `targetPermission` is false when B's own script setting refuses drops.
    struct Case {
        const char* name;
        CellType sourceType;
        bool unlimited;
        CellType targetType;
        bool targetHasItem;
        bool targetPermission;
        const char* sourceAfter;
        const char* targetAfter;
        const char* log;
    };
    // A swap asks in both directions before anything moves, and a refusal of the first request
    // ends it. Where the source cannot take an item back, B's item is destroyed and reported as
    // B>B. A cell that may not give or receive sends no request, while a refused request is still
    // followed by an end event.
    const Case cases[] = {
        {"move", CellType::Swap, false, CellType::Swap, false, true, "", "a",
         "DropRequest:A>B DropEventEnd:A>B"},
        {"swap", CellType::Swap, false, CellType::Swap, true, true, "b", "a",
         "DropRequest:A>B DropRequest:B>A DropEventEnd:A>B DropEventEnd:B>A"},
        {"copy", CellType::Swap, true, CellType::Swap, false, true, "a", "a",
         "DropRequest:A>B DropEventEnd:A>B"},
        {"refused", CellType::Swap, false, CellType::Swap, false, false, "a", "",
         "DropRequest:A>B DropEventEnd:A>B"},
        {"refused way back", CellType::Swap, false, CellType::Swap, true, false, "a", "b",
         "DropRequest:A>B DropEventEnd:A>B"},
        {"onto drag-only", CellType::Swap, false, CellType::DragOnly, false, true, "a", "", ""},
        {"out of drop-only", CellType::DropOnly, false, CellType::Swap, false, true, "a", "", ""},
        {"replace in drop-only", CellType::Swap, false, CellType::DropOnly, true, true, "", "a",
         "DropRequest:A>B ItemWillBeDestroyed:B>B DropEventEnd:A>B"},
        {"from drag-only", CellType::DragOnly, false, CellType::Swap, true, true, "", "a",
         "DropRequest:A>B ItemWillBeDestroyed:B>B DropEventEnd:A>B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragAndDropCell* a = MakeCell("A", -200, c.sourceType, true);
        DragAndDropCell* b = MakeCell("B", 200, c.targetType, c.targetHasItem);
        a->unlimitedSource = c.unlimited;
        if (!c.targetPermission) RunLua("B:SetPermission(false)");
        Drag(-200, 200);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(ItemIn(*a), c.sourceAfter);
        EXPECT_EQ(ItemIn(*b), c.targetAfter);
        for (DragAndDropCell* cell : {a, b}) {
            // The background has to follow each outcome, including the source that was emptied and
            // the source that kept its item because it is unlimited.
            EXPECT_EQ(Background(*cell), cell->GetItem() ? kFull : kEmpty);
            // Replaced items are gone by now; the rest take pointer hits again.
            std::size_t items = 0;
            // Counts the children themselves, so an icon or a replaced item left behind is noticed
            // even if `GetItem` no longer returns it.
            for (const auto& child : cell->GetSceneObject()->GetChildren()) {
                ++items;
                EXPECT_TRUE(child->GetComponent<Engine::Image>()->raycastTarget);
            }
            EXPECT_EQ(items, cell->GetItem() ? 1u : 0u);
        }
        // Destroyed at once and not at the end of the frame, because the next case puts new cells
        // with the same names in the same places.
        engine->DestroyImmediate(a->GetSceneObject());
        engine->DestroyImmediate(b->GetSceneObject());
    }
}

TEST_F(DragAndDropTest, TheIconFollowsThePointerOnTheOverlayCanvasUntilTheDragEnds) {
    DragAndDropCell* a = MakeCell("A", -200, CellType::Swap, true);
    MakeCell("B", 200, CellType::Swap, false);
    // The overlay canvas exists as soon as an item has been created, before any drag.
    Engine::SceneObject* overlay = engine->Find(DragAndDropItem::canvasName);
    ASSERT_NE(overlay, nullptr);
    const auto* canvas = overlay->GetComponent<Engine::Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 100);

    Down(At(-200, 0));
    Move(At(-180, 5));
    Move(At(0, 150));  // outside every cell
    // The drag adds a single icon to the overlay, while the item itself stays in its cell until a
    // drop is accepted.
    ASSERT_EQ(overlay->GetChildren().size(), 1u);
    const Engine::SceneObject& icon = *overlay->GetChildren().front();
    EXPECT_EQ(icon.GetName(), "Icon");
    EXPECT_EQ(icon.GetComponent<Engine::RectTransform>()->GetSize(), glm::vec2(60, 60));
    // Neither the icon nor, as checked below, the dragged item may take pointer hits, or they
    // would cover the cell under the pointer.
    EXPECT_FALSE(icon.GetComponent<Engine::Image>()->raycastTarget);
    const glm::vec3 at = icon.GetTransform()->GetPosition();
    EXPECT_EQ(glm::vec2(at.x, at.y), At(0, 150));
    EXPECT_FALSE(a->GetItem()->GetSceneObject()->GetComponent<Engine::Image>()->raycastTarget);

    // Releasing outside every cell removes the icon, leaves the item where it was and makes it
    // hittable again. No event is sent, as the empty logs below show.
    Up(At(0, 150));
    EXPECT_TRUE(overlay->GetChildren().empty());
    EXPECT_EQ(ItemIn(*a), "a");
    EXPECT_TRUE(a->GetItem()->GetSceneObject()->GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(recorder->typed, "");
}

TEST_F(DragAndDropTest, EveryStepIsSentUpTheHierarchyWhereAReceiverMayRefuseIt) {
    DragAndDropCell* a = MakeCell("A", -200, CellType::Swap, true);
    DragAndDropCell* b = MakeCell("B", 200, CellType::Swap, false);
    // Here the refusal comes from a parent and not from the cell, and it has the same effect: the
    // item stays and the end event still follows.
    recorder->refuse = true;
    Drag(-200, 200);
    EXPECT_EQ(recorder->typed, "DropRequest:a DropEventEnd:a");
    // The text message carries only the trigger's name, so it has no item to compare.
    EXPECT_EQ(recorder->text, "DropRequest DropEventEnd");
    EXPECT_EQ(Log(), "DropRequest:A>B DropEventEnd:A>B");
    EXPECT_EQ(ItemIn(*a), "a");
    EXPECT_EQ(ItemIn(*b), "");

    // Script operations report too.
    recorder->typed.clear();
    state.GetFunction("share").Call("item", a->GetItem());
    // The item leaves A for B, and the report names B as both source and destination.
    RunLua("B:AddItem(item)");
    EXPECT_EQ(ItemIn(*b), "a");
    EXPECT_EQ(Background(*b), kFull);
    // B holds the only item, so swapping with the empty A simply moves it back. The log below has
    // no entry for this step, so a swap called from a script is not reported.
    RunLua("A:SwapItems(A, B)");
    EXPECT_EQ(ItemIn(*a), "a");
    RunLua("A:RemoveItem()");
    EXPECT_EQ(Log(), "ItemAdded:B>B ItemWillBeDestroyed:A>A");
    // The recorder is still set to refuse, yet nothing was held back, because these operations
    // send no request that it could turn down.
    EXPECT_EQ(recorder->typed, "ItemAdded:a ItemWillBeDestroyed:a");
    EXPECT_EQ(Eval("A:GetItem()"), "nil");
    EXPECT_EQ(Background(*a), kEmpty);
}

}  // namespace
}  // namespace TesselFramework
