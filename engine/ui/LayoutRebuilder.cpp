/*
 * Walks an object tree four times, measuring and then applying widths before it measures and
 * applies heights. Calculate visits children before their parent, and Control visits the parent
 * first. Both take a member function pointer, so one walk serves either axis through virtual
 * dispatch.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Returns a separate list, so the steps do not run while the object's component list is being
// iterated.
template <class I>
std::vector<I*> Enabled(const SceneObject& object) {
    std::vector<I*> out;
    for (const auto& c : object.GetAllComponents())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->IsEnabled()) out.push_back(i);
    return out;
}

void Calculate(SceneObject& object, void (ILayoutElement::*step)()) {
    // An inactive object cuts off its whole subtree, whereas one without a rect transform is only
    // skipped itself and its children are still visited.
    if (!object.IsActiveInHierarchy()) return;
    for (const auto& child : object.GetChildren()) Calculate(*child, step);
    if (!object.GetComponent<RectTransform>()) return;
    for (ILayoutElement* element : Enabled<ILayoutElement>(object)) (element->*step)();
}

void Control(SceneObject& object, void (ILayoutController::*step)()) {
    if (!object.IsActiveInHierarchy()) return;
    if (object.GetComponent<RectTransform>()) {
        const auto controllers = Enabled<ILayoutController>(object);
        // Two passes over the same list let a controller that sizes its own rect finish before
        // groups divide that rect among children.
        for (ILayoutController* c : controllers)
            if (dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
        for (ILayoutController* c : controllers)
            if (!dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
    }
    for (const auto& child : object.GetChildren()) Control(*child, step);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->GetSceneObject()) return;
    SceneObject& root = *rect->GetSceneObject();
    Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
    Control(root, &ILayoutController::SetLayoutHorizontal);
    Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
    Control(root, &ILayoutController::SetLayoutVertical);
}

}  // namespace Engine
