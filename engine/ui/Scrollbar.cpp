/*
 * Keeps a value in 0..1 and shows it by writing the handle's anchors along one axis of the track.
 * Setters and pointer presses or drags go through Set, which clamps, snaps, moves the handle and
 * then raises the event. Track, Axis and Reversed give drawing and pointer handling the same
 * geometry, so OnDrag inverts what UpdateVisuals lays out. OnBeginDrag must run before OnDrag,
 * because it records the grab offset that the drag subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

// Listeners of onValueChanged and a drag's grab offset are not carried over, so the copy starts
// with neither.
std::unique_ptr<Component> Scrollbar::Clone() const {
    auto copy = std::make_unique<Scrollbar>();
    CopySelectableTo(*copy);
    copy->m_handleRect = m_handleRect.CopyFor(*this);
    copy->m_value = m_value;
    copy->m_size = m_size;
    copy->m_numberOfSteps = m_numberOfSteps;
    copy->m_direction = m_direction;
    return copy;
}

void Scrollbar::ReadFields(const ComponentFields& fields) {
    Selectable::ReadFields(fields);
    m_direction = static_cast<Direction>(std::clamp(fields.Get("direction", 0), 0, 3));
    // Steps must be read before the value, because Snap uses them. The value is stored directly,
    // so loading raises no event.
    m_numberOfSteps = std::max(0, fields.Get("numberOfSteps", m_numberOfSteps));
    m_size = std::clamp(fields.Get("size", m_size), 0.0f, 1.0f);
    m_value = Snap(std::clamp(fields.Get("value", m_value), 0.0f, 1.0f));
    fields.GetReference<RectTransform>("handleRect", [this](RectTransform* rect) { SetHandleRect(rect); });
}

void Scrollbar::Awake() {
    Selectable::Awake();
    m_handleRect.Resolve(*this);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    m_size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    m_numberOfSteps = std::max(0, steps);
    // Snaps the current value to the new stops, raising the event if it moves: with 3 steps, 0.3
    // becomes 0.5.
    Set(m_value, true);
}

void Scrollbar::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    m_handleRect.Set(rect);
    UpdateVisuals();
}

int Scrollbar::Axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

float Scrollbar::Snap(float value) const {
    // One step would divide by zero below, so 0 and 1 both mean no snapping. With 5 steps there
    // are 4 intervals, and 0.3 becomes round(1.2) / 4 = 0.25.
    if (m_numberOfSteps <= 1) return value;
    const float stops = static_cast<float>(m_numberOfSteps - 1);
    return std::round(value * stops) / stops;
}

void Scrollbar::Set(float value, bool notify) {
    const float snapped = Snap(std::clamp(value, 0.0f, 1.0f));
    const bool changed = snapped != m_value;
    m_value = snapped;
    // The handle moves before the event is raised, so listeners see it already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    // The value spans only the room the handle leaves: value 0.5 and size 0.2 give anchors 0.4 to
    // 0.6, and value 1 gives 0.8 to 1.
    float low = m_value * (1.0f - m_size);
    float high = low + m_size;
    if (Reversed()) {
        // Mirroring swaps the ends, so low must be kept until high is computed: 0 to 0.2 becomes
        // 0.8 to 1.
        const float flipped = 1.0f - high;
        high = 1.0f - low;
        low = flipped;
    }
    // Both anchors are read first so that the other axis keeps its placement.
    glm::vec2 anchorMin = handle->GetAnchorMin(), anchorMax = handle->GetAnchorMax();
    anchorMin[axis] = low;
    anchorMax[axis] = high;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

RectTransform* Scrollbar::Track() const {
    if (RectTransform* handle = m_handleRect.Get())
        if (RectTransform* parent = handle->GetParentRectTransform()) return parent;
    return GetRectTransform();
}

// On failure `along` is left untouched. Success also proves that Track() is not null, which the
// callers rely on when they dereference it.
bool Scrollbar::PointerOnTrack(glm::vec2 screen, float& along) const {
    const RectTransform* track = Track();
    glm::vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screen, local))
        return false;
    along = local[Axis()];
    return true;
}

namespace {

// The handle's centre along `axis` in the track's space.
float HandleCentre(const RectTransform& handle, const RectTransform& track, int axis) {
    const auto corners = handle.GetWorldCorners();
    return (track.WorldToLocal(corners[0])[axis] + track.WorldToLocal(corners[2])[axis]) * 0.5f;
}

}  // namespace

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    const RectTransform* handle = m_handleRect.Get();
    float along = 0.0f;
    if (!IsInteractable() || !handle || !PointerOnTrack(eventData.position, along)) return;
    // A press on the handle itself leaves the value alone, so that a drag can start from there.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) return;
    // A page toward the pointer: the handle's size, at least one step; a
    // bar with neither still moves a tenth.
    const float stepSize = m_numberOfSteps > 1 ? 1.0f / static_cast<float>(m_numberOfSteps - 1) : 0.0f;
    // A page smaller than a step could snap straight back: from 0 with size 0.2 and 3 steps, 0.2
    // rounds to 0, while a page of 0.5 reaches the next stop.
    float page = std::max(m_size, stepSize);
    if (page <= 0.0f) page = 0.1f;
    const bool towardHigh = along > HandleCentre(*handle, *Track(), Axis());
    // On a reversed bar the low side holds the larger values, so the sign flips. SetValue clamps a
    // page that runs past either end.
    SetValue(m_value + (towardHigh != Reversed() ? page : -page));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Cleared first, so a drag begun off the handle uses no old offset and centres the handle on
    // the pointer.
    m_grabOffset = 0.0f;
    const RectTransform* handle = m_handleRect.Get();
    float along = 0.0f;
    // Where it was grabbed, not where the pointer is once the drag starts.
    if (!IsInteractable() || !handle || !PointerOnTrack(eventData.pressPosition, along)) return;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition))
        m_grabOffset = along - HandleCentre(*handle, *Track(), Axis());
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    const RectTransform* track = Track();
    float along = 0.0f;
    if (!IsInteractable() || !m_handleRect.Get() || !PointerOnTrack(eventData.position, along)) return;
    const int axis = Axis();
    const Rect r = track->GetRect();
    const float length = RectSize(r)[axis];
    const float handleLength = length * m_size;
    const float free = length - handleLength;
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (free <= 0.0f) return;
    // With a track of 200 starting at 0 and size 0.2, the handle is 40 long and 160 is free; a
    // centre at 100 gives (100 - 20) / 160 = 0.5.
    const float n =
        std::clamp((along - m_grabOffset - RectMin(r)[axis] - handleLength * 0.5f) / free, 0.0f, 1.0f);
    SetValue(Reversed() ? 1.0f - n : n);
}

}  // namespace Engine
