// The small widget effects: texture frames, sorting order, localisation
// keys, non-breaking spaces and the safe area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/script/LuaHelper.h"
#include "framework/ui/NonBreakingSpaceTextComponent.h"
#include "framework/ui/SafeAreaPanel.h"
#include "framework/ui/TextLocation.h"
#include "framework/ui/TextureAnimation.h"
#include "framework/ui/UISortingOrder.h"
#include "unit/engine/EngineFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

class WidgetEffectsTest : public EngineFixture, protected ScriptProbe {
protected:
    void TearDown() override {
        // The action is a static that outlives the test, so the script function held in it is
        // released before the state it belongs to is disposed.
        LuaHelper::autoTextLocationAction.Release();
        state.Dispose();
        EngineFixture::TearDown();
    }
};

TEST_F(WidgetEffectsTest, TextureFramesPlayOnTheRenderersMaterialAndStopAtTheEnd) {
    Engine::SceneObject* quad = engine->CreateSceneObject("Quad");
    auto* renderer = quad->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>("m", "Unlit");
    // The test keeps its own pointer to this material, so it can check at the end that the
    // animation never wrote a texture into it.
    renderer->SetSharedMaterials({material});
    std::vector<std::shared_ptr<Engine::Texture2D>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(std::make_shared<Engine::Texture2D>("f" + std::to_string(i), 1, 1));
    auto* animation = quad->AddComponent<TextureAnimation>();
    animation->TextureFrames = frames;
    animation->FPS = 10;
    animation->AutoPlay = true;
    std::vector<std::shared_ptr<Engine::Asset>> shown;
    for (int i = 0; i < 8; ++i) {
        // At 10 FPS a frame lasts 0.1 s, so one step of 0.11 s is enough to move on by one frame.
        // Eight steps run well past the end of the three frames, which shows that playback neither
        // wraps nor leaves the last one.
        Step(0.11);
        shown.push_back(renderer->GetSharedMaterial()->GetTexture("_MainTex"));
    }
    // Playing starts on the first frame, which already steps once at this
    // rate; then frame 2, and the last one stays.
    EXPECT_EQ(shown[0], frames[1]);
    EXPECT_EQ(shown[1], frames[2]);
    EXPECT_EQ(shown.back(), frames[2]);
    EXPECT_FALSE(animation->IsPlaying);
    EXPECT_EQ(material->GetTexture("_MainTex"), nullptr) << "the renderer animates its own copy";
}

TEST_F(WidgetEffectsTest, SortingOrderIsSetOnTheFirstFrame) {
    Engine::SceneObject* effect = engine->CreateSceneObject("Effect");
    auto* renderer = effect->AddComponent<Engine::MeshRenderer>();
    effect->AddComponent<UISortingOrder>();
    // Adding the component changes nothing yet. The 21 comes from the component itself, since the
    // test sets no order, and it shows only after a frame has run.
    EXPECT_EQ(renderer->sortingOrder, 0);
    Step();
    EXPECT_EQ(renderer->sortingOrder, 21);
}

TEST_F(WidgetEffectsTest, LocalisationKeysGoToTheScriptsFunction) {
    RunLua(R"(
        keys = {}
        TesselFramework.LuaHelper.SetAutoLocationTextAction(function(label, key)
            keys[#keys + 1] = key .. '@' .. label.sceneObject.name
        end))");
    // The second label differs only in its empty key. Had it reached the script, the joined list
    // below would hold a second entry, "@Label-".
    for (const char* key : {"title", ""}) {
        Engine::SceneObject* object = engine->CreateSceneObject(std::string("Label-") + key);
        object->AddComponent<Engine::Text>();
        // The key is assigned after AddComponent has returned, so the component can't use it while
        // it is being added. The calls are expected by the end of the step below.
        object->AddComponent<TextLocation>()->textKey = key;
    }
    Step();
    EXPECT_EQ(Eval("table.concat(keys, ',')"), "title@Label-title");  // an empty key calls nothing
}

TEST_F(WidgetEffectsTest, SpacesBecomeNonBreaking) {
    Engine::SceneObject* object = engine->CreateSceneObject("Label");
    auto* text = object->AddComponent<Engine::Text>();
    text->SetText("a b c");
    object->AddComponent<NonBreakingSpaceTextComponent>();
    Step();
    EXPECT_EQ(text->GetText(), "a\u00A0b\u00A0c");
    // The component has already run once here, so this checks that text set later is converted
    // too, not just the text found at the start.
    text->SetText("later text");
    Step();
    EXPECT_EQ(text->GetText(), "later\u00A0text");
}

TEST_F(WidgetEffectsTest, TheSafeAreaStretchesThePanelOverItsParent) {
    Engine::SceneObject* panel = engine->CreateSceneObject("Panel");
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    // The anchors begin well away from the corners, so the 0 and 1 expected below can only come
    // from the panel component.
    rect->SetAnchorMin({0.3f, 0.3f});
    rect->SetAnchorMax({0.4f, 0.4f});
    panel->AddComponent<SafeAreaPanel>();
    // No frame is stepped before this check: the anchors must already be stretched when
    // AddComponent returns.
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace TesselFramework
