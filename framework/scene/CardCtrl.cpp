/*
 * Switches a card's front child on or off by its local z turn, checked in Update; Start looks up
 * the children, and Show acts only when the side changes.
 */
#include "framework/scene/CardCtrl.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "framework/scene/Orientation.h"

namespace TesselFramework {

namespace {

Engine::Transform* ChildAt(const Engine::SceneObject& object, size_t index) {
    const auto& children = object.GetChildren();
    return index < children.size() ? children[index]->GetTransform() : nullptr;
}

}  // namespace

void CardCtrl::Start() {
    Back = ChildAt(*GetSceneObject(), 0);
    Forward = ChildAt(*GetSceneObject(), 1);
    // None matches neither side, so the first Show gets past its early return and sets the front
    // child.
    curToward = Toward::None;
}

void CardCtrl::Update() {
    const float z = glm::radians(Orientation::ToEuler(GetTransform()->GetLocalRotation()).z);
    // The cosine spares any angle wrapping: 350 and -10 degrees agree, 80 gives 0.17 (front) and
    // 100 gives -0.17 (back).
    Show(std::cos(z) >= 0.0f ? Toward::Forward : Toward::Back);
}

void CardCtrl::Show(Toward side) {
    if (curToward == side) return;
    if (Engine::Transform* front = Forward.Get()) front->GetSceneObject()->SetActive(side == Toward::Forward);
    curToward = side;
}

}  // namespace TesselFramework
