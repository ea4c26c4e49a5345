#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/GUI.h"

namespace TesselFramework {

// One link of a LinkImageText: its vertices in the label's mesh, its target
// and, after each mesh build, one box per line its text covers (in the
// label's local space).
struct HrefInfo {
    int startIndex = 0;  // 4 × the link text's position in the shown text
    int endIndex = 0;    // 4 × (position + length) - 1
    std::string name;
    glm::vec4 textColor{0.0f};
    std::vector<Engine::Rect> boxes;

    bool Contains(glm::vec2 local) const {
        for (const Engine::Rect& box : boxes)
            if (local.x >= box.x && local.x <= box.x + box.width && local.y >= box.y &&
                local.y <= box.y + box.height)
                return true;
        return false;
    }
};

}  // namespace TesselFramework
