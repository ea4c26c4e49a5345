#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. A click flips it; in a group, turning one on turns the
// others off, and one that is on stays on when the group does not allow
// switching off. onValueChanged is raised on every change of isOn.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    const char* ClassName() const override { return "Toggle"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the selectable's, "isOn".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;
    void OnDestroy() override;

    Signal<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* GetGroup() const { return m_group.Get(); }
    // Joins `group` (null: leaves its group); joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);

    ComponentLink<ToggleGroup> m_group;
    bool m_isOn = false;
};

}  // namespace Engine
