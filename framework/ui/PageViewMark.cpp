#include "framework/ui/PageViewMark.h"

#include "engine/core/Errors.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewEnhance.h"

namespace TesselFramework {

namespace {

template <class Pager>
void Hook(Pager& pager, const Engine::Ref<PageViewMark>& mark) {
    pager.OnPageChanged.Set([mark](int index) {
        if (PageViewMark* m = mark.Get()) m->OnPageChanged(index);
    });
    pager.OnPageInit.Set([mark](int count) {
        if (PageViewMark* m = mark.Get()) m->OnPageInit(count);
    });
}

}  // namespace

void PageViewMark::Awake() {
    HookPager();
}

void PageViewMark::HookPager() {
    if (PageView* view = pageView.Get())
        Hook(*view, this);
    else if (PageViewEnhance* enhance = pageViewEnhance.Get())
        Hook(*enhance, this);
}

void PageViewMark::OnPageInit(int count) {
    const Engine::Toggle* model = toggleTemplate.Get();
    if (!model)
        throw Engine::NullObjectError("PageViewMark '" + GetSceneObject()->GetName() + "' has no toggle");
    Engine::RectTransform* parent = transform.Get();
    Engine::SceneObject* under = parent ? parent->GetSceneObject() : GetSceneObject();
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*model->GetSceneObject(), under);
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        copy->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        auto* toggle = copy->GetComponent<Engine::Toggle>();
        toggle->SetGroup(toggleGroup.Get());
        toggle->SetIsOn(false);
        toggleList.emplace_back(toggle);
    }
}

void PageViewMark::OnPageChanged(int index) {
    if (index < 0 || index >= static_cast<int>(toggleList.size())) return;
    if (Engine::Toggle* toggle = toggleList[index].Get()) toggle->SetIsOn(true);
}

}  // namespace TesselFramework
