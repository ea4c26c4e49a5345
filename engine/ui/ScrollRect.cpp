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

namespace Engine {

namespace {

// A critically damped spring toward `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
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

void ScrollRect::CopySettingsTo(ScrollRect& copy) const {
    copy.m_content = m_content.CopyFor(*this);
    copy.m_viewport = m_viewport.CopyFor(*this);
    copy.horizontal = horizontal;
    copy.vertical = vertical;
    copy.movementType = movementType;
    copy.elasticity = elasticity;
    copy.inertia = inertia;
    copy.decelerationRate = decelerationRate;
}

// Less and less the further the content goes.
float ScrollRect::RubberDelta(float overStretching, float viewSize) const {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::ShiftContent(glm::vec2 delta) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    content->SetAnchoredPosition(content->GetAnchoredPosition() + delta);
    m_prevPosition += delta;
    m_contentStartPosition += delta;
}

void ScrollRect::RememberCurrentState() {
    UpdateBounds();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    if (const RectTransform* content = m_content.Get()) m_prevPosition = content->GetAnchoredPosition();
    m_hasPrevious = true;
}

void ScrollRect::UpdateBoundsAndItems() {
    UpdateBounds();
    if (!UpdateItems(m_viewBounds, m_contentBounds)) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(m_content.Get());
    UpdateBounds();
}

void ScrollRect::ReadFields(const ComponentFields& fields) {
    horizontal = fields.Get("horizontal", horizontal);
    vertical = fields.Get("vertical", vertical);
    movementType = static_cast<MovementType>(std::clamp(fields.Get("movementType", 1), 0, 2));
    elasticity = fields.Get("elasticity", elasticity);
    inertia = fields.Get("inertia", inertia);
    decelerationRate = fields.Get("decelerationRate", decelerationRate);
    fields.GetReference<RectTransform>("content", [this](RectTransform* rect) { SetContent(rect); });
    fields.GetReference<RectTransform>("viewport", [this](RectTransform* rect) { SetViewport(rect); });
}

void ScrollRect::Awake() {
    GetSceneObject()->GetOrAddComponent<RectTransform>();
    m_content.Resolve(*this);
    m_viewport.Resolve(*this);
}

void ScrollRect::OnDisable() {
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

bool ScrollRect::Active() const {
    return IsActiveAndEnabled() && m_content.Get() && GetViewRect();
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = GetViewRect();
    const RectTransform* content = m_content.Get();
    if (!view || !content) return;
    const Rect viewRect = view->GetRect();
    m_viewBounds = {RectMin(viewRect), RectMax(viewRect)};
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        const glm::vec2 local = view->WorldToLocal(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const glm::vec2 excess = m_viewBounds.Size() - bounds.Size();
    const glm::vec2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        const float shift = excess[axis] * pivot[axis];
        bounds.min[axis] -= shift;
        bounds.max[axis] += excess[axis] - shift;
    }
    m_contentBounds = bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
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
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBoundsAndItems();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!Active()) return;
    UpdateBounds();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetViewRect(), eventData.position, local))
        return;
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
    glm::vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const glm::vec2 offset = CalculateOffset(position - m_content.Get()->GetAnchoredPosition());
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

void ScrollRect::LateUpdate() {
    if (!Active()) return;
    RectTransform* content = m_content.Get();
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
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                m_velocity[axis] = speed;
            } else if (inertia) {
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (content->GetAnchoredPosition() - m_prevPosition) / dt;
        m_velocity = glm::mix(m_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    const glm::vec2 now = content->GetAnchoredPosition();
    if (!m_hasPrevious || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        now != m_prevPosition) {
        if (m_hasPrevious) onValueChanged.Invoke(GetNormalizedPosition());
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_prevPosition = now;
        m_hasPrevious = true;
    }
}

glm::vec2 ScrollRect::GetNormalizedPosition() const {
    ScrollRect& self = const_cast<ScrollRect&>(*this);
    if (!Active()) return glm::vec2(0.0f);
    self.UpdateBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
        if (hidden <= 0.001f)
            out[axis] = m_viewBounds.min[axis] > m_contentBounds.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            out[axis] = (m_viewBounds.min[axis] - m_contentBounds.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!Active()) return;
    UpdateBounds();
    RectTransform* content = m_content.Get();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    const float wantedMin = m_viewBounds.min[axis] - value * hidden;
    glm::vec2 position = content->GetAnchoredPosition();
    const float moved = position[axis] + wantedMin - m_contentBounds.min[axis];
    if (std::abs(position[axis] - moved) > 0.01f) {
        position[axis] = moved;
        content->SetAnchoredPosition(position);
        m_velocity[axis] = 0.0f;
        UpdateBoundsAndItems();
    }
}

}  // namespace Engine
