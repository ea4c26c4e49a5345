#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class ComponentFields;
class Graphic;
class RectTransform;

// The base of widgets the player operates: interactable or not, with the
// visual state the pointer gives it. Selecting follows presses (see EventSystem).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "Selectable"; }
    // Field: "interactable".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    bool interactable = true;
    // Interactable, and active and enabled.
    bool IsInteractable() const;
    SelectionState GetSelectionState() const;

    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    RectTransform* GetRectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    // Copies the settings of this class into `copy`.
    void CopySelectableTo(Selectable& copy) const;

private:
    ComponentLink<Graphic> m_targetGraphic;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_selected = false;
};

}  // namespace Engine
