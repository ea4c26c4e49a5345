/*
 * Keeps a row of toggles in step with a pager by placing its own handlers in the pager's
 * OnPageInit and OnPageChanged callbacks. Awake installs them, and from then on the pager drives
 * the toggles: its set-up adds them and a page turn switches one on. The handlers must be in place
 * before the pager's InitPage runs, or that set-up adds no toggles.
 */
#include "framework/ui/PageViewMark.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/Errors.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewEnhance.h"

namespace TesselFramework {

// The four references are settled in Awake; toggleList is not copied, so the clone starts without
// toggles.
std::unique_ptr<Engine::Component> PageViewMark::Clone() const {
    auto copy = std::make_unique<PageViewMark>();
    copy->m_copies.Add(*this, toggleGroup, copy->toggleGroup);
    copy->m_copies.Add(*this, toggleTemplate, copy->toggleTemplate);
    copy->m_copies.Add(*this, pageView, copy->pageView);
    copy->m_copies.Add(*this, pageViewEnhance, copy->pageViewEnhance);
    return copy;
}

void PageViewMark::ReadFields(const Engine::ComponentFields& fields) {
    fields.GetReference<Engine::ToggleGroup>("toggleGroup",
                                             [this](Engine::ToggleGroup* target) { toggleGroup = target; });
    fields.GetReference<Engine::Toggle>("toggleTemplate",
                                        [this](Engine::Toggle* target) { toggleTemplate = target; });
    fields.GetReference<PageView>("pageView", [this](PageView* target) { pageView = target; });
    fields.GetReference<PageViewEnhance>("pageViewEnhance",
                                         [this](PageViewEnhance* target) { pageViewEnhance = target; });
}

namespace {

// A template because the pagers share the callback names but no common type for them. The lambdas
// hold a Ref, so a pager that outlives the mark calls nothing.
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
    // Must come first: HookPager reads the references that this settles.
    m_copies.Resolve(*this);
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
    // InitPage passes its count on unclamped, so a negative one arrives here and adds nothing.
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*model->GetSceneObject(), under);
        // The template may be kept inactive in the scene; its copies must show.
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
    // The pager does not cap its page index, so one without a toggle is ignored and the marks stay
    // as they are.
    if (index < 0 || index >= static_cast<int>(toggleList.size())) return;
    if (Engine::Toggle* toggle = toggleList[index].Get()) toggle->SetIsOn(true);
}

}  // namespace TesselFramework
