/*
 * Turns pointer and selection events into flags, from which GetSelectionState works out one visual
 * state on request. The handlers record flags even while the widget is not interactable; that
 * condition is applied when the state is read. Awake supplies the rect and a default target
 * graphic, so derived widgets call it before their own setup.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Selectable::ReadFields(const ComponentFields& fields) {
    interactable = fields.Get("interactable", interactable);
    fields.GetReference<Graphic>("targetGraphic", [this](Graphic* graphic) { SetTargetGraphic(graphic); });
}

void Selectable::Awake() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
    m_targetGraphic.Resolve(*this);
    // The widget's own graphic is only a fallback; a target that was set or resolved wins.
    if (!m_targetGraphic.Get()) m_targetGraphic.Set(GetSceneObject()->GetComponent<Graphic>());
}

// Pointer and selection flags stay behind, so a copy does not start out pressed or selected.
void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.interactable = interactable;
    copy.m_targetGraphic = m_targetGraphic.CopyFor(*this);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic.Set(graphic);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

RectTransform* Selectable::GetRectTransform() const {
    return GetSceneObject()->GetComponent<RectTransform>();
}

Selectable::SelectionState Selectable::GetSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order of the tests is the priority. A press dragged off the widget stops showing as
    // Pressed, but does so again if the pointer returns before release.
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
}

void Selectable::OnSelect(BaseEventData&) {
    m_selected = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    m_selected = false;
}

}  // namespace Engine
