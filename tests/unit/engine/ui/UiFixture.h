#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// An engine with an overlay canvas covering the 1280 x 720 screen, a
// raycaster and an event system; pointer helpers feed input and step a frame.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvasObject = engine->CreateSceneObject("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        events = engine->CreateSceneObject("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    // A rect under `parent` with fixed anchors at the parent's centre, or the given anchors.
    Engine::RectTransform* MakeRect(const std::string& name, Engine::SceneObject* parent, glm::vec2 position,
                                    glm::vec2 size, glm::vec2 anchorMin = {0.5f, 0.5f},
                                    glm::vec2 anchorMax = {0.5f, 0.5f}) {
        Engine::SceneObject* object = engine->CreateSceneObject(name, parent);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    // A hit-testable image rect.
    Engine::SceneObject* MakeImage(const std::string& name, Engine::SceneObject* parent, glm::vec2 position,
                                   glm::vec2 size) {
        Engine::RectTransform* rect = MakeRect(name, parent, position, size);
        rect->GetSceneObject()->AddComponent<Engine::Image>();
        return rect->GetSceneObject();
    }
    // Screen position of a canvas-centred offset (the canvas centre is 640, 360).
    static glm::vec2 At(float x, float y) { return {640.0f + x, 360.0f + y}; }

    void Down(glm::vec2 p) {
        engine->GetInput().PointerDown(p);
        Step();
    }
    void Move(glm::vec2 p) {
        engine->GetInput().PointerMove(p);
        Step();
    }
    void Up(glm::vec2 p) {
        engine->GetInput().PointerUp(p);
        Step();
    }

    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem* events = nullptr;
};
