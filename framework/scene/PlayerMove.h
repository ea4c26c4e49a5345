#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Walks the object at `speed` units per second in the direction of the
// "Horizontal" (x) and "Vertical" (z) input axes, facing it; animator bool
// "Run" tells whether it moves. Template fields: "speed", "anim".
class PlayerMove : public Engine::Component {
public:
    const char* ClassName() const override { return "PlayerMove"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    float speed = 8.0f;
    Engine::Ref<Engine::Animator> anim;  // the object's or a child's when not set

protected:
    void Start() override;
    void Update() override;

private:
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
