#pragma once
#include "engine/core/Component.h"

namespace TesselFramework {

// The bootstrap component of the first scene: runs start-up when created,
// and reports the screen and display resolution on its first frame.
class Main : public Engine::Component {
public:
    const char* ClassName() const override { return "Main"; }
    void Awake() override;
    void Start() override;
};

}  // namespace TesselFramework
