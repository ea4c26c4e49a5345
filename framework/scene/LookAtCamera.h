#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace TesselFramework {

// Copies the main camera's local rotation to its own every frame.
class LookAtCamera : public Engine::Component {
public:
    const char* ClassName() const override { return "LookAtCamera"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LookAtCamera>(); }

    void Start() override;
    void Update() override;

    Engine::Ref<Engine::Transform> trans;
    Engine::Ref<Engine::Transform> mainCameraTrans;
};

}  // namespace TesselFramework
