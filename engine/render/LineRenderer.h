#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace Engine {

// A strip through a list of points, `startWidth` wide at the first point
// and `endWidth` at the last. Points are in world space, or in the object's
// space when `useWorldSpace` is off; `loop` joins the last point to the
// first. The software renderer does not draw lines: the component carries
// the strip for the scripts and effects that read it.
// Template fields: "positions" ([[x, y, z], ...]), "startWidth",
// "endWidth", "useWorldSpace", "loop", plus the renderer's.
class LineRenderer : public Renderer {
public:
    const char* ClassName() const override { return "LineRenderer"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    int GetPositionCount() const { return static_cast<int>(m_positions.size()); }
    // Grows with points at the origin or drops the last ones; a negative
    // count raises ArgumentError.
    void SetPositionCount(int count);
    // An index outside 0..count-1 raises ArgumentError.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> positions) { m_positions = std::move(positions); }
    const std::vector<glm::vec3>& GetPositions() const { return m_positions; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool useWorldSpace = true;
    bool loop = false;

private:
    void CheckIndex(int index) const;

    std::vector<glm::vec3> m_positions;
};

}  // namespace Engine
