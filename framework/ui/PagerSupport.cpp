/*
 * Gives the pagers their stateless helpers for copying a page template, finding the nearest snap
 * position and reading game time.
 */
#include "framework/ui/PagerSupport.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace TesselFramework::PagerSupport {

Engine::SceneObject& CopyPage(const Engine::SceneObject& page, Engine::RectTransform& content, int index) {
    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(page, content.GetSceneObject());
    copy->SetActive(true);
    copy->SetName("page_" + std::to_string(index));
    copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    return *copy;
}

int Nearest(const std::vector<float>& positions, float value) {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const float distance = std::abs(positions[i] - value);
        // While best is -1 the first entry is taken whatever its distance. The strict comparison
        // then keeps the earlier of two equals: 0.25 among 0, 0.5 and 1 gives index 0.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double Now(const Engine::SceneObject& object) {
    return object.GetEngine().GetTime().time;
}

}  // namespace TesselFramework::PagerSupport
