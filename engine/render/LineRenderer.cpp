/*
 * Stores a line's points and settings, copies them for clones and fills them from template fields.
 * Access to a single point goes through CheckIndex first, while SetPositions replaces the whole
 * list.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Errors.h"

namespace Engine {

std::unique_ptr<Component> LineRenderer::Clone() const {
    auto copy = std::make_unique<LineRenderer>();
    CopyRendererTo(*copy);
    // A field added to this class must be copied here too, or clones fall back to its default.
    copy->m_positions = m_positions;
    copy->startWidth = startWidth;
    copy->endWidth = endWidth;
    copy->useWorldSpace = useWorldSpace;
    copy->loop = loop;
    return copy;
}

void LineRenderer::ReadFields(const ComponentFields& fields) {
    ReadRendererFields(fields);
    // The current value is passed as the fallback for each setting.
    startWidth = fields.Get("startWidth", startWidth);
    endWidth = fields.Get("endWidth", endWidth);
    useWorldSpace = fields.Get("useWorldSpace", useWorldSpace);
    loop = fields.Get("loop", loop);
    const auto points = fields.Get("positions", std::vector<std::vector<float>>());
    // Points are gathered apart, so a malformed one throws before m_positions changes; the
    // settings above have already been stored by then. An empty list keeps the existing points.
    std::vector<glm::vec3> positions;
    for (const std::vector<float>& p : points) {
        if (p.size() != 3) throw FormatError("field 'positions': each point is [x, y, z]");
        positions.emplace_back(p[0], p[1], p[2]);
    }
    if (!positions.empty()) m_positions = std::move(positions);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw ArgumentError("positionCount must not be negative");
    m_positions.resize(static_cast<size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::CheckIndex(int index) const {
    // Negative indices must be refused before the callers cast to size_t; with no points, every
    // index throws.
    if (index < 0 || index >= GetPositionCount())
        throw ArgumentError("line point " + std::to_string(index) + " is outside 0.." +
                            std::to_string(GetPositionCount() - 1));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    CheckIndex(index);
    m_positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return m_positions[static_cast<size_t>(index)];
}

}  // namespace Engine
