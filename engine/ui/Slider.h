#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along
// the track: the handle's parent rect (or the fill's, or the slider's own)
// maps the pointer to the value. The fill and handle rects are anchored to
// show it. onValueChanged is raised on every change of value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    const char* ClassName() const override { return "Slider"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the selectable's, "minValue", "maxValue", "wholeNumbers", "value", "direction".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    Signal<float> onValueChanged;

    float GetMinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);

    float GetValue() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers).
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* GetFillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    ComponentLink<RectTransform> m_fillRect;
    ComponentLink<RectTransform> m_handleRect;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
};

}  // namespace Engine
