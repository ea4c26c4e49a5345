/*
 * Turns the safe area into relative anchors once, in Awake. The full screen size is rebuilt as
 * twice the margin plus the area: a margin of 100 and a width of 800 give 1000, hence anchors 0.1
 * and 0.9.
 */
#include "framework/ui/SafeAreaPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/SafeAreaUtils.h"

namespace TesselFramework {

void SafeAreaPanel::Awake() {
    target = GetSceneObject()->GetOrAddComponent<Engine::RectTransform>();
    const Engine::Rect area = SafeAreaUtils::Get(GetEngine());
    const glm::vec2 position = Engine::RectMin(area);
    const glm::vec2 size = Engine::RectSize(area);
    const glm::vec2 whole = 2.0f * position + size;
    if (whole.x <= 0.0f || whole.y <= 0.0f) return;  // no screen yet: keep the scene's anchors
    target->SetAnchorMin(position / whole);
    target->SetAnchorMax((position + size) / whole);
}

}  // namespace TesselFramework
