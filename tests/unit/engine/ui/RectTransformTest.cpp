/*
 * Checks how anchors, pivot, offset and size delta combine into a rect's size and its corners on
 * the screen. The expected values rest on a canvas of 1280 x 720, whose centre is (640, 360), and
 * most tests place a 400 x 200 parent there, covering x 440 to 840 and y 260 to 460. Later tests
 * change a parent, a transform or the canvas scale and check that the dependent values follow.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"

namespace {

using Engine::RectTransform;

class RectTransformTest : public UiFixture {};

// A 400 x 200 parent centred in the canvas; each case places a child and
// checks its rect size and its world (screen) corners.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRect) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 size, bottomLeft;  // bottom-left in screen pixels
    };
    // The size is the anchor span plus the size delta: with margins it is 400 - 20 by 200 - 40,
    // and the centred pivot splits the difference, so the left edge is 440 + 10. In the last case
    // the bottom pivot sits 5 above the parent's middle, 360 + 5 = 365.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {590, 335}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {100, 50}, {600, 315}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {100, 50}, {440, 410}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {100, 50}, {740, 260}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {440, 260}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {450, 280}},
        {"stretched wide, fixed tall",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {400, 30},
         {440, 365}},
    };
    RectTransform* parent = MakeRect("parent", canvasObject, {0, 0}, {400, 200});
    for (const Case& c : cases) {
        RectTransform* child = MakeRect(c.name, parent->GetSceneObject(), {0, 0}, {0, 0});
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        EXPECT_EQ(child->GetSize(), c.size) << c.name;
        const auto corners = child->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3) << c.name;
        // Corner 2 is the top right, opposite corner 0, so the two together confirm the size in
        // world space as well.
        EXPECT_NEAR(corners[2].x, c.bottomLeft.x + c.size.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].y, c.bottomLeft.y + c.size.y, 1e-3) << c.name;
        EXPECT_EQ(child->GetAnchoredPosition(), c.position) << c.name;
    }
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchored) {
    RectTransform* parent = MakeRect("parent", canvasObject, {0, 0}, {400, 200});
    RectTransform* corner = MakeRect("corner", parent->GetSceneObject(), {10, -10}, {50, 50}, {0, 1}, {0, 1});
    RectTransform* fill = MakeRect("fill", parent->GetSceneObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* inner = MakeRect("inner", fill->GetSceneObject(), {0, 0}, {20, 20}, {1, 1}, {1, 1});

    // The parent now covers x 340 to 940 and y 210 to 510; the checks below read the children
    // without a frame step.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->GetAnchoredPosition(), glm::vec2(10, -10));
    // The pivot is the child's centre, 10 right of the parent's left edge at 340, so its own left
    // edge is half its width, 25, further left.
    EXPECT_NEAR(corner->GetWorldCorners()[1].x, 640 - 300 + 10 - 25, 1e-3);  // left edge
    EXPECT_EQ(fill->GetSize(), glm::vec2(600, 300));
    // Two levels down: the fill grows with the parent, and the inner rect follows the fill's top
    // right corner. Its own half size of 10 gives the last term.
    EXPECT_NEAR(inner->GetWorldCorners()[2].x, 640 + 300 + 10, 1e-3);  // centred on the fill's right edge
    EXPECT_NEAR(inner->GetWorldCorners()[2].y, 360 + 150 + 10, 1e-3);
}

TEST_F(RectTransformTest, TheTransformAndTheRectStayOneAnother) {
    RectTransform* rect = MakeRect("rect", canvasObject, {0, 0}, {100, 100});
    rect->GetTransform()->SetLocalPosition({30, 40, 5});
    EXPECT_EQ(rect->GetAnchoredPosition3D(), glm::vec3(30, 40, 5));
    rect->SetAnchoredPosition({-5, 0});
    // Setting the 2D position leaves the depth of 5 from the transform in place.
    EXPECT_EQ(rect->GetTransform()->GetLocalPosition(), glm::vec3(-5, 0, 5));
    rect->GetTransform()->SetLocalScale({2, 2, 1});
    // At a scale of 2 the half width of 50 becomes 100, while the offset of -5 is not scaled.
    EXPECT_NEAR(rect->GetWorldCorners()[0].x, 640 - 5 - 100, 1e-3);
}

TEST_F(RectTransformTest, EdgeInsetsAndCurrentAnchorSizes) {
    RectTransform* parent = MakeRect("parent", canvasObject, {0, 0}, {400, 200});
    RectTransform* child = MakeRect("child", parent->GetSceneObject(), {0, 0}, {10, 10});
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    // Each call settles one axis, so this one leaves the top inset and the height of 50 as they
    // were.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 80);
    const auto corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 440 + 30, 1e-3);
    EXPECT_NEAR(corners[1].y, 460 - 20, 1e-3);
    EXPECT_EQ(child->GetSize(), glm::vec2(80, 50));

    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 0});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors span the parent's full width of 400, so a width of 100 needs a size delta of 100
    // - 400 = -300.
    EXPECT_EQ(child->GetSizeDelta().x, -300);
    EXPECT_EQ(child->GetSize().x, 100);
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenAtItsScale) {
    canvas->SetScaleFactor(2.0f);
    const auto* rect = canvas->GetRectTransform();
    // The rect is measured in canvas units, 1280 / 2 by 720 / 2, while its world corners stay in
    // screen pixels.
    EXPECT_EQ(rect->GetSize(), glm::vec2(640, 360));
    EXPECT_EQ(rect->GetWorldCorners()[2], glm::vec3(1280, 720, 0));
    RectTransform* child = MakeRect("child", canvasObject, {10, 0}, {100, 100});
    // Both the offset of 10 and the half width of 50 are doubled on the screen, so the left edge
    // is at 640 - 80 = 560.
    EXPECT_NEAR(child->GetWorldCorners()[0].x, 640 + 2 * (10 - 50), 1e-3);
}

}  // namespace
