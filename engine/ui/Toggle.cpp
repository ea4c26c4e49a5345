/*
 * Holds a switch's state and keeps it in step with its group. Clicks and both public setters pass
 * through Set, which may refuse, then tells the group, which calls back into the other toggles.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentFields.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

std::unique_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    CopySelectableTo(*copy);
    copy->m_isOn = m_isOn;
    // The copy does not join the group's list here; its Awake does that. Listeners of
    // onValueChanged are not copied.
    copy->m_group = m_group.CopyFor(*this);
    return copy;
}

void Toggle::ReadFields(const ComponentFields& fields) {
    Selectable::ReadFields(fields);
    // Written directly, so no event is raised, and before the group, because SetGroup looks at it.
    m_isOn = fields.Get("isOn", m_isOn);
    fields.GetReference<ToggleGroup>("group", [this](ToggleGroup* group) { SetGroup(group); });
}

void Toggle::Awake() {
    Selectable::Awake();
    m_group.Resolve(*this);
    if (ToggleGroup* group = m_group.Get()) group->RegisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) group->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    m_group.Set(group);
    if (!group) return;
    group->RegisterToggle(this);
    if (m_isOn) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    ToggleGroup* group = m_group.Get();
    // Refused only when this is the group's sole active toggle.
    if (!on && group && !group->allowSwitchOff && group->ActiveToggles() == std::vector<Toggle*>{this})
        return;
    // Must precede the notification: with this toggle already on, the previous one is no longer
    // the sole active toggle and may switch off.
    m_isOn = on;
    if (on && group) group->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace Engine
