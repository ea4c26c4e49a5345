/*
 * Walks an object along the world axes from the "Horizontal" and "Vertical" inputs and tells the
 * animator whether it is running. The object is first turned towards the input and then moved
 * along its new forward, so it travels the way it faces.
 */
#include "framework/scene/PlayerMove.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

std::unique_ptr<Engine::Component> PlayerMove::Clone() const {
    auto copy = std::make_unique<PlayerMove>();
    copy->speed = speed;
    copy->m_copies.Add(*this, anim, copy->anim);
    return copy;
}

void PlayerMove::Awake() {
    m_copies.Resolve(*this);
}

void PlayerMove::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::Animator>("anim", [this](Engine::Animator* target) { anim = target; });
    speed = fields.Get("speed", speed);
}

void PlayerMove::Start() {
    if (!anim) anim = GetSceneObject()->GetComponentInChildren<Engine::Animator>();
}

void PlayerMove::Update() {
    const Engine::Input& input = GetEngine().GetInput();
    const float h = input.GetAxis("Horizontal");
    const float v = input.GetAxis("Vertical");
    // Input strength affects direction only, so a diagonal is no faster than a straight run. With
    // speed 4 and a frame of 0.02 seconds, the step is 0.08 units either way.
    const bool running = h != 0.0f || v != 0.0f;
    if (running) {
        Engine::Transform& own = *GetTransform();
        Orientation::LookAt(own, own.GetPosition() + glm::vec3(h, 0.0f, v));
        const float step = speed * static_cast<float>(GetEngine().GetTime().deltaTime);
        own.SetPosition(own.GetPosition() + Orientation::Forward(own) * step);
    }
    if (Engine::Animator* a = anim.Get()) a->SetBool("Run", running);
}

}  // namespace TesselFramework
