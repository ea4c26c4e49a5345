// Link-and-image text: links in the shown text and their clicks, inline
// images loaded through the resource manager, and the typing effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/ui/LinkImageText.h"
#include "unit/engine/ui/TestFont.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/resources/ResourceFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A label on a 1280 x 720 overlay canvas, centred, pivot at its centre.
LinkImageText* MakeLabel(Engine::Engine& engine, Engine::SceneObject* canvas,
                         const std::shared_ptr<Engine::Font>& font, glm::vec2 size) {
    Engine::SceneObject* object = engine.CreateSceneObject("Label", canvas);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto* label = object->AddComponent<LinkImageText>();
    label->SetFont(font);
    label->fontSize = 20;
    return label;
}

// Runs the label in a live scene with a script state: Lua records link targets in clicks and
// counts finished typing runs in done, and tests compare both with what the label shows.
class LinkTextTest : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        // The facade is reset through a static call, before the engine is built and again after
        // the fixture is torn down, so that nothing it holds passes from one test's engine to the
        // next.
        TesselAppFacade::ResetForNewEngine();
        UiFixture::SetUp();
        font = LoadTestFont();
        // Skipping leaves SetUp here, with label still null and no Lua functions defined; the test
        // body does not run.
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
        label = MakeLabel(*engine, canvasObject, font, {400, 100});
        RunLua(
            "clicks = {}\nfunction onLink(target) clicks[#clicks + 1] = target end\n"
            "done = 0\nfunction onDone() done = done + 1 end\n"
            "function setLabel(l) label = l end");
        state.GetFunction("setLabel").Call(label);
    }
    // Runs after a skipped SetUp too, so it must not use font or label.
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
        TesselAppFacade::ResetForNewEngine();
    }
    // Screen point of a label-local point (the label sits at the screen centre).
    static glm::vec2 Screen(glm::vec2 local) { return At(local.x, local.y); }
    void Click(glm::vec2 screen) {
        Down(screen);
        Up(screen);
    }
    // Advances one frame of the given length before each comparison, so a repeated string stands
    // for a step that showed nothing new.
    void ExpectShown(const std::vector<std::string>& steps, double speed) {
        for (const std::string& step : steps) {
            Step(speed);
            EXPECT_EQ(label->GetText(), step);
        }
    }

    std::shared_ptr<Engine::Font> font;
    LinkImageText* label = nullptr;
};

TEST_F(LinkTextTest, AnchorTagsBecomeLinksOverTheirVertices) {
    label->SetText("a<a href=x>bc</a>d<a href=https://t.cn/y?q=1>e</a>");
    EXPECT_EQ(label->GetOutputText(), "abcde");
    const auto& links = label->GetHrefInfos();
    ASSERT_EQ(links.size(), 2u);
    // A character owns four vertices, and the indices count only shown characters. In abcde, b
    // starts at 4 and c ends at 11, the end being inclusive; e has 16 to 19. The second target
    // holds an equals sign of its own and must come through whole.
    const struct {
        std::string name;
        int start, end;
    } expected[] = {{"x", 4, 11}, {"https://t.cn/y?q=1", 16, 19}};
    for (size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i].name, expected[i].name);
        EXPECT_EQ(links[i].startIndex, expected[i].start);
        EXPECT_EQ(links[i].endIndex, expected[i].end);
    }
    const auto& mesh = label->GetMesh();
    // Five characters, then an underline of at least one segment per link.
    EXPECT_GT(mesh.vertices.size(), 20u + 8u);
    ASSERT_EQ(links[0].boxes.size(), 1u);
    const Engine::Rect box = links[0].boxes[0];
    EXPECT_FLOAT_EQ(box.x, mesh.vertices[4].position.x);
    EXPECT_GT(box.width, 0.0f);
    // The first underline segment runs 3 below the box in the link's colour.
    EXPECT_FLOAT_EQ(mesh.vertices[20].position.x, box.x);
    // The five characters fill vertices 0 to 19, so the underlines begin at 20.
    EXPECT_FLOAT_EQ(mesh.vertices[20].position.y, box.y - 3.0f);
    EXPECT_EQ(mesh.vertices[20].color, mesh.vertices[4].color);
}

