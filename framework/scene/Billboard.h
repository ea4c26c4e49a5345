#pragma once
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderObjectListener.h"

namespace TesselFramework {

// Turns its object to face the way the main camera faces, each time the
// object is about to be drawn, while that camera is enabled.
class Billboard : public Engine::Component, public Engine::RenderObjectListener {
public:
    const char* ClassName() const override { return "Billboard"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Billboard>(); }

    void Awake() override;
    void OnWillRenderObject(const Engine::Camera& camera) override;

    Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace TesselFramework
