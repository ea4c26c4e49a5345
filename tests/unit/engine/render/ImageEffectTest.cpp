/*
 * Steps a small scene and reads the frame back to check image effects, render listeners, a
 * camera's set projection and texture blits. Painter sits on the camera object and Watcher on a
 * drawn object; both record what they are handed during a step, and the tests compare those
 * records with the pixels. A change to the scene shows in the pixels only after the next Step. The
 * blit test uses no scene and works on render textures directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/RenderTexture.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderObjectListener.h"
#include "unit/engine/render/CameraSceneFixture.h"

namespace Engine {
namespace {

using Rgba = glm::u8vec4;

Rgba TexelOf(const RenderTexture& texture, int x, int y) {
    // Four bytes per texel, rows stored one after another: in a 4 wide texture, (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36. Neither coordinate is range checked.
    const std::uint8_t* p =
        texture.GetColorBuffer().data() + (static_cast<size_t>(y) * texture.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Writes from the first texel onwards. The list may be shorter than the image, which leaves the
// rest as it was, but must not be longer, since nothing checks the buffer's size.
void Fill(RenderTexture& texture, const std::vector<Rgba>& texels) {
    for (size_t i = 0; i < texels.size(); ++i)
        for (int c = 0; c < 4; ++c) texture.GetColorBuffer()[i * 4 + c] = texels[i][c];
}

// Remembers the first pixel it was given and, when told to, paints the whole image one colour.
class Painter : public Component, public ImageEffect {
public:
    void OnRenderImage(const RenderTexture& source, RenderTexture& destination) override {
        // Recorded before painting, so it is the input of this effect and not its own output.
        seen.push_back(TexelOf(source, 0, 0));
        if (paint) Fill(destination, std::vector<Rgba>(destination.GetColorBuffer().size() / 4, *paint));
    }
    std::optional<Rgba> paint;
    std::vector<Rgba> seen;
};

class Watcher : public Component, public RenderObjectListener {
public:
    void OnWillRenderObject(const Camera& camera) override {
        cameras.push_back(&camera);
        // Needs a SpriteRenderer on the same object, as the result of GetComponent is used
        // unchecked.
        if (hideOnNotice) GetSceneObject()->GetComponent<SpriteRenderer>()->SetEnabled(false);
    }
    std::vector<const Camera*> cameras;
    bool hideOnNotice = false;
};

class ImageEffectTest : public CameraSceneFixture {};

TEST_F(ImageEffectTest, EffectsReworkOnlyTheirCamerasImageInComponentOrder) {
    camera->backgroundColor = {1, 0, 0, 1};
    auto* first = cameraObject->AddComponent<Painter>();
    first->paint = Rgba(0, 255, 0, 255);
    // With no paint set it leaves the destination untouched, and the step must still hand the
    // image on unchanged.
    auto* second = cameraObject->AddComponent<Painter>();  // draws nothing: passes through
    auto* off = cameraObject->AddComponent<Painter>();
    off->paint = Rgba(9, 9, 9, 255);
    off->SetEnabled(false);
    Step();
    // The first effect gets the camera's red background and the second gets the first one's green.
    // Checked after a single step, because every further step adds another entry to the lists.
    EXPECT_EQ(first->seen, std::vector<Rgba>{Rgba(255, 0, 0, 255)});
    EXPECT_EQ(second->seen, std::vector<Rgba>{Rgba(0, 255, 0, 255)});
    EXPECT_TRUE(off->seen.empty());
    EXPECT_EQ(Pixel(3, 12), Rgba(0, 255, 0, 255));

    // A camera drawn later, keeping what is there, draws over the effect's output.
    SceneObject* overlay = engine->CreateSceneObject("overlay");
    overlay->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* top = overlay->AddComponent<Camera>();
    top->orthographic = true;
    top->orthographicSize = 8;
    top->depth = 1;
    top->clearFlags = CameraClearFlags::Depth;
    // Both cameras see this sprite. The first draws it and the effect then covers it in green; the
    // second draws it again over that green.
    AddSprite(Solid({0, 0, 255, 255}, 2, 2), {0, 0, 0});
    Step();
    EXPECT_EQ(Pixel(8, 8),
              Rgba(0, 0, 255, 255));  // the effect painted over the first camera's sprite, not the second's
    EXPECT_EQ(Pixel(0, 0), Rgba(0, 255, 0, 255));
}

TEST_F(ImageEffectTest, ListenersHearOfObjectsInEachCamerasViewBeforeTheyAreDrawn) {
    auto* inView = AddSprite(Solid({255, 255, 255, 255}, 2, 2), {0, 0, 0});
    auto* watcher = inView->GetSceneObject()->AddComponent<Watcher>();
    // One pixel is one unit here, so the view reaches 8 units to each side and x = 30 lies well
    // outside it.
    auto* outside = AddSprite(Solid({255, 255, 255, 255}, 2, 2), {30, 0, 0});
    auto* unseen = outside->GetSceneObject()->AddComponent<Watcher>();
    auto* behind = AddSprite(Solid({255, 255, 255, 255}, 2, 2), {0, 0, -20});
    auto* unseenBehind = behind->GetSceneObject()->AddComponent<Watcher>();
    Step();
    EXPECT_EQ(watcher->cameras, std::vector<const Camera*>{camera});
    EXPECT_TRUE(unseen->cameras.empty());
    EXPECT_TRUE(unseenBehind->cameras.empty());
    EXPECT_EQ(Pixel(8, 8), Rgba(255, 255, 255, 255));

    // One that hides its renderer when told is not drawn.
    watcher->hideOnNotice = true;
    Step();
    // The notice still arrives in the step that hides the sprite, giving one entry for each of the
    // two steps. Disabling the renderer inside the callback takes effect in that same frame.
    EXPECT_EQ(watcher->cameras.size(), 2u);
    EXPECT_EQ(Pixel(8, 8), Rgba(0, 0, 0, 255));
}

TEST_F(ImageEffectTest, ASetProjectionDrivesDrawingAndPointsUntilReset) {
    AddSprite(Solid({255, 255, 255, 255}, 2, 2), {0, 0, 0});
    // Half the half-height: everything twice as big.
    camera->SetProjectionMatrix(glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, 0.3f, 1000.0f));
    Step();
    // Sixteen pixels now span 8 units, two per unit, so the 2 unit sprite covers pixels 6 to 9 and
    // pixel 5 stays background.
    EXPECT_EQ(Pixel(6, 8), Rgba(255, 255, 255, 255));
    EXPECT_EQ(Pixel(5, 8), Rgba(0, 0, 0, 255));
    const glm::vec3 world(1.5f, -0.5f, 2.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 8 + 1.5f * 2, 1e-4);
    // The round trip restores z = 2 as well, so the screen point has to carry the depth along with
    // x and y.
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3);

    // A blend of two projections (as a projection switch makes) still maps points both ways.
    camera->SetProjectionMatrix(0.5f * glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) +
                                0.5f * glm::ortho(-8.0f, 8.0f, -8.0f, 8.0f, 0.3f, 100.0f));
    // In the blend, w is half the distance plus one half, neither constant nor the plain distance,
    // so both directions have to go through the set matrix itself.
    const glm::vec3 blended = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(glm::distance(blended, world), 0.0f, 1e-3);

    camera->ResetProjectionMatrix();
    Step();
    EXPECT_FALSE(camera->HasCustomProjection());
    // Back at one pixel per unit the sprite covers only pixels 7 and 8.
    EXPECT_EQ(Pixel(6, 8), Rgba(0, 0, 0, 255));
    EXPECT_EQ(Pixel(7, 8), Rgba(255, 255, 255, 255));
}

TEST(GraphicsTest, BlitsResampleAndRunTheNamedImagePrograms) {
    RenderTexture wide("wide", 4, 1, 0);
    RenderTexture pair("pair", 2, 1, 0);
    Fill(pair, {Rgba(0, 0, 0, 255), Rgba(200, 100, 40, 255)});
    Graphics::Blit(pair, wide);
    EXPECT_EQ(TexelOf(wide, 0, 0), Rgba(0, 0, 0, 255));
    // Texel centres are mapped and blended linearly: target 1 falls at (1 + 0.5) * 2 / 4 - 0.5 =
    // 0.25 in the source, a quarter of the way from 0 to 200, which is 50. The outer targets fall
    // outside the centres and clamp to the end texels.
    EXPECT_EQ(TexelOf(wide, 1, 0), Rgba(50, 25, 10, 255));
    EXPECT_EQ(TexelOf(wide, 2, 0), Rgba(150, 75, 30, 255));
    EXPECT_EQ(TexelOf(wide, 3, 0), Rgba(200, 100, 40, 255));

    auto last = std::make_shared<RenderTexture>("last", 1, 1, 0);
    Fill(*last, {Rgba(100, 0, 0, 255)});
    RenderTexture now("now", 1, 1, 0);
    Fill(now, {Rgba(0, 200, 0, 255)});
    RenderTexture out("out", 1, 1, 0);
    Material fade("fade", "Hidden/CrossFade");
    fade.SetTexture("_LastTexture", last);
    struct Case {
        float duration;
        Rgba expected;
    } cases[] = {{1.0f, {100, 0, 0, 255}},
                 {0.25f, {25, 150, 0, 255}},
                 {-0.5f, {0, 200, 0, 255}},
                 {3, {100, 0, 0, 255}}};
    // The duration is the weight of the last image, clamped to 0..1. At 0.25 red is 100 * 0.25 =
    // 25 and green 200 * 0.75 = 150; -0.5 acts as 0 and 3 as 1.
    for (const Case& c : cases) {
        fade.SetFloat("_Duration", c.duration);
        Graphics::Blit(now, out, fade);
        EXPECT_EQ(TexelOf(out, 0, 0), c.expected) << c.duration;
    }

    // A shader without an image program copies.
    Graphics::Blit(now, out, Material("plain", "Unlit/Texture"));
    // The loop left red in the output, so green here can only come from the plain blit.
    EXPECT_EQ(TexelOf(out, 0, 0), Rgba(0, 200, 0, 255));
}

}  // namespace
}  // namespace Engine
