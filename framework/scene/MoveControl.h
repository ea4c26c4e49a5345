#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class ComponentFields;
class Joystick;
}  // namespace Engine

namespace TesselFramework {

// Third-person control of `hTransform` (this object when not set): the
// joystick's OnMove walks it relative to the camera rig's yaw, gravity and
// Jump (the "space" key) move it up and down through its character
// controller, and dragging the pointer turns the rig's child "focus" (yaw,
// and pitch within -20..1.3 degrees). The body faces where it walks while
// the children "focus" and "lookat" keep their world rotation. Animator
// float "RunValue" is 1 while walking, bool "OnAir" while not grounded.
// Starting hides the scene object named "MainCamera" (the rig has its own).
// Template fields: "speed", "rotateSpeed", "hTransform", "animator".
class MoveControl : public Engine::Component {
public:
    const char* ClassName() const override { return "MoveControl"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    // Wires the joystick's move events to this controller.
    void Connect(Engine::Joystick& joystick);

    void OnMoveStart() {}
    void OnMove(const glm::vec2& vect);
    void OnMoveEnd();
    void Jump();

    Engine::Ref<Engine::Transform> hTransform;
    float speed = 1.0f;
    Engine::Ref<Engine::CharacterController> cc;
    glm::vec3 moveDir{0.0f};
    Engine::Ref<Engine::Animator> animator;  // hTransform's or its child's when not set
    Engine::Ref<Engine::Transform> focus_transform;
    Engine::Ref<Engine::Transform> look_transform;
    glm::vec2 lastMousePosition{0.0f};
    float rotateSpeed = 3.0f;

    static constexpr float kJumpSpeed = 7.35f;
    static constexpr float kGravity = 9.8f * 1.8f;

protected:
    void Start() override;
    void Update() override;

private:
    void Walk(float deltaTime);
    void Drag(float deltaTime);
    bool IsGrounded() const;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
