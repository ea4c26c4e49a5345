/*
 * Removes one layer's objects and then places random template copies, all in a single Start call.
 * ReadFields fills the settings that Start reads, so it has to run first. Clearing comes before
 * placing, so copies that are on that layer themselves stay.
 */
#include "framework/scene/Init.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace TesselFramework {

void Init::ReadFields(const Engine::ComponentFields& fields) {
    TemplateNum = fields.Get("TemplateNum", TemplateNum);
    fields.GetReferences<Engine::SceneObject>("Templates",
                                              [this](Engine::SceneObject* t) { Templates.emplace_back(t); });
}

void Init::Start() {
    Engine::Engine& engine = GetEngine();
    for (Engine::Component* t : engine.FindObjectsOfClass("Transform"))
        if (t->GetSceneObject()->GetLayer() == kClearedLayer) engine.Destroy(t->GetSceneObject());
    if (TemplateNum > 0 && Templates.empty()) {
        Engine::Console::Instance().Warning("Init: no Templates to place");
        return;
    }
    std::uniform_real_distribution<float> coordinate(50.0f, 950.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    // For an empty list size() - 1 would wrap to a huge index, hence the 0. The loop then makes no
    // passes, as the check above leaves only TemplateNum <= 0.
    std::uniform_int_distribution<size_t> pick(0, Templates.empty() ? 0 : Templates.size() - 1);
    for (int i = 0; i < TemplateNum; ++i) {
        const float x = coordinate(m_random);
        const float z = coordinate(m_random);
        const Engine::SceneObject* original = Templates[pick(m_random)].Get();
        const float turn = angle(m_random);
        // The numbers are drawn before this test, so a missing template still uses up its pass and
        // fewer than TemplateNum copies result.
        if (!original) continue;
        Engine::Transform* t = Engine::ObjectCloner::Instantiate(*original)->GetTransform();
        t->SetPosition(glm::vec3(x, 0.0f, z));
        t->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    }
}

}  // namespace TesselFramework
