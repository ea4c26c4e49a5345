#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class ComponentFields;
class Toggle;

// Toggles of which at most one is on.
class ToggleGroup : public Component {
public:
    ToggleGroup() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "ToggleGroup"; }
    std::unique_ptr<Component> Clone() const override;
    // Field: "allowSwitchOff".
    void ReadFields(const ComponentFields& fields);

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other member off.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace Engine
