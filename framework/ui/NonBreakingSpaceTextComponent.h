#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Text;
}

namespace TesselFramework {

// Keeps the text label of its object from wrapping at spaces by turning
// every space into a non-breaking one. The toolkit's labels have no rebuild
// notification, so the text is checked when the component starts and after
// each frame's updates, before the layout pass measures it.
class NonBreakingSpaceTextComponent : public Engine::Component {
public:
    static constexpr std::string_view no_breaking_space = "\u00A0";

    const char* ClassName() const override { return "NonBreakingSpaceTextComponent"; }
    void Awake() override;
    void LateUpdate() override;

    Engine::Ref<Engine::Text> text;
};

}  // namespace TesselFramework
