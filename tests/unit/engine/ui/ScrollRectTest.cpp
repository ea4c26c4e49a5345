/*
 * Drives a vertical scroll view with pointer input and checks where its content ends up. The
 * fixture builds the view and content, and the tests press, move and release through the base
 * fixture's helpers, each of which steps one frame, so a drag is a series of frames rather than
 * one jump. Content 1000 high in a 200 high view leaves 800 units of travel, the number that the
 * edge and position checks rest on.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Engine::ScrollRect;

// A 200 x 200 view over a 200 x 1000 content anchored at its top.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* view = MakeImage("view", canvasObject, {0, 0}, {200, 200});
        scroll = view->AddComponent<ScrollRect>();
        content = MakeRect("content", view, {0, 0}, {200, 1000}, {0, 1}, {1, 1});
        // The content's anchors stretch across the view, so its width is the view's 200 plus this
        // delta. The 200 given to MakeRect would make it 400 wide; 0 makes it match the view.
        content->SetSizeDelta({0, 1000});
        // With pivot and anchors at the top, an anchored y of 0 shows the top and a positive y is
        // the distance scrolled down.
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { positions.push_back(p); });
    }
    float ContentY() const { return content->GetAnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<glm::vec2> positions;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReportsThePosition) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);  // at the top
    Down(At(0, 0));
    Move(At(30, 20));
    Move(At(30, 120));
    // The drag starts where the threshold was passed, then follows the pointer, vertically only.
    EXPECT_FLOAT_EQ(ContentY(), 100.0f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, 0.0f);
    EXPECT_TRUE(scroll->IsDragging());
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 1.0f - 100.0f / 800.0f, 1e-5);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsDown) {
    Down(At(0, 0));
    Move(At(0, 20));
    Move(At(0, 60));
    Up(At(0, 60));
    const float released = ContentY();
    const float speed = scroll->GetVelocity().y;
    EXPECT_GT(speed, 0.0f);
    Step();
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->GetVelocity().y, speed);
    // Enough frames for the glide to end: the velocity must reach exactly zero, not just become
    // small.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_EQ(scroll->GetVelocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ElasticContentStretchesWithResistanceAndSpringsBack) {
    Down(At(0, 0));
    Move(At(0, -20));
    Move(At(0, -100));  // pulled down past the top
    EXPECT_LT(ContentY(), 0.0f);
    EXPECT_GT(ContentY(), -100.0f);
    Up(At(0, -100));
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down(At(0, 0));
    Move(At(0, -20));
    Move(At(0, -100));
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    Move(At(0, 2000));
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
    Up(At(0, 2000));
}

}  // namespace
