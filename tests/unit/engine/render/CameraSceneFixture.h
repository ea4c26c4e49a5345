/*
 * Builds a tiny scene whose rendered pixels a test can read back. SetUp prepares the screen and
 * the main camera; a test then adds content, for instance with Solid and AddSprite, steps the
 * engine to render a frame and checks the result through Pixel.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "unit/engine/EngineFixture.h"

// A 16 x 16 screen seen by the main camera, orthographic with half height 8
// at z = -10: one pixel per world unit, the world origin at pixel (8, 8).
class CameraSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->GetScreen().SetResolution(16, 16, false);
        cameraObject = engine->CreateSceneObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8.0f;
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        // Opaque black, so a pixel that nothing covers reads 0, 0, 0, 255.
        camera->backgroundColor = {0, 0, 0, 1};
    }

    // A sprite of one colour, `width` x `height` world units, pivot at its centre.
    static std::shared_ptr<Engine::Sprite> Solid(glm::u8vec4 rgba, int width, int height) {
        auto texture = std::make_shared<Engine::Texture2D>("solid", width, height);
        std::vector<std::uint8_t> pixels;
        // Four bytes per texel, width * height * 4 in total.
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
        texture->SetPixels32(pixels);
        // The last argument, 1 pixel per unit, makes a texel cover one world unit and so one
        // screen pixel.
        return std::make_shared<Engine::Sprite>("solid", texture, glm::vec4(0, 0, width, height),
                                                glm::vec2(0.5f), 1.0f);
    }
    // With the centred pivot of Solid, the position is the sprite's middle: a 16 x 16 sprite at
    // the origin fills the whole screen.
    Engine::SpriteRenderer* AddSprite(std::shared_ptr<Engine::Sprite> sprite, glm::vec3 position) {
        Engine::SceneObject* object = engine->CreateSceneObject("sprite");
        object->GetTransform()->SetLocalPosition(position);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return renderer;
    }
    // Reads the frame buffer as last rendered, so changes to the scene show after the next Step.
    // Here y counts up from the bottom row.
    glm::u8vec4 Pixel(int x, int y) {
        return engine->GetSystem<Engine::RenderSystem>().GetFrameBuffer().GetPixel(x, y);
    }

    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
};
