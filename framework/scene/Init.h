#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class ComponentFields;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// Fills a test level: when it starts, clears every object on layer 8 and
// scatters TemplateNum copies of random Templates over the square
// x, z in [50, 950), at height 0, each turned about world up at random.
// Missing templates are skipped; with none, nothing is placed (a warning).
// Template fields: "Templates" (a list of objects), "TemplateNum".
class Init : public Engine::Component {
public:
    static constexpr int kClearedLayer = 8;

    const char* ClassName() const override { return "Init"; }
    void ReadFields(const Engine::ComponentFields& fields);
    void Start() override;

    std::vector<Engine::Ref<Engine::SceneObject>> Templates;
    int TemplateNum = 0;

private:
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace TesselFramework
