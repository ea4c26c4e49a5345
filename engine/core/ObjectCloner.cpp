#include "engine/core/ObjectCloner.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

void CopyInto(const SceneObject& from, SceneObject& to) {
    to.SetTag(from.GetTag());
    to.SetLayer(from.GetLayer());
    to.SetStatic(from.IsStatic());
    for (const auto& component : from.GetAllComponents()) {
        if (component->IsDestroyPending()) continue;
        std::unique_ptr<Component> copy = component->Clone();
        if (!copy) continue;
        if (auto* transform = dynamic_cast<Transform*>(copy.get())) {
            // Every object has its transform already: take over the values.
            to.GetTransform()->SetLocalPosition(transform->GetLocalPosition());
            to.GetTransform()->SetLocalRotation(transform->GetLocalRotation());
            to.GetTransform()->SetLocalScale(transform->GetLocalScale());
            continue;
        }
        copy->SetEnabled(component->IsEnabled());
        to.AddComponent(std::move(copy));
    }
    for (const auto& child : from.GetChildren()) {
        if (child->IsDestroyPending()) continue;
        SceneObject* copy = to.GetEngine().CreateSceneObject(child->GetName(), &to);
        copy->SetActive(child->IsActiveSelf());
        CopyInto(*child, *copy);
    }
}

}  // namespace

SceneObject* ObjectCloner::Instantiate(const SceneObject& original, SceneObject* parent) {
    // A copy placed inside its own original would be copied while it is
    // made: such a copy is made beside the tree and moved in afterwards.
    bool insideOriginal = false;
    for (const SceneObject* at = parent; at && !insideOriginal; at = at->GetParent())
        insideOriginal = at == &original;
    SceneObject* root = original.GetEngine().CreateSceneObject(original.GetName() + "(Clone)",
                                                               insideOriginal ? nullptr : parent);
    // Built inactive, so no component wakes up in a half-made tree.
    root->SetActive(false);
    CopyInto(original, *root);
    if (insideOriginal) root->SetParent(parent);
    root->SetActive(original.IsActiveSelf());
    return root;
}

}  // namespace Engine
