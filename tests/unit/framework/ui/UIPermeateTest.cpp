// A click on an overlay reaches the script, which may press the button beneath.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "framework/ui/UIPermeate.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

class UIPermeateTest : public UiFixture, protected ScriptProbe {
protected:
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
};

TEST_F(UIPermeateTest, TheOverlaysClickPressesOneButtonBeneathIt) {
    int lowerClicks = 0, upperClicks = 0;
    Engine::SceneObject* lower = MakeImage("Lower", canvasObject, {0, 0}, {300, 300});
    lower->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++lowerClicks; });
    Engine::SceneObject* upper = MakeImage("Upper", canvasObject, {0, 0}, {200, 200});
    upper->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++upperClicks; });
    Engine::SceneObject* overlay = MakeImage("Overlay", canvasObject, {0, 0}, {400, 400});
    overlay->AddComponent<UIPermeate>();
    RunLua(R"(
        overlay = Engine.SceneObject.Find('Overlay'):GetComponent('UIPermeate')
        overlay:PressEvent()  -- nothing before a pointer up
        overlay:SetClickCallBack(function(position)
            seen = position
            overlay:PressEvent()
        end))");
    Down(At(10, 20));
    Up(At(10, 20));
    EXPECT_EQ(Eval("seen"), "(650.0, 380.0)");
    // Only the front-most button under the overlay, and not through the overlay's own click.
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
}

}  // namespace
}  // namespace TesselFramework