TEST_F(LinkTextTest, AClickOnALinkReportsItsTargetOnceToTheScript) {
    // "bbbb" wraps onto the second line of a narrow label.
    label->GetRectTransform()->SetSizeDelta({label->MeasureWidth("aaaa bb"), 100});
    // The width has room for "aaaa bb" only, so the link breaks again at its own space and stands
    // on two lines, with a box for each.
    label->SetText("aaaa <a href=far>bbbb bbbb</a> c");
    RunLua("label:AddLinkClickListener(onLink)");
    std::vector<std::string> hrefSignal;
    label->m_OnHrefClick.AddListener([&](const std::string& target) { hrefSignal.push_back(target); });
    Step();
    // Taken by value, so the boxes stay valid whatever the clicks do to the mesh. The frame before
    // lets the mesh and the boxes come up to date.
    const auto boxes = label->GetHrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);

    for (const Engine::Rect& box : boxes) Click(Screen({box.x + box.width / 2, box.y + box.height / 2}));
    // The plain text before the link.
    const auto& a = label->GetMesh().vertices;
    // Corners 0 and 2 lie across from each other, so their midpoint is the middle of the first a.
    Click(Screen((glm::vec2(a[0].position) + glm::vec2(a[2].position)) * 0.5f));
    ExpectAll({{"#clicks", "2"}, {"clicks[1]", "far"}, {"clicks[2]", "far"}});
    EXPECT_EQ(hrefSignal.size(), 2u);

    Engine::PointerEventData data(events);
    // The lookup is given just a position, so it can be asked without a click; a point outside the
    // link boxes yields an empty name.
    data.position = Screen({boxes[1].x + 1, boxes[1].y + 1});
    EXPECT_EQ(label->GetClickTextName(data), "far");
    data.position = Screen({-190, -45});
    EXPECT_EQ(label->GetClickTextName(data), "");
}

TEST_F(LinkTextTest, TypingRevealsOneCharacterOrOneTagPerStep) {
    RunLua("label:DOText('x<color=#FF0000>ab</color>y', 0.25, onDone)");
    EXPECT_EQ(label->GetText(), "");
    // Half of the 0.25 step. Both are exact in binary, so the sums of frame times carry no
    // rounding error.
    Step(0.125);
    EXPECT_EQ(label->GetText(), "");  // not yet a whole step
    // An unfinished tag pair is closed for display, so a alone already shows with its end tag. The
    // opening tag comes together with a, while the closing tag takes a step that changes nothing
    // visible, hence the repeated string before y.
    ExpectShown({"x", "x<color=#FF0000>a</color>", "x<color=#FF0000>ab</color>", "x<color=#FF0000>ab</color>",
                 "x<color=#FF0000>ab</color>y"},
                0.25);
    EXPECT_FALSE(label->isDOTextComplete);
    EXPECT_EQ(Eval("done"), "0");
    // The full text is already shown, but completion takes one more step; only then does the flag
    // turn and the callback run, once.
    Step(0.25);
    EXPECT_TRUE(label->isDOTextComplete);
    EXPECT_EQ(Eval("done"), "1");
    Step(0.25);
    EXPECT_EQ(Eval("done"), "1");
}

TEST_F(LinkTextTest, PausingStallsTypingAndCompleteFinishesIt) {
    label->DOText("abc", 0.25f, state.GetFunction("onDone"));
    Step(0.25);
    label->Pause();
    ExpectShown({"a", "a"}, 0.25);
    label->Resume();
    ExpectShown({"ab"}, 0.25);
    // false finishes the text without calling onDone, and the two later frames show that the call
    // is not merely delayed.
    label->Complete(false);
    EXPECT_EQ(label->GetText(), "abc");
    EXPECT_TRUE(label->isDOTextComplete);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(Eval("done"), "0");

    // An unclosed tag stalls with an error each step; Complete(true) ends it and reports.
    label->DOText("a<b", 0.25f, state.GetFunction("onDone"));
    ExpectShown({"a", "a", "a"}, 0.25);
    label->Complete(true);
    EXPECT_EQ(label->GetText(), "a<b");
    EXPECT_EQ(Eval("done"), "1");
}

