#include <gtest/gtest.h>

#include <fstream>

#include "../ScratchDir.h"
#include "UiFixture.h"
#include "engine/host/HostControlFile.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Engine::ScrollRect;

// A 200 x 200 scroll view over a 1000 x 1000 content anchored at its top
// left, with a cell image on the content under the pointer at the centre:
// the wheel reaches the view through the cell.
class ScrollWheelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* viewObject = MakeImage("view", canvasObject, {0, 0}, {200, 200});
        scroll = viewObject->AddComponent<ScrollRect>();
        content = MakeRect("content", viewObject, {0, 0}, {1000, 1000}, {0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});  // its top left on the view's
        MakeImage("cell", content->GetSceneObject(), {0, 0}, {2000, 2000});
        scroll->SetContent(content);
        scroll->scrollSensitivity = 30;
        engine->GetInput().PointerMove(At(0, 0));
        Step();
    }
    // Turns the wheel in one frame and returns how far the content moved.
    glm::vec2 Turn(std::initializer_list<glm::vec2> turns) {
        const glm::vec2 before = content->GetAnchoredPosition();
        for (glm::vec2 turn : turns) engine->GetInput().Scroll(turn);
        Step();
        return content->GetAnchoredPosition() - before;
    }

    ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollWheelTest, TheWheelMovesTheContentByItsTurnTimesTheSensitivity) {
    struct Case {
        bool horizontal, vertical;
        glm::vec2 turn;
        glm::vec2 moved;
    };
    // From the middle of the content, so no edge is near.
    const Case cases[] = {
        {true, true, {0, -1}, {0, 30}},    // down: the content goes up
        {true, true, {0, 2}, {0, -60}},    // up
        {true, true, {1, 0}, {-30, 0}},    // right: the content goes left
        {false, true, {2, 1}, {0, 60}},    // a sideways turn scrolls a vertical view (right is down)
        {true, false, {0, -1}, {-30, 0}},  // down scrolls a horizontal view right
        {false, false, {0, -1}, {0, 0}},   // neither axis
    };
    for (const Case& c : cases) {
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        content->SetAnchoredPosition({-400, 400});
        Step();
        const glm::vec2 moved = Turn({c.turn});
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3) << c.turn.x << "," << c.turn.y;
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3) << c.turn.x << "," << c.turn.y;
    }
    // Turns within one frame add up; nothing turns in the next frame.
    scroll->horizontal = scroll->vertical = true;
    EXPECT_NEAR(Turn({{0, -1}, {0, -1}, {0, -2}}).y, 120.0f, 1e-3);
    EXPECT_EQ(Turn({}), glm::vec2(0.0f));
}

TEST_F(ScrollWheelTest, TheWheelStopsAtAClampedEndAndSpringsBackFromAnElasticOne) {
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_EQ(Turn({{0, 5}}), glm::vec2(0.0f));  // already at the top
    Turn({{0, -100}});
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 800.0f);  // the bottom edge on the view's
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);

    scroll->movementType = ScrollRect::MovementType::Elastic;
    const float bottom = content->GetAnchoredPosition().y;
    const float over = Turn({{0, -3}}).y;
    EXPECT_GT(over, 0.0f);
    EXPECT_LT(over, 90.0f);  // stretched with resistance
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(content->GetAnchoredPosition().y, bottom, 0.5f);
}

// Takes the wheel before a scroll view further up could.
class WheelCatcher : public Engine::Component, public Engine::IScrollHandler {
public:
    const char* ClassName() const override { return "WheelCatcher"; }
    void OnScroll(Engine::PointerEventData& eventData) override { turns.push_back(eventData.scrollDelta); }
    std::vector<glm::vec2> turns;
};

TEST_F(ScrollWheelTest, TheNearestScrollHandlerAloneTakesTheTurn) {
    auto* catcher = content->GetSceneObject()->AddComponent<WheelCatcher>();
    EXPECT_EQ(Turn({{0, -1}, {0.5f, 0}}), glm::vec2(0.0f));
    EXPECT_EQ(catcher->turns, (std::vector<glm::vec2>{{0.5f, -1}}));
}

TEST_F(ScrollWheelTest, AControlFileScrollLineTurnsTheWheel) {
    ScratchDir scratch("wheel");
    const std::string path = scratch / "control.txt";
    Engine::HostControlFile file(path);
    std::ofstream(path) << "scroll 0 -2\nscroll 0\nscroll 1 down\n";
    const float before = content->GetAnchoredPosition().y;
    file.Poll(*engine, nullptr);
    Step();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y - before, 60.0f);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].text.find("unknown control line: scroll 0"), std::string::npos);
    EXPECT_NE(lines.back().text.find("unknown control line: scroll 1 down"), std::string::npos);
}

}  // namespace
