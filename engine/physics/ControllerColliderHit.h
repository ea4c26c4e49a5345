#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace Engine {

class Collider;
class CharacterController;

// A collider a character controller ran into during Move: where, the
// surface normal there (pointing towards the controller), the direction of
// that Move call's motion and how far the controller had moved in the call
// when it met the collider.
struct ControllerColliderHit {
    Ref<Collider> collider;
    Ref<CharacterController> controller;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

}  // namespace Engine
