/*
 * Holds a value in a range and shows it through the anchors of an optional fill and an optional
 * handle. Value and range setters end in Set, which clamps, redraws and raises the event only on a
 * real change. Presses and drags take the reverse path: UpdateDrag turns the pointer into a 0..1
 * share of the track, and SetNormalizedValue maps that onto the range. Direction affects only this
 * mapping and the drawing, never the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

// Listeners of onValueChanged are not carried over to the copy.
std::unique_ptr<Component> Slider::Clone() const {
    auto copy = std::make_unique<Slider>();
    CopySelectableTo(*copy);
    copy->m_fillRect = m_fillRect.CopyFor(*this);
    copy->m_handleRect = m_handleRect.CopyFor(*this);
    copy->m_minValue = m_minValue;
    copy->m_maxValue = m_maxValue;
    copy->m_wholeNumbers = m_wholeNumbers;
    copy->m_value = m_value;
    copy->m_direction = m_direction;
    return copy;
}

void Slider::ReadFields(const ComponentFields& fields) {
    Selectable::ReadFields(fields);
    // The range and whole-number setting must be read before the value, because ClampValue uses
    // them. The value is stored directly, so loading raises no event.
    m_minValue = fields.Get("minValue", m_minValue);
    m_maxValue = fields.Get("maxValue", m_maxValue);
    m_wholeNumbers = fields.Get("wholeNumbers", m_wholeNumbers);
    m_direction = static_cast<Direction>(std::clamp(fields.Get("direction", 0), 0, 3));
    m_value = ClampValue(fields.Get("value", m_value));
    fields.GetReference<RectTransform>("fillRect", [this](RectTransform* rect) { SetFillRect(rect); });
    fields.GetReference<RectTransform>("handleRect", [this](RectTransform* rect) { SetHandleRect(rect); });
}

void Slider::Awake() {
    Selectable::Awake();
    m_fillRect.Resolve(*this);
    m_handleRect.Resolve(*this);
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    m_minValue = value;
    // Fits the current value to the new range, so changing a limit can raise onValueChanged.
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect.Set(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect.Set(rect);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // The limits may be given in either order, but std::clamp needs low <= high. With min 10 and
    // max 0, a value of 12 becomes 10.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    value = std::clamp(value, low, high);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == m_value) {
        // An equal value may still need redrawing, because the range may have changed: 5 in 0..10
        // sits at 0.5, but in 0..20 at 0.25.
        UpdateVisuals();
        return;
    }
    m_value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero, so it counts as 0. A descending range works: 2.5
    // between min 10 and max 0 gives -7.5 / -10 = 0.75.
    if (m_maxValue == m_minValue) return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

int Slider::Axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = GetNormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        glm::vec2 low = fill->GetAnchorMin(), high = fill->GetAnchorMax();
        // The fill grows from the end where the value starts: at n = 0.25 it covers 0 to 0.25, or
        // 0.75 to 1 when reversed. The other axis keeps its anchors.
        low[axis] = Reversed() ? 1.0f - n : 0.0f;
        high[axis] = Reversed() ? 1.0f : n;
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        glm::vec2 low = handle->GetAnchorMin(), high = handle->GetAnchorMax();
        // Both anchors meet at one point, so the handle does not stretch with the track along this
        // axis.
        low[axis] = high[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

// Places the value under the pointer with no grab offset, so a press on the handle's edge also
// shifts it. The track is the handle's parent, else the fill's parent, else the slider's own rect.
void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* track = nullptr;
    if (RectTransform* handle = m_handleRect.Get()) track = handle->GetParentRectTransform();
    if (!track)
        if (RectTransform* fill = m_fillRect.Get()) track = fill->GetParentRectTransform();
    if (!track) track = GetRectTransform();
    if (!track) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, local)) return;
    const Rect r = track->GetRect();
    const int axis = Axis();
    const float size = RectSize(r)[axis];
    if (size <= 0.0f) return;
    // On a track 200 long starting at -100, a pointer at 50 gives 150 / 200 = 0.75, which is 7.5
    // in a range of 0..10, or 2.5 when reversed.
    const float n = std::clamp((local[axis] - RectMin(r)[axis]) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base runs first, so the press is recorded even when the slider is not interactable.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Lets a drag begin without the pointer first having to travel a threshold distance.
    eventData.useDragThreshold = false;
}

}  // namespace Engine