TEST_F(LinkTextTest, ScriptsSeeTheLabelsSurface) {
    RunLua("label.resGroup = 'ui'; label.doTextSpeed = 0.25; label:UpdateText('<a href=q>z</a>')");
    EXPECT_EQ(label->resGroup, "ui");
    EXPECT_FLOAT_EQ(label->doTextSpeed, 0.25f);
    ExpectAll(
        {{"label.outputText", "z"}, {"label.text", "<a href=q>z</a>"}, {"label.isDOTextComplete", "false"}});
    EXPECT_NE(ErrorOf("label:GetClickTextName(nil)").find("pointerEvent is null"), std::string::npos);
}

// Inline images come from a real bundle through the resource manager.
class LinkImageTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        font = LoadTestFont();
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
        // The keys are the names that the quad tags ask for.
        Open({{.name = "icons", .keys = {"ui/star.png", "ui/moon.png"}}});
        Engine::SceneObject* canvas = engine->CreateSceneObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        label = MakeLabel(*engine, canvas, font, {600, 100});
        Step();  // the first frame looks up the resource manager
    }
    std::vector<Engine::Image*> Images() const { return label->GetImages(); }

    std::shared_ptr<Engine::Font> font;
    LinkImageText* label = nullptr;
};

TEST_F(LinkImageTest, AQuadReservesItsPlaceAndItsImageIsPlacedThere) {
    // The image is size high and size * width wide: 30 and 30 * 2 = 60.
    label->SetText("a<quad name=ui/star.png size=30 width=2 />b");
    Step();
    ASSERT_EQ(Images().size(), 1u);
    Engine::Image* image = Images()[0];
    ASSERT_TRUE(image->GetSprite());
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(image->GetSceneObject()->GetParent(), label->GetSceneObject());
    auto* rect = image->GetRectTransform();
    EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(60, 30));
    EXPECT_EQ(rect->GetPivot(), glm::vec2(0.5f, 0.2f));

    // The a takes vertices 0 to 3 and the reserved glyph 4 to 7. With the pivot in the middle
    // across, the image stands half its width, 60 / 2 = 30, to the right of the corner.
    const auto& vertices = label->GetMesh().vertices;
    // The reserved glyph is collapsed onto its top left corner...
    for (int k = 5; k < 8; ++k) EXPECT_EQ(vertices[k].position, vertices[4].position);
    // ...which lies a size above the baseline where the image stands.
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, vertices[4].position.x + 30.0f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, vertices[4].position.y - 30.0f);
    const int references = Count("icons");

    // Same sprite, new size: not reloaded, the size stays.
    label->SetText("a<quad name=ui/star.png size=50 width=1 />b");
    EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(60, 30));
    EXPECT_EQ(Count("icons"), references);

    // Two quads: the image is reused and a second made; none: both disabled, kept.
    label->SetText("<quad name=ui/star.png size=30 width=2 /><quad name=ui/moon.png size=20 width=1 />");
    ASSERT_EQ(Images().size(), 2u);
    EXPECT_EQ(Images()[0], image);
    EXPECT_EQ(Images()[1]->GetRectTransform()->GetSizeDelta(), glm::vec2(20, 20));
    label->SetText("plain");
    ASSERT_EQ(Images().size(), 2u);
    EXPECT_FALSE(Images()[0]->IsEnabled());
    EXPECT_FALSE(Images()[1]->IsEnabled());
}

TEST_F(LinkImageTest, AnUnknownSpriteLeavesTheImageEmptyButPlaced) {
    ClearLines();
    label->SetText("a<quad name=ui/none.png size=30 width=1 />");
    // GetMesh builds the mesh on demand, and the image is created and placed along with it, so no
    // Step is needed.
    const auto& vertices = label->GetMesh().vertices;
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_FALSE(Images()[0]->GetSprite());
    EXPECT_TRUE(Images()[0]->IsEnabled());
    EXPECT_FLOAT_EQ(Images()[0]->GetRectTransform()->GetAnchoredPosition().x, vertices[4].position.x + 15.0f);
    auto mentions = [this] {
        int count = 0;
        for (const Line& line : Lines()) count += line.text.find("ui/none.png") != std::string::npos;
        return count;
    };
    const int reported = mentions();
    EXPECT_GT(reported, 0);
    // Rebuilding does not ask for the failed name again.
    label->color = {1, 0, 0, 1};
    // Marks the mesh stale, so the next GetMesh has to build it again and meets the quad once
    // more.
    label->SetVerticesDirty();
    label->GetMesh();
    EXPECT_EQ(mentions(), reported);
}

}  // namespace
}  // namespace TesselFramework
