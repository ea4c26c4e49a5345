#pragma once
#include <string>

#include "engine/core/Component.h"

namespace TesselFramework {

// Lets the scripts fill the text label of its object from a key: on the
// first frame it hands (label, textKey) to the helper's text-localisation
// function, when both are set.
class TextLocation : public Engine::Component {
public:
    const char* ClassName() const override { return "TextLocation"; }
    void Start() override;

    std::string textKey;
};

}  // namespace TesselFramework
