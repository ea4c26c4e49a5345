/*
 * Keeps the list of member toggles and turns the others off when one comes on. It stores no
 * "current" toggle; what is on is read from the members each time.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/ui/Toggle.h"

namespace Engine {

std::unique_ptr<Component> ToggleGroup::Clone() const {
    auto copy = std::make_unique<ToggleGroup>();
    copy->allowSwitchOff = allowSwitchOff;
    // Members are not copied; toggles register themselves.
    return copy;
}

void ToggleGroup::ReadFields(const ComponentFields& fields) {
    allowSwitchOff = fields.Get("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Toggles register from both Awake and SetGroup, so a repeat is ignored.
    if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(toggle)) == m_toggles.end())
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t.Get() || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Loops over a separate vector, so listeners that change the membership do not disturb it.
    for (Toggle* other : ActiveToggles())
        if (other != toggle) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : m_toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Without this, the last active toggle would refuse to go off.
    allowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles()) toggle->SetIsOn(false);
    allowSwitchOff = allowed;
}

}  // namespace Engine
