#pragma once
#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/GUI.h"

namespace Engine {

class ComponentFields;

// The user-interface placement of a scene object. It sits beside the
// object's Transform and drives it: the anchored position is where the
// pivot lies relative to the anchors, and is written into the Transform's
// local position (x, y; z is the anchored position's z), so world matrices,
// corners and hit tests all go through the ordinary transform chain.
// Geometry is in the parent's local units with y up. A rect transform
// whose parent has none is laid out against an empty parent rect at the
// origin (its size is its sizeDelta); screen-space canvases set theirs to
// the screen. Changing a rect keeps its children's anchored positions.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "RectTransform"; }
    std::unique_ptr<Component> Clone() const override;
    // Fields: "anchorMin", "anchorMax", "pivot", "sizeDelta" ([x, y]),
    // "anchoredPosition" ([x, y] or [x, y, z]).
    void ReadFields(const ComponentFields& fields);
    void Awake() override;

    glm::vec2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    glm::vec2 GetPivot() const { return m_pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 value);

    // Read from the Transform each time, so a script that moves the
    // transform directly moves the rect too.
    glm::vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 value);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 GetOffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 GetOffsetMax() const;
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in this object's local space (its origin is the pivot).
    Rect GetRect() const;
    glm::vec2 GetSize() const;
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rect to one edge of its parent, `inset` away from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // A world point in this rect's local space (z dropped).
    glm::vec2 WorldToLocal(const glm::vec3& world) const;
    bool ContainsLocalPoint(glm::vec2 local) const;

    // The parent object's rect transform, or null.
    RectTransform* GetParentRectTransform() const;

private:
    Rect ParentRect() const;
    glm::vec2 AnchorReference() const;
    // Runs `change`, then puts every descendant back at its anchored position.
    void KeepChildrenAnchored(const std::function<void()>& change);

    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    glm::vec3 m_pendingAnchored{0.0f};  // a read anchored position waiting for Awake
    bool m_hasPending = false;
};

// Rect helpers shared by the toolkit.
inline glm::vec2 RectMin(const Rect& r) {
    return {r.x, r.y};
}
inline glm::vec2 RectMax(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline glm::vec2 RectSize(const Rect& r) {
    return {r.width, r.height};
}

}  // namespace Engine
