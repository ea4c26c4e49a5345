/*
 * Rewrites the label's text with every plain space replaced, first in Awake and then in LateUpdate
 * whenever a space has come back.
 */
#include "framework/ui/NonBreakingSpaceTextComponent.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace TesselFramework {

void NonBreakingSpaceTextComponent::Awake() {
    text = GetSceneObject()->GetComponent<Engine::Text>();
    LateUpdate();
}

void NonBreakingSpaceTextComponent::LateUpdate() {
    Engine::Text* label = text.Get();
    // Text without spaces is left alone, sparing the label a needless SetText each frame.
    if (!label || label->GetText().find(' ') == std::string::npos) return;
    std::string replaced;
    for (const char ch : label->GetText()) {
        if (ch == ' ')
            replaced += no_breaking_space;
        else
            replaced += ch;
    }
    label->SetText(std::move(replaced));
}

}  // namespace TesselFramework
