#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace TesselFramework {

// Anchors its own rect to the safe area of the screen when created,
// assuming equal margins on both sides of each axis.
class SafeAreaPanel : public Engine::Component {
public:
    SafeAreaPanel() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "SafeAreaPanel"; }
    void Awake() override;

    Engine::Ref<Engine::RectTransform> target;
};

}  // namespace TesselFramework
