/*
 * Checks a scroll bar on its own and coupled to a scroll view, where either one moves the other.
 * Dragging or paging the bar sets its value, which moves the content; dragging the content moves
 * the bar without raising the bar's value event. Value 1 is the top and 0 the bottom, so the
 * content's y is its travel times (1 - value). The view updates the bar's size, visibility and
 * followed position during a frame, so the tests call Step before reading them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/assets/TemplateObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace {

using Engine::Scrollbar;
using Engine::ScrollRect;
using Visibility = ScrollRect::ScrollbarVisibility;

// A 200 x 200 scroll view at the canvas centre with a viewport filling it
// and a 200-wide content anchored at the viewport's top, 1000 high; a
// vertical bar 20 wide on the view's right edge (inside it) with a handle.
class ScrollbarTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* viewObject = MakeImage("view", canvasObject, {0, 0}, {200, 200});
        view = viewObject->GetComponent<Engine::RectTransform>();
        scroll = viewObject->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Zero size with anchors at the corners makes the viewport as large as the view. With the
        // pivot at its top left, a narrower viewport loses width on the right and its left edge
        // stays put.
        viewport = MakeRect("viewport", viewObject, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        viewport->SetPivot({0, 1});
        content = MakeRect("content", viewport->GetSceneObject(), {0, 0}, {0, 1000}, {0, 1}, {1, 1});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        // Both x anchors lie on the view's right edge and the y anchors span its height, so the
        // size means 20 wide and 0 more than the view's height. The right-hand pivot keeps the bar
        // inside the view.
        Engine::RectTransform* barRect = MakeRect("bar", viewObject, {0, 0}, {20, 0}, {1, 0}, {1, 1});
        barRect->SetPivot({1, 0.5f});
        barRect->GetSceneObject()->AddComponent<Engine::Image>();
        bar = barRect->GetSceneObject()->AddComponent<Scrollbar>();
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        handle = MakeRect("handle", barRect->GetSceneObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        handle->GetSceneObject()->AddComponent<Engine::Image>();
        bar->SetHandleRect(handle);
        bar->onValueChanged.AddListener([this](float v) { barValues.push_back(v); });
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        scroll->SetVerticalScrollbar(bar);
        // One frame lets the view work out the bar's size and value before a test reads them.
        Step();
    }
    float ContentY() const { return content->GetAnchoredPosition().y; }
    // The bar runs from y -100 to 100 on screen around the centre, at x 90.
    static glm::vec2 OnBar(float y) { return At(90, y); }

    Engine::RectTransform* view = nullptr;
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* handle = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<float> barValues;
};

TEST_F(ScrollbarTest, TheBarAndTheContentMoveEachOther) {
    // The handle shows the view's share of the content, at the top.
    EXPECT_NEAR(bar->GetSize(), 0.2f, 1e-5);
    EXPECT_NEAR(bar->GetValue(), 1.0f, 1e-5);
    // The handle's low anchor is value * (1 - size) = 1 * 0.8, and its high anchor is that plus
    // the size, 1.
    EXPECT_NEAR(handle->GetAnchorMin().y, 0.8f, 1e-5);
    EXPECT_NEAR(handle->GetAnchorMax().y, 1.0f, 1e-5);

    // Grabbed 10 above its centre (80) and dragged down 80: half way down the free 160.
    Down(OnBar(90));
    // The grab point keeps its distance of 10 from the handle's centre. With the pointer at 10 the
    // centre is at 0, which is 80 of the free 160 below the top, so the value is 0.5 and the
    // content stands at 0.5 * 800 = 400.
    Move(OnBar(50));
    Move(OnBar(10));
    Up(OnBar(10));
    EXPECT_NEAR(bar->GetValue(), 0.5f, 1e-4);
    EXPECT_NEAR(ContentY(), 400.0f, 0.05f);

    // Dragging the content moves the bar, which does not report the follow.
    scroll->inertia = false;
    // Values from the bar drag above are dropped, so that a report caused by the content drag
    // below would show. With inertia off, the content stays where it is released.
    barValues.clear();
    Down(At(0, 0));
    Move(At(0, 20));
    Move(At(0, 100));
    Up(At(0, 100));
    EXPECT_NEAR(ContentY(), 480.0f, 0.05f);
    EXPECT_NEAR(bar->GetValue(), 1.0f - 480.0f / 800.0f, 1e-4);
    EXPECT_TRUE(barValues.empty());

    // A press on the track below the handle pages down by the handle's size.
    const float before = bar->GetValue();
    // At value 0.4 the handle spans 0.32 to 0.52 of the bar, offsets -36 to 4 on screen, so -95 is
    // on the bare track. The page takes the value to 0.2 and the content to 640.
    Down(OnBar(-95));
    Up(OnBar(-95));
    EXPECT_NEAR(bar->GetValue(), before - 0.2f, 1e-4);
    EXPECT_NEAR(ContentY(), 800.0f * (1.0f - bar->GetValue()), 0.05f);

    // Scripts setting the view's position move the bar at the late pass.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step();
    EXPECT_NEAR(bar->GetValue(), 0.0f, 1e-5);
    EXPECT_NEAR(handle->GetAnchorMin().y, 0.0f, 1e-5);
}

TEST_F(ScrollbarTest, ValuesClampSnapToStepsAndFollowTheDirection) {
    // Detached from the view, the bar keeps the size and values given here; otherwise the view
    // would set them from its content.
    scroll->SetVerticalScrollbar(nullptr);
    bar->SetSize(0.25f);
    struct Case {
        Scrollbar::Direction direction;
        int steps;
        float set;
        float value;
        float handleLow;  // along the bar's axis
    };
    // The handle's low end is value * 0.75, or (1 - value) * 0.75 for the two reversed directions:
    // 0.3 gives 0.225 bottom to top, but 0.7 * 0.75 = 0.525 top to bottom. Five steps put stops at
    // 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25. Values outside 0 to 1 are clamped.
    const Case cases[] = {
        {Scrollbar::Direction::BottomToTop, 0, 0.3f, 0.3f, 0.225f},
        {Scrollbar::Direction::TopToBottom, 0, 0.3f, 0.3f, 0.525f},
        {Scrollbar::Direction::BottomToTop, 5, 0.3f, 0.25f, 0.1875f},
        {Scrollbar::Direction::BottomToTop, 0, 7.0f, 1.0f, 0.75f},
        {Scrollbar::Direction::LeftToRight, 0, -1.0f, 0.0f, 0.0f},
        {Scrollbar::Direction::RightToLeft, 0, 0.0f, 0.0f, 0.75f},
    };
    for (const Case& c : cases) {
        bar->SetDirection(c.direction);
        bar->SetNumberOfSteps(c.steps);
        bar->SetValue(c.set);
        const int axis = bar->Axis();
        EXPECT_NEAR(bar->GetValue(), c.value, 1e-5) << c.set;
        EXPECT_NEAR(handle->GetAnchorMin()[axis], c.handleLow, 1e-5) << c.set;
        EXPECT_NEAR(handle->GetAnchorMax()[axis] - handle->GetAnchorMin()[axis], 0.25f, 1e-5);
    }
}

// A scroll view read from a template, and a copy of it, each drive their
// own bar: the fields reach the bar, the handle and the visibility.
TEST_F(ScrollbarTest, ScrollViewsFromTemplatesAndCopiesDriveTheirOwnBars) {
    using nlohmann::json;
    // Paths start from the object that holds the component: the bar names just Handle, while the
    // view names Viewport/Content.
    const auto ref = [](const char* path) { return json{{"object", path}}; };
    const auto rect = [](json extra) {
        json r = {{"class", "RectTransform"}};
        r.update(extra);
        return r;
    };
    const auto node = [](const char* name, json components, json children = json::array()) {
        return json{{"name", name}, {"components", components}, {"children", children}};
    };
    const json stretch = {{"anchorMin", {0, 0, 0}}, {"anchorMax", {1, 1, 0}}, {"sizeDelta", {0, 0, 0}}};
    const json content = node("Content", {rect({{"anchorMin", {0, 1, 0}},
                                                {"anchorMax", {1, 1, 0}},
                                                {"pivot", {0.5, 1, 0}},
                                                {"sizeDelta", {0, 400, 0}},
                                                {"anchoredPosition", {0, 0, 0}}})});
    const json handle = node("Handle", {rect(stretch), {{"class", "Image"}}});
    const json barNode = node(
        "Bar",
        {rect({{"anchorMin", {1, 0, 0}},
               {"anchorMax", {1, 1, 0}},
               {"pivot", {1, 0.5, 0}},
               {"sizeDelta", {30, 0, 0}}}),
         {{"class", "Image"}},
         {{"class", "Scrollbar"}, {"direction", 2}, {"numberOfSteps", 3}, {"handleRect", ref("Handle")}}},
        {handle});
    const json settings = {{"class", "ScrollRect"},
                           {"horizontal", false},
                           {"content", ref("Viewport/Content")},
                           {"viewport", ref("Viewport")},
                           {"verticalScrollbar", ref("Bar")},
                           {"verticalScrollbarVisibility", 2},
                           {"verticalScrollbarSpacing", 10},
                           {"scrollSensitivity", 25}};
    const json tree = node("Scroll", {rect({{"sizeDelta", {200, 200, 0}}}), {{"class", "Image"}}, settings},
                           {node("Viewport", {rect(stretch)}, {content}), barNode});
    // Takes the fixture's own view out of play, leaving the two views built below.
    scroll->GetSceneObject()->SetActive(false);
    Engine::SceneObject* first =
        Engine::TemplateObject::FromJson("scroll", tree)->Instantiate(*engine, canvasObject);
    Engine::SceneObject* second = Engine::ObjectCloner::Instantiate(*first, canvasObject);
    second->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({400, 0});
    Step();
    EXPECT_TRUE(lines.empty());
    for (Engine::SceneObject* copy : {first, second}) {
        auto* view = copy->GetComponent<ScrollRect>();
        Engine::SceneObject* barObject = copy->FindChild("Bar");
        auto* copyBar = barObject->GetComponent<Scrollbar>();
        ASSERT_EQ(view->GetVerticalScrollbar(), copyBar);
        ASSERT_TRUE(copyBar->GetHandleRect());
        // A reference still pointing into the first view would fail here for the copy.
        EXPECT_EQ(copyBar->GetHandleRect()->GetSceneObject()->GetParent(), barObject);
        EXPECT_FLOAT_EQ(view->scrollSensitivity, 25.0f);
        EXPECT_TRUE(barObject->IsActiveSelf());
        EXPECT_FLOAT_EQ(view->GetViewport()->GetSize().x, 160.0f);  // 200 less the bar and its spacing
        EXPECT_NEAR(copyBar->GetSize(), 0.5f, 1e-5);
        copyBar->SetValue(0.3f);  // snaps to the middle of three stops
        // Three stops are 0, 0.5 and 1, and 0.3 is nearest to 0.5. The content has 400 - 200 = 200
        // of travel, half of which is 100.
        EXPECT_NEAR(view->GetContent()->GetAnchoredPosition().y, 100.0f, 1e-3);
    }
}

struct VisibilityCase {
    const char* name;
    Visibility mode;
    // Per content height 100, 1000, 100 in turn: bar shown, viewport width.
    bool shown[3];
    float width[3];
};

class ScrollbarVisibilityTest : public ScrollbarTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(ScrollbarVisibilityTest, BarsHideWhenTheContentFits) {
    const VisibilityCase& c = GetParam();
    scroll->verticalScrollbarVisibility = c.mode;
    scroll->verticalScrollbarSpacing = 5;
    // Going back to 100 after 1000 checks that a shown bar hides again and that the viewport
    // regains its width. In the expanding mode the width is 200 - 20 - 5 = 175 while the bar
    // shows.
    const float heights[3] = {100, 1000, 100};
    for (int i = 0; i < 3; ++i) {
        content->SetSizeDelta({0, heights[i]});
        Step();
        SCOPED_TRACE(heights[i]);
        EXPECT_EQ(bar->GetSceneObject()->IsActiveSelf(), c.shown[i]);
        EXPECT_FLOAT_EQ(viewport->GetSize().x, c.width[i]);
        EXPECT_FLOAT_EQ(viewport->GetSize().y, 200.0f);
        // The content follows the viewport's width and stays at its top left.
        EXPECT_FLOAT_EQ(content->GetSize().x, c.width[i]);
        // 540 is the view's left edge on screen: the centre at 640 less half of 200.
        EXPECT_NEAR(content->GetWorldCorners()[1].x, 540.0f, 1e-3);
    }
}

// The name of a case becomes the suffix of its test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScrollbarVisibilityTest,
    ::testing::Values(VisibilityCase{"permanent", Visibility::Permanent, {true, true, true}, {200, 200, 200}},
                      VisibilityCase{"autoHide", Visibility::AutoHide, {false, true, false}, {200, 200, 200}},
                      VisibilityCase{"expand",
                                     Visibility::AutoHideAndExpandViewport,
                                     {false, true, false},
                                     {200, 175, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
