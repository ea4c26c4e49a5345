#pragma once
#include "engine/core/Component.h"

namespace TesselFramework {

// Puts the mesh renderer of its object at a fixed sorting order on the
// first frame, so world effects inside a canvas draw above its widgets.
class UISortingOrder : public Engine::Component {
public:
    const char* ClassName() const override { return "UISortingOrder"; }
    void Start() override;

    int sortingOrder = 21;
};

}  // namespace TesselFramework
