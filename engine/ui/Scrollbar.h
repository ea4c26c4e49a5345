#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Signal.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A scroll bar: a handle of `size` (a share of its parent rect, the track)
// placed along the track by `value` 0..1. Dragging the handle moves it with
// the pointer (keeping where it was grabbed); a press on the track beside
// the handle moves the value one handle size toward the pointer. With
// numberOfSteps above 1 the value snaps to that many evenly spaced stops.
// onValueChanged is raised on every change of value.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    const char* ClassName() const override { return "Scrollbar"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: the selectable's, "value", "size", "numberOfSteps", "direction", "handleRect".
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    Signal<float> onValueChanged;

    float GetValue() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float GetSize() const { return m_size; }
    // Clamped to 0..1.
    void SetSize(float size);
    int GetNumberOfSteps() const { return m_numberOfSteps; }
    void SetNumberOfSteps(int steps);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    // 0 for a horizontal bar, 1 for a vertical one.
    int Axis() const;

    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float Snap(float value) const;
    bool Reversed() const;
    void UpdateVisuals();
    RectTransform* Track() const;
    // The pointer along the track's axis in track space; false when off its plane.
    bool PointerOnTrack(glm::vec2 screen, float& along) const;

    ComponentLink<RectTransform> m_handleRect;
    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    Direction m_direction = Direction::LeftToRight;
    // Pointer minus handle centre along the axis, taken when the drag begins.
    float m_grabOffset = 0.0f;
};

}  // namespace Engine
