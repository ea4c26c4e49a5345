#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

// A 200 x 100 screen seen by an orthographic camera of half height 5 at
// z = -10: ten pixels per world unit, the world origin at pixel (100, 50).
class RenderSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->GetScreen().SetResolution(200, 100, false);
        SceneObject* object = engine->CreateSceneObject("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
    }

    // A sprite of one colour, `texels` wide and high at 20 texels per unit.
    static std::shared_ptr<Sprite> Solid(glm::u8vec4 rgba, int texels = 20) {
        auto texture = std::make_shared<Texture2D>("solid", texels, texels);
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < texels * texels; ++i)
            pixels.insert(pixels.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
        texture->SetPixels32(pixels);
        return std::make_shared<Sprite>("solid", texture, glm::vec4(0, 0, texels, texels), glm::vec2(0.5f),
                                        20.0f);
    }
    SpriteRenderer* AddSprite(std::shared_ptr<Sprite> sprite, glm::vec3 position, int order = 0) {
        SceneObject* object = engine->CreateSceneObject("sprite");
        object->GetTransform()->SetLocalPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        renderer->sortingOrder = order;
        return renderer;
    }
    glm::u8vec4 Pixel(int x, int y) {
        return engine->GetSystem<RenderSystem>().GetFrameBuffer().GetPixel(x, y);
    }

    Camera* camera = nullptr;
};

using Rgba = glm::u8vec4;

TEST_F(RenderSystemTest, SpritesCoverTheirPixelsBlendedAndInSortingOrder) {
    // A 1 x 1 unit red square at the origin covers pixels 95..104 x 45..54.
    AddSprite(Solid({255, 0, 0, 255}), {0, 0, 0});
    // A half-transparent green one over its right half (higher order).
    AddSprite(Solid({0, 255, 0, 128}), {0.5f, 0, 0}, 1);
    // A white one under both (lower order), farther left.
    AddSprite(Solid({255, 255, 255, 255}), {-0.5f, 0, 0}, -1);
    Step();
    const struct {
        int x, y;
        Rgba expected;
    } cases[] = {
        {0, 0, {0, 0, 255, 255}},                                       // background
        {94, 50, {255, 255, 255, 255}},                                 // white only
        {90, 45, {255, 255, 255, 255}},                                 // white's left edge column (90)
        {89, 50, {0, 0, 255, 255}},                                     // left of white
        {95, 50, {255, 0, 0, 255}},                                     // red over white
        {95, 44, {0, 0, 255, 255}},                                     // below everything
        {95, 54, {255, 0, 0, 255}},                                     // red's top row
        {95, 55, {0, 0, 255, 255}},     {100, 50, {127, 128, 0, 255}},  // green (alpha 128) over red
        {105, 50, {0, 128, 127, 255}},                                  // green over the background
        {110, 50, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(RenderSystemTest, TintFlipCullingAndDisabledRenderers) {
    // Left half red, right half green; flipped, the green comes first.
    auto texture = std::make_shared<Texture2D>("halves", 2, 1);
    texture->SetPixels32({255, 0, 0, 255, 0, 255, 0, 255});
    auto sprite = std::make_shared<Sprite>("halves", texture, glm::vec4(0, 0, 2, 1), glm::vec2(0.5f), 2.0f);
    SpriteRenderer* flipped = AddSprite(sprite, {0, 0, 0});
    flipped->flipX = true;
    flipped->color = {1, 1, 1, 1};
    SpriteRenderer* tinted = AddSprite(sprite, {0, 2, 0});
    tinted->color = {0.5f, 1, 1, 1};
    SpriteRenderer* hidden = AddSprite(Solid({255, 255, 255, 255}), {0, -2, 0});
    hidden->SetEnabled(false);
    SpriteRenderer* culled = AddSprite(Solid({255, 255, 255, 255}), {5, 0, 0});
    culled->GetSceneObject()->SetLayer(8);
    camera->cullingMask = ~(1 << 8);
    Step();
    EXPECT_EQ(Pixel(97, 50), Rgba(0, 255, 0, 255));
    EXPECT_EQ(Pixel(102, 50), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(97, 70), Rgba(128, 0, 0, 255));
    EXPECT_EQ(Pixel(100, 30), Rgba(0, 0, 255, 255));
    EXPECT_EQ(Pixel(150, 50), Rgba(0, 0, 255, 255));
}

TEST_F(RenderSystemTest, PerspectiveCamerasProjectTheQuad) {
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;  // at distance 10 the view is 20 units high: 5 pixels per unit
    AddSprite(Solid({255, 0, 0, 255}, 40), {0, 0, 0});   // 2 x 2 units: 10 x 10 pixels
    AddSprite(Solid({0, 255, 0, 255}, 40), {0, 0, 10});  // the same, twice as far: 5 x 5 pixels
    Step();
    EXPECT_EQ(Pixel(95, 45), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(104, 54), Rgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(105, 50), Rgba(0, 0, 255, 255));
    EXPECT_EQ(Pixel(94, 50), Rgba(0, 0, 255, 255));
    // Same order, the nearer draws last: the far green square is hidden.
    EXPECT_EQ(Pixel(100, 50), Rgba(255, 0, 0, 255));
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndReadPixelsCopiesTheFrame) {
    SceneObject* overlay = engine->CreateSceneObject("Overlay");
    overlay->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* second = overlay->AddComponent<Camera>();
    second->orthographic = true;
    second->depth = 1;
    second->clearFlags = CameraClearFlags::Depth;  // keeps what the first drew
    second->cullingMask = 1 << 5;
    AddSprite(Solid({255, 0, 0, 255}), {0, 0, 0});
    AddSprite(Solid({0, 255, 0, 255}), {0.5f, 0, 0}, -5)->GetSceneObject()->SetLayer(5);
    Step();
    // The first camera draws green under red; the second draws green again, on top.
    EXPECT_EQ(Pixel(104, 50), Rgba(0, 255, 0, 255));
    EXPECT_EQ(Pixel(97, 50), Rgba(255, 0, 0, 255));

    // Rows count from the bottom on both sides: screen (95, 45) lands at texture (1, 1).
    Texture2D texture("copy", 4, 4, TextureFormat::RGB24, false);
    texture.ReadPixels({94, 44, 3, 3}, 0, 0);
    EXPECT_EQ(texture.GetPixel(1, 4 - 1 - 1), Rgba(255, 0, 0, 255));
    EXPECT_EQ(texture.GetPixel(0, 3), Rgba(0, 0, 255, 255));
    EXPECT_EQ(texture.GetPixel(3, 0), Rgba(0, 0, 0, 255));  // untouched and opaque
    EXPECT_THROW(texture.ReadPixels({198, 0, 3, 3}, 0, 0), ArgumentError);
    EXPECT_THROW(texture.ReadPixels({0, 0, 3, 3}, 2, 2), ArgumentError);
}

}  // namespace
}  // namespace Engine
