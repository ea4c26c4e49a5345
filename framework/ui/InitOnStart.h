#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class ComponentFields;
}

namespace TesselFramework {

// Fills the recycling view on its object when the scene starts: sets its
// count and refills from index 0.
class InitOnStart : public Engine::Component {
public:
    const char* ClassName() const override { return "InitOnStart"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "totalCount".
    void ReadFields(const Engine::ComponentFields& fields);
    void Start() override;

    int totalCount = -1;
};

}  // namespace TesselFramework
