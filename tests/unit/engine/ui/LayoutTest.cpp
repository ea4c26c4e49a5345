/*
 * Checks where layout groups place their children and what sizes they give them, using small trees
 * with numbers that can be worked out by hand. A test sets up a group and its elements and forces
 * a rebuild, or steps a frame, before it reads any position or size, as the results are those of
 * the last layout pass. Positions are read relative to the parent's top left corner, which keeps
 * them independent of the screen.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using Engine::RectTransform;

class LayoutTest : public UiFixture {
protected:
    // A child with a layout element of the given preferred and flexible sizes.
    RectTransform* Element(RectTransform* parent, const std::string& name, glm::vec2 preferred,
                           glm::vec2 flexible = {-1, -1}) {
        // The starting size of 10 x 10 differs from the sizes expected later, so a child that was
        // never laid out fails the checks.
        RectTransform* rect = MakeRect(name, parent->GetSceneObject(), {0, 0}, {10, 10});
        auto* element = rect->GetSceneObject()->AddComponent<Engine::LayoutElement>();
        element->preferredWidth = preferred.x;
        element->preferredHeight = preferred.y;
        // The default of -1 means that the child claims no share of the surplus.
        element->flexibleWidth = flexible.x;
        element->flexibleHeight = flexible.y;
        return rect;
    }
    // Top-left corner relative to the parent's top-left, y down.
    static glm::vec2 TopLeft(const RectTransform& parent, const RectTransform& child) {
        const auto p = parent.GetWorldCorners()[1];
        const auto c = child.GetWorldCorners()[1];
        // Index 1 of the world corners is the top left. World y points up, so the y difference is
        // reversed to grow downwards.
        return {c.x - p.x, p.y - c.y};
    }
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* box = MakeRect("box", canvasObject, {0, 0}, {300, 400});
    auto* group = box->GetSceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first child starts at (10, 5), and the inner
    // width is 300 - 10 - 20 = 270.
    group->padding = {10, 20, 5, 15};
    group->spacing = 4;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    RectTransform* a = Element(box, "a", {100, 50});
    RectTransform* b = Element(box, "b", {400, 30}, {1, -1});
    // Takes no part in the layout: it adds neither height nor spacing to the preferred sizes
    // below.
    Element(box, "ignored", {10, 10})->GetSceneObject()->GetComponent<Engine::LayoutElement>()->ignoreLayout =
        true;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);

    EXPECT_EQ(TopLeft(*box, *a), glm::vec2(10, 5));
    EXPECT_EQ(a->GetSize(), glm::vec2(100, 50));
    // Top padding, the first child and one gap: 5 + 50 + 4 = 59.
    EXPECT_EQ(TopLeft(*box, *b), glm::vec2(10, 59));
    EXPECT_EQ(b->GetSize(), glm::vec2(270, 30));  // flexible: fills the inner width
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredHeight(*box), 5 + 50 + 4 + 30 + 15);
    // The preferred width uses the 400 that b asks for, even though the box is just 300 wide and
    // gives it 270.
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredWidth(*box), 10 + 400 + 20);
}

TEST_F(LayoutTest, AHorizontalGroupSharesSurplusByFlexibleSize) {
    RectTransform* row = MakeRect("row", canvasObject, {0, 0}, {400, 100});
    auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // Keeps the surplus for the children with a flexible width; otherwise the fixed one would take
    // a share too.
    group->childForceExpandWidth = false;
    RectTransform* fixed = Element(row, "fixed", {100, 20});
    RectTransform* one = Element(row, "one", {50, 20}, {1, -1});
    RectTransform* three = Element(row, "three", {50, 20}, {3, -1});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(fixed->GetSize().x, 100);
    // The preferred widths add up to 200 of 400. The flexible sizes 1 and 3 split the remaining
    // 200 into 50 and 150, so the last child starts at 100 + 100 = 200.
    EXPECT_EQ(one->GetSize().x, 50 + 50);  // 200 surplus, a quarter
    EXPECT_EQ(three->GetSize().x, 50 + 150);
    EXPECT_EQ(TopLeft(*row, *three).x, 200);
    EXPECT_EQ(one->GetSize().y, 100);  // force-expanded height fills the row
}

TEST_F(LayoutTest, AlignmentPlacesContentThatDoesNotFill) {
    struct Case {
        Engine::TextAnchor anchor;
        glm::vec2 topLeft;
    };
    // A 100 x 100 item in a 400 x 200 row leaves 300 x 100 free; the centre takes half of that,
    // (150, 50), and the lower right all of it.
    const Case cases[] = {{Engine::TextAnchor::UpperLeft, {0, 0}},
                          {Engine::TextAnchor::MiddleCenter, {150, 50}},
                          {Engine::TextAnchor::LowerRight, {300, 100}}};
    RectTransform* row = MakeRect("row", canvasObject, {0, 0}, {400, 200});
    auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* item = Element(row, "item", {100, 100});
    for (const Case& c : cases) {
        group->childAlignment = c.anchor;
        // The same item is used for each anchor, so the layout has to be redone before its
        // position is read.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        EXPECT_EQ(TopLeft(*row, *item), c.topLeft) << static_cast<int>(c.anchor);
    }
}

TEST_F(LayoutTest, AGridFillsRowsFromItsStartCorner) {
    // Three columns need 3 * 100 + 2 * 10 = 320 and fit into 330; a fourth would need 430. Cell 3
    // therefore opens the second row at y = 50 + 5.
    RectTransform* grid = MakeRect("grid", canvasObject, {0, 0}, {330, 400});
    auto* group = grid->GetSceneObject()->AddComponent<Engine::GridLayoutGroup>();
    group->cellSize = {100, 50};
    group->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeRect("c" + std::to_string(i), grid->GetSceneObject(), {0, 0}, {1, 1}));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_EQ(TopLeft(*grid, *cells[0]), glm::vec2(0, 0));
    EXPECT_EQ(TopLeft(*grid, *cells[2]), glm::vec2(220, 0));
    EXPECT_EQ(TopLeft(*grid, *cells[3]), glm::vec2(0, 55));
    EXPECT_EQ(cells[4]->GetSize(), glm::vec2(100, 50));
    // Five cells in three columns make two rows: 2 * 50 + 5 = 105.
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredHeight(*grid), 105);

    group->startCorner = Engine::GridLayoutGroup::Corner::UpperRight;
    group->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    group->SetConstraintCount(2);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The start corner reverses the order within the two columns but does not move the block, 210
    // wide, to the right edge of the grid: cell 0 is at 110 and cell 1 at 0.
    EXPECT_EQ(TopLeft(*grid, *cells[0]), glm::vec2(110, 0));
    EXPECT_EQ(TopLeft(*grid, *cells[1]), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredHeight(*grid), 3 * 55 - 5);
}

TEST_F(LayoutTest, AFitterSizesAContentListToItsChildren) {
    // Starts with a height of 10, so the final 140 can only come from the fitter.
    RectTransform* list = MakeRect("list", canvasObject, {0, 0}, {200, 10}, {0.5f, 1}, {0.5f, 1});
    list->GetSceneObject()->AddComponent<Engine::VerticalLayoutGroup>()->spacing = 10;
    list->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Element(list, "row" + std::to_string(i), {200, 40});
    Step();  // the frame lays out every canvas
    EXPECT_EQ(list->GetSize().y, 3 * 40 + 2 * 10);
}

TEST_F(LayoutTest, TheHighestPriorityElementDecides) {
    RectTransform* rect = Element(canvas->GetRectTransform(), "item", {120, 30});
    auto* low = rect->GetSceneObject()->AddComponent<Engine::LayoutElement>();
    // The object now has two layout elements. The first keeps its default priority, which outranks
    // 0, so its 120 wins over the larger 500.
    low->layoutPriority = 0;
    low->preferredWidth = 500;
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredWidth(*rect), 120);
    low->minWidth = 200;  // a minimum raises the preferred size whatever its priority
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredWidth(*rect), 200);
    // No element sets a flexible width, and the query then gives 0 and not the -1 stored in the
    // element.
    EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetFlexibleWidth(*rect), 0);
}

}  // namespace
