#pragma once
#include "engine/core/SceneObject.h"
#include "framework/core/TesselAppFacade.h"
#include "unit/engine/EngineFixture.h"

// A fresh engine with a "GameManager" object and a fresh facade registry.
class FrameworkFixture : public EngineFixture {
protected:
    void SetUp() override {
        TesselFramework::TesselAppFacade::ResetForNewEngine();
        EngineFixture::SetUp();
        gameManager = engine->CreateSceneObject("GameManager");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        TesselFramework::TesselAppFacade::ResetForNewEngine();
    }
    Engine::SceneObject* gameManager = nullptr;
};
