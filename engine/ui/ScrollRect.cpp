/*
 * Turns drags, wheel turns, scroll bar changes and leftover velocity into anchored positions for a
 * content rect seen through a view rect. The arithmetic rests on two cached rectangles in the
 * view's space, m_viewBounds and m_contentBounds, which UpdateBounds must refresh before
 * CalculateOffset can tell how far an edge has come open. Pointer handlers move the content at
 * once; LateUpdate then springs or glides it, measures drag velocity, settles the bars and reports
 * changes against the values kept from the previous pass. Moves made by the view itself end in
 * UpdateBoundsAndItems, which lets a derived class replace the content's children.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

namespace {

// A critically damped spring toward `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target, or when it began there and did not rise above it;
    // the value then lands exactly on the target with no speed left.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

std::unique_ptr<Component> ScrollRect::Clone() const {
    auto copy = std::make_unique<ScrollRect>();
    CopySettingsTo(*copy);
    return copy;
}

// Velocity, drag state, onValueChanged listeners and m_listened stay behind. A copy therefore
// starts at rest, and its own Awake subscribes it to its bars.
void ScrollRect::CopySettingsTo(ScrollRect& copy) const {
    copy.m_content = m_content.CopyFor(*this);
    copy.m_viewport = m_viewport.CopyFor(*this);
    copy.horizontal = horizontal;
    copy.vertical = vertical;
    copy.movementType = movementType;
    copy.elasticity = elasticity;
    copy.inertia = inertia;
    copy.decelerationRate = decelerationRate;
    copy.scrollSensitivity = scrollSensitivity;
    copy.horizontalScrollbarVisibility = horizontalScrollbarVisibility;
    copy.verticalScrollbarVisibility = verticalScrollbarVisibility;
    copy.horizontalScrollbarSpacing = horizontalScrollbarSpacing;
    copy.verticalScrollbarSpacing = verticalScrollbarSpacing;
    for (int axis = 0; axis < 2; ++axis) copy.m_bars[axis] = m_bars[axis].CopyFor(*this);
}

// Less and less the further the content goes.
float ScrollRect::RubberDelta(float overStretching, float viewSize) const {
    // Also guards the division below. With a view of 200, a pull of 100 gives (1 - 1 / 1.275) *
    // 200, about 43; however long the pull, the result stays below the view size.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::ShiftContent(glm::vec2 delta) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + delta);
    // LateUpdate derives drag velocity from m_prevPosition, so without this a shift of 50 in a
    // 0.02 s frame would add 2500 units per second. OnDrag places content from
    // m_contentStartPosition and would otherwise undo the shift. The cached bounds are not
    // refreshed here.
    m_prevPosition += delta;
    m_contentStartPosition += delta;
}

void ScrollRect::RememberCurrentState() {
    UpdateBounds();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    if (const RectTransform* content = m_content.Get()) m_prevPosition = content->GetAnchoredPosition();
    // With a baseline in place, the next LateUpdate raises onValueChanged only for changes made
    // after this call.
    m_hasPrevious = true;
}

void ScrollRect::UpdateBoundsAndItems() {
    UpdateBounds();
    // An override receives references to the live members, so calling UpdateBounds inside it
    // changes the bounds it is reading.
    if (!UpdateItems(m_viewBounds, m_contentBounds)) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(m_content.Get());
    // The relayout may have resized the content, so the bounds measured before it no longer hold.
    UpdateBounds();
}

void ScrollRect::ReadFields(const ComponentFields& fields) {
    horizontal = fields.Get("horizontal", horizontal);
    vertical = fields.Get("vertical", vertical);
    // An absent field gives 1, Elastic, whatever the current value, unlike the other settings,
    // which keep theirs. The clamp keeps the cast within the enum's three values.
    movementType = static_cast<MovementType>(std::clamp(fields.Get("movementType", 1), 0, 2));
    elasticity = fields.Get("elasticity", elasticity);
    inertia = fields.Get("inertia", inertia);
    decelerationRate = fields.Get("decelerationRate", decelerationRate);
    scrollSensitivity = fields.Get("scrollSensitivity", scrollSensitivity);
    const auto visibility = [&fields](const char* name, ScrollbarVisibility current) {
        return static_cast<ScrollbarVisibility>(
            std::clamp(fields.Get(name, static_cast<int>(current)), 0, 2));
    };
    horizontalScrollbarVisibility =
        visibility("horizontalScrollbarVisibility", horizontalScrollbarVisibility);
    verticalScrollbarVisibility = visibility("verticalScrollbarVisibility", verticalScrollbarVisibility);
    horizontalScrollbarSpacing = fields.Get("horizontalScrollbarSpacing", horizontalScrollbarSpacing);
    verticalScrollbarSpacing = fields.Get("verticalScrollbarSpacing", verticalScrollbarSpacing);
    fields.GetReference<RectTransform>("content", [this](RectTransform* rect) { SetContent(rect); });
    fields.GetReference<RectTransform>("viewport", [this](RectTransform* rect) { SetViewport(rect); });
    fields.GetReference<Scrollbar>("horizontalScrollbar",
                                   [this](Scrollbar* bar) { SetHorizontalScrollbar(bar); });
    fields.GetReference<Scrollbar>("verticalScrollbar",
                                   [this](Scrollbar* bar) { SetVerticalScrollbar(bar); });
}

void ScrollRect::Awake() {
    // GetViewRect falls back to this rect when no viewport is set.
    GetSceneObject()->GetOrAddComponent<RectTransform>();
    m_content.Resolve(*this);
    m_viewport.Resolve(*this);
    for (int axis = 0; axis < 2; ++axis) {
        m_bars[axis].Resolve(*this);
        // A cloned view gets its bar links without going through SetScrollbar, so the subscription
        // has to be made here, after the link is resolved.
        ListenTo(m_bars[axis].Get(), axis);
    }
}

void ScrollRect::SetScrollbar(Scrollbar* bar, int axis) {
    m_bars[axis].Set(bar);
    ListenTo(bar, axis);
}

void ScrollRect::ListenTo(Scrollbar* bar, int axis) {
    if (!bar || m_listened[axis].Get() == bar) return;
    m_listened[axis] = bar;
    // Persistent, so scripts clearing the bar's listeners keep the link; a
    // bar that is no longer this view's one is ignored.
    bar->onValueChanged.AddPersistentListener(
        [self = Ref<ScrollRect>(this), axis, from = Ref<Scrollbar>(bar)](float value) {
            ScrollRect* view = self.Get();
            if (view && from.Get() && view->m_bars[axis].Get() == from.Get())
                view->SetNormalizedPosition(value, axis);
        });
}

ScrollRect::ScrollbarVisibility ScrollRect::Visibility(int axis) const {
    return axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag, so a view disabled in mid-drag does
    // not resume it when enabled again.
    m_dragging = false;
    StopMovement();
}

void ScrollRect::SetContent(RectTransform* content) {
    m_content.Set(content);
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport.Set(viewport);
}

RectTransform* ScrollRect::GetViewRect() const {
    if (RectTransform* viewport = m_viewport.Get()) return viewport;
    return GetSceneObject()->GetComponent<RectTransform>();
}

// Callers use the content and view pointers unchecked after this passes.
bool ScrollRect::Active() const {
    return IsActiveAndEnabled() && m_content.Get() && GetViewRect();
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = GetViewRect();
    const RectTransform* content = m_content.Get();
    // The previous bounds stay in place when either rect is missing.
    if (!view || !content) return;
    const Rect viewRect = view->GetRect();
    m_viewBounds = {RectMin(viewRect), RectMax(viewRect)};
    Bounds bounds = RawContentBounds();
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const glm::vec2 excess = m_viewBounds.Size() - bounds.Size();
    const glm::vec2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        // The pivot decides which side gets the padding. Content 100 tall in a view of 300 has an
        // excess of 200; with pivot y 1 all of it goes below, so the content hangs from the top.
        // The widening also means that both edges of an axis cannot be open at once, which
        // CalculateOffset relies on.
        const float shift = excess[axis] * pivot[axis];
        bounds.min[axis] -= shift;
        bounds.max[axis] += excess[axis] - shift;
    }
    m_contentBounds = bounds;
}

ScrollRect::Bounds ScrollRect::RawContentBounds() const {
    const RectTransform* view = GetViewRect();
    // Starts inside out, so the first corner replaces both limits. Going through world corners
    // takes the content's scale and rotation into account. Both the content and the view must
    // exist.
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : m_content.Get()->GetWorldCorners()) {
        const glm::vec2 local = view->WorldToLocal(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // With a view of 0 to 100 and content of -20 to 180, a delta of 30 puts the low edge at
        // 10, so the offset is -10. Disabled axes keep an offset of 0.
        const float low = m_contentBounds.min[axis] + delta[axis];
        const float high = m_contentBounds.max[axis] + delta[axis];
        if (low > m_viewBounds.min[axis])
            offset[axis] = m_viewBounds.min[axis] - low;
        else if (high < m_viewBounds.max[axis])
            offset[axis] = m_viewBounds.max[axis] - high;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = m_content.Get();
    const glm::vec2 current = content->GetAnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // An unchanged position skips the item update and its possible relayout. The content must
    // exist.
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBoundsAndItems();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Content still stretched past an edge keeps springing back, since LateUpdate also acts on the
    // offset while no drag is running.
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!Active()) return;
    UpdateBounds();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetViewRect(), eventData.position, local))
        return;
    // The pointer and content starting points are taken together, and m_dragging is set last, so a
    // failed mapping starts no drag.
    m_pointerStartLocal = local;
    m_contentStartPosition = m_content.Get()->GetAnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || !Active()) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetViewRect(), eventData.position, local))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so rounding does not
    // accumulate and the content meets the pointer again after being held at an edge.
    glm::vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const glm::vec2 offset = CalculateOffset(position - m_content.Get()->GetAnchoredPosition());
    // First brings the content back to the edge; Elastic then lets part of the pull through. In a
    // view of 200, a pull 100 past the edge has offset -100, and subtracting RubberDelta's -43
    // leaves the content about 43 beyond it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], m_viewBounds.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!Active()) return;
    UpdateBounds();
    // In scrolling terms: y up, x right; the content moves the other way.
    glm::vec2 turn = eventData.scrollDelta;
    if (vertical && !horizontal) {
        // The larger turn wins, with its sign flipped because right must act as down. A turn of
        // (3, 1) becomes y = -3, and the subtraction below then moves the content up, showing what
        // lies lower.
        if (std::abs(turn.x) > std::abs(turn.y)) turn.y = -turn.x;
        turn.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::abs(turn.y) > std::abs(turn.x)) turn.x = -turn.y;
        turn.y = 0.0f;
    }
    RectTransform* content = m_content.Get();
    glm::vec2 position = content->GetAnchoredPosition() - turn * scrollSensitivity;
    // Unlike a drag, each wheel step starts from where the content is now. Unrestricted gets a
    // zero offset and needs no correction.
    const glm::vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] += offset[axis] - RubberDelta(offset[axis], m_viewBounds.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!Active()) return;
    RectTransform* content = m_content.Get();
    // Layout or scripts may have moved either rect since the last pass, so the offset below needs
    // fresh bounds.
    UpdateBounds();
    const float dt = static_cast<float>(GetEngine().GetTime().unscaledDeltaTime);
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!m_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Speeds under 1 unit per second count as stopped, so this block goes idle once
                // the offset is gone too.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                m_velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, in however many frames.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        // The cached bounds still describe the content before this step, so the step is passed as
        // the delta.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (content->GetAnchoredPosition() - m_prevPosition) / dt;
        // Blending evens out jerky pointer input and lets the speed fade while the pointer rests.
        // At dt 0.02 the weight is 0.2, so moving 10 units from rest gives 100 rather than 500;
        // from 0.1 s on the new speed is taken whole. This must run before m_prevPosition is
        // updated below.
        m_velocity = glm::mix(m_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    // Goes before the bars are updated because it may resize the viewport and so change the bounds
    // they show.
    UpdateScrollbarVisibility();
    UpdateScrollbars();
    const glm::vec2 now = content->GetAnchoredPosition();
    if (!m_hasPrevious || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        now != m_prevPosition) {
        // The first pass only records a baseline. The position was read before the call, so
        // content moved by a listener differs from m_prevPosition and is reported in the next
        // pass.
        if (m_hasPrevious) onValueChanged.Invoke(GetNormalizedPosition());
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_prevPosition = now;
        m_hasPrevious = true;
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    Scrollbar* bars[2] = {m_bars[0].Get(), m_bars[1].Get()};
    const auto hides = [&](int axis) {
        return bars[axis] && Visibility(axis) != ScrollbarVisibility::Permanent;
    };
    // Permanent bars are left as they are, and with no hiding bar the viewport is not driven
    // either.
    if (!hides(0) && !hides(1)) return;
    RectTransform* viewport = m_viewport.Get();
    const RectTransform* own = GetSceneObject()->GetComponent<RectTransform>();
    const bool expands[2] = {hides(0) && Visibility(0) == ScrollbarVisibility::AutoHideAndExpandViewport,
                             hides(1) && Visibility(1) == ScrollbarVisibility::AutoHideAndExpandViewport};
    // Only a viewport inside the scroll view can be given the bands.
    const bool drive =
        (expands[0] || expands[1]) && viewport && own && viewport->GetParentRectTransform() == own;
    // A horizontal bar takes height, a vertical one width.
    const auto band = [&](int axis, float spacing) {
        const RectTransform* rect = bars[axis] ? bars[axis]->GetRectTransform() : nullptr;
        // The index 1 - axis picks the thickness: height for the horizontal bar, width for the
        // vertical one.
        return rect ? rect->GetSize()[1 - axis] + spacing : 0.0f;
    };
    const float bands[2] = {band(0, horizontalScrollbarSpacing), band(1, verticalScrollbarSpacing)};
    // The cached bounds are padded to at least the view's size and would show bars that are not
    // needed: content 100 wide in a view of 300 would count as 300, and overflow once a vertical
    // bar of 20 left 280.
    const glm::vec2 content = RawContentBounds().Size();
    // In a 300 by 300 view with expanding bars of 20, content of 290 by 400 first shows just the
    // vertical bar. That leaves 280 of width, so the second pass shows the horizontal bar as well.
    bool shown[2] = {false, false};
    const auto viewSize = [&](int axis) {
        if (!drive) return m_viewBounds.Size()[axis];
        const int other = 1 - axis;
        // Worked out from the scroll view's own size, not the viewport's current one, so bands
        // applied in an earlier frame do not sway the decision.
        return own->GetSize()[axis] - (expands[other] && shown[other] ? bands[other] : 0.0f);
    };
    // A bar shown narrows the other axis's view, so a second pass settles both.
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 2; ++axis) shown[axis] = content[axis] > viewSize(axis) + 0.01f;
    for (int axis = 0; axis < 2; ++axis)
        if (hides(axis) && bars[axis]->GetSceneObject()->IsActiveSelf() != shown[axis])
            bars[axis]->GetSceneObject()->SetActive(shown[axis]);
    if (!drive) return;
    // The horizontal bar raises the viewport's bottom edge, and the vertical bar pulls its right
    // edge in, hence the negative offset.
    const glm::vec2 offsetMin(0.0f, expands[0] && shown[0] ? bands[0] : 0.0f);
    const glm::vec2 offsetMax(expands[1] && shown[1] ? -bands[1] : 0.0f, 0.0f);
    if (viewport->GetAnchorMin() == glm::vec2(0.0f) && viewport->GetAnchorMax() == glm::vec2(1.0f) &&
        viewport->GetOffsetMin() == offsetMin && viewport->GetOffsetMax() == offsetMax)
        return;
    // Offsets are relative to the anchors, so the anchors have to be set first.
    viewport->SetAnchorMin(glm::vec2(0.0f));
    viewport->SetAnchorMax(glm::vec2(1.0f));
    viewport->SetOffsetMin(offsetMin);
    viewport->SetOffsetMax(offsetMax);
    // The view's rectangle has just changed, and LateUpdate goes on to use the cached bounds for
    // the bars and the change check.
    UpdateBounds();
}

void ScrollRect::UpdateScrollbars() {
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    const glm::vec2 position = GetNormalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = m_bars[axis].Get();
        if (!bar) continue;
        const float content = m_contentBounds.Size()[axis];
        // Over-stretched content shows as a shrinking handle.
        const float view = m_viewBounds.Size()[axis] - std::abs(offset[axis]);
        // A view of 200 over content of 800 gives 0.25; stretched by 40 it gives 160 / 800, or
        // 0.2.
        bar->SetSize(content > 0.0f ? std::clamp(view / content, 0.0f, 1.0f) : 1.0f);
        // A notification would reach the ListenTo callback, which could move the content again and
        // clear its velocity.
        bar->SetValueWithoutNotify(position[axis]);
    }
}

glm::vec2 ScrollRect::GetNormalizedPosition() const {
    // Reading the position refreshes the cached bounds, so this const method writes to them.
    ScrollRect& self = const_cast<ScrollRect&>(*this);
    if (!Active()) return glm::vec2(0.0f);
    self.UpdateBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0 to 100 and content of -150 to 250, 300 units are hidden and the
        // position is 150 / 300 = 0.5. Stretched content gives values outside 0 to 1. With almost
        // nothing hidden the division is avoided, and the answer is 0 or 1.
        const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
        if (hidden <= 0.001f)
            out[axis] = m_viewBounds.min[axis] > m_contentBounds.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            out[axis] = (m_viewBounds.min[axis] - m_contentBounds.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    // Each call measures the bounds afresh, since moving one axis can replace items or change the
    // layout.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!Active()) return;
    UpdateBounds();
    RectTransform* content = m_content.Get();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    // The inverse of GetNormalizedPosition: with 300 hidden and a view starting at 0, a value of
    // 0.25 wants the content's low edge at -75; if that edge is at -150, the content moves by +75.
    // The value is not clamped.
    const float wantedMin = m_viewBounds.min[axis] - value * hidden;
    glm::vec2 position = content->GetAnchoredPosition();
    const float moved = position[axis] + wantedMin - m_contentBounds.min[axis];
    if (std::abs(position[axis] - moved) > 0.01f) {
        position[axis] = moved;
        // Set directly rather than through SetContentAnchoredPosition, so a disabled axis can
        // still be positioned from code or by its bar.
        content->SetAnchoredPosition(position);
        // Leftover inertia would otherwise carry the content away from the requested position.
        m_velocity[axis] = 0.0f;
        UpdateBoundsAndItems();
    }
}

}  // namespace Engine
