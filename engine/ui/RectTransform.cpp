/*
 * Derives a rectangle's size and position from its parent's rect, its anchors, pivot and size
 * delta. The anchored position is not stored once a transform exists: it is the transform's local
 * position minus AnchorReference, so any change to anchors, pivot or size would shift it. The
 * setters therefore go through KeepChildrenAnchored, which saves and restores these positions.
 * Before there is a transform, the value waits as pending until Awake.
 */
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <utility>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// [x, y], or [x, y, z] as a transform's fields are written.
glm::vec3 ReadPlanar(const ComponentFields& fields, const char* name, const glm::vec3& fallback) {
    const auto value = fields.Json().find(name);
    // Two numbers get a z of 0; other forms, and a missing field, go to GetVector3 with the
    // fallback.
    if (value != fields.Json().end() && value->is_array() && value->size() == 2)
        return {fields.GetVector2(name, {}), 0.0f};
    return fields.GetVector3(name, fallback);
}

// Goes through all levels, because stretched anchors pass a size change on to grandchildren and
// beyond.
void CollectDescendants(const SceneObject& object, std::vector<std::pair<RectTransform*, glm::vec3>>& out) {
    for (const auto& child : object.GetChildren()) {
        if (auto* rect = child->GetComponent<RectTransform>())
            out.emplace_back(rect, rect->GetAnchoredPosition3D());
        CollectDescendants(*child, out);
    }
}

}  // namespace

std::unique_ptr<Component> RectTransform::Clone() const {
    auto copy = std::make_unique<RectTransform>();
    copy->m_anchorMin = m_anchorMin;
    copy->m_anchorMax = m_anchorMax;
    copy->m_pivot = m_pivot;
    copy->m_sizeDelta = m_sizeDelta;
    return copy;
}

void RectTransform::ReadFields(const ComponentFields& fields) {
    // Assigned directly, without the repositioning that the setters do.
    m_anchorMin = ReadPlanar(fields, "anchorMin", {m_anchorMin, 0.0f});
    m_anchorMax = ReadPlanar(fields, "anchorMax", {m_anchorMax, 0.0f});
    m_pivot = ReadPlanar(fields, "pivot", {m_pivot, 0.0f});
    m_sizeDelta = ReadPlanar(fields, "sizeDelta", {m_sizeDelta, 0.0f});
    if (fields.Json().contains("anchoredPosition")) {
        // Held back until Awake, since converting it to a local position needs the transform and
        // the parent's rect.
        m_pendingAnchored = ReadPlanar(fields, "anchoredPosition", {});
        m_hasPending = true;
    }
}

void RectTransform::Awake() {
    if (m_hasPending) SetAnchoredPosition3D(m_pendingAnchored);
    m_hasPending = false;
}

// Only the direct parent counts; a plain object in between is not looked past.
RectTransform* RectTransform::GetParentRectTransform() const {
    const SceneObject* parent = GetSceneObject() ? GetSceneObject()->GetParent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = GetParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The point in the parent's space that anchored positions are measured from. For a parent
    // spanning -50 to 50, anchors 0 and 1 with pivot 0.5 give -50 + 100 * 0.5 = 0.
    return RectMin(parent) + RectSize(parent) * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

glm::vec2 RectTransform::GetSize() const {
    // A parent 200 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 200 * 0.5 + 20 =
    // 120.
    return RectSize(ParentRect()) * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = GetSize();
    // The pivot is the local origin, so a width of 100 with pivot 0.25 spans -25 to 75.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::GetAnchoredPosition3D() const {
    const Transform* t = GetTransform();
    if (!t) return m_pendingAnchored;
    const glm::vec3 local = t->GetLocalPosition();
    const glm::vec2 reference = AnchorReference();
    return {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
    Transform* t = GetTransform();
    if (!t) {
        m_pendingAnchored = value;
        m_hasPending = true;
        return;
    }
    const glm::vec2 reference = AnchorReference();
    t->SetLocalPosition({reference.x + value.x, reference.y + value.y, value.z});
}

glm::vec2 RectTransform::GetAnchoredPosition() const {
    const glm::vec3 p = GetAnchoredPosition3D();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    SetAnchoredPosition3D({value, GetAnchoredPosition3D().z});
}

void RectTransform::KeepChildrenAnchored(const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, glm::vec3>> kept;
    // Every position must be read before the change, as reading it afterwards would use the new
    // reference points.
    const glm::vec3 own = GetAnchoredPosition3D();
    if (GetSceneObject()) CollectDescendants(*GetSceneObject(), kept);
    change();
    SetAnchoredPosition3D(own);
    for (auto& [rect, position] : kept) rect->SetAnchoredPosition3D(position);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    KeepChildrenAnchored([&] { m_anchorMin = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    KeepChildrenAnchored([&] { m_anchorMax = value; });
}

void RectTransform::SetPivot(glm::vec2 value) {
    KeepChildrenAnchored([&] { m_pivot = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    KeepChildrenAnchored([&] { m_sizeDelta = value; });
}

glm::vec2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - m_sizeDelta * m_pivot;
}

glm::vec2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // The opposite corner stays put. With anchored position 10, size delta 100 and pivot 0.5 the
    // offsets are -40 and 60; setting the minimum to -20 gives offset 20, delta 80 and position
    // 20, so the maximum is still 60.
    const glm::vec2 offset = value - GetOffsetMin();
    SetSizeDelta(m_sizeDelta - offset);
    SetAnchoredPosition(GetAnchoredPosition() + offset * (glm::vec2(1.0f) - m_pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    // The mirror case: from the same start, a maximum of 80 gives delta 120 and position 20, and
    // the minimum remains -40.
    const glm::vec2 offset = value - GetOffsetMax();
    SetSizeDelta(m_sizeDelta + offset);
    SetAnchoredPosition(GetAnchoredPosition() + offset * m_pivot);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    // Lower left first, then upper left, upper right and lower right, with y pointing up.
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    const Transform* t = GetTransform();
    if (!t) return corners;
    const glm::mat4 toWorld = t->GetLocalToWorldMatrix();
    // The w of 1 makes the matrix's translation apply to the corners.
    for (glm::vec3& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 delta = m_sizeDelta;
    // Solves GetSize for the delta: a size of 150 in a parent 200 wide with anchors 0 and 1 needs
    // -50.
    delta[i] = size - RectSize(ParentRect())[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Both anchors move to the chosen edge, so the size delta becomes the size itself and later
    // parent resizing leaves it unchanged on this axis.
    KeepChildrenAnchored([&] {
        m_anchorMin[axis] = anchor;
        m_anchorMax[axis] = anchor;
        m_sizeDelta[axis] = size;
    });
    glm::vec2 position = GetAnchoredPosition();
    // The inset is measured to the rect's edge but the position belongs to the pivot. Inset 10,
    // size 40 and pivot 0.5 give 30 from the left and -30 from the top, as inward is negative
    // there. The other axis keeps its position.
    position[axis] = fromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    SetAnchoredPosition(position);
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) const {
    const Transform* t = GetTransform();
    if (!t) return {world.x, world.y};
    const glm::vec4 local = glm::inverse(t->GetLocalToWorldMatrix()) * glm::vec4(world, 1.0f);
    return {local.x, local.y};
}

bool RectTransform::ContainsLocalPoint(glm::vec2 local) const {
    const Rect r = GetRect();
    // Edges count as inside, and a rect with a negative width or height contains no point.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace Engine
