#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/scene/CopiedReferences.h"

namespace Engine {
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace TesselFramework {

class PageView;
class PageViewEnhance;

// One toggle per page of a pager, the current page's switched on. It takes
// over the pager's page-changed and page-init callbacks.
class PageViewMark : public Engine::Component {
public:
    PageViewMark() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "PageViewMark"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    // Takes over the callbacks of `pageView` when set, else of
    // `pageViewEnhance`; run when created, and again after either changes.
    void HookPager();
    // Adds `count` toggles, all off.
    void OnPageInit(int count);
    // Switches on toggle `index`; the group switches the others off.
    void OnPageChanged(int index);

    Engine::Ref<Engine::ToggleGroup> toggleGroup;
    Engine::Ref<Engine::Toggle> toggleTemplate;
    Engine::Ref<PageView> pageView;
    Engine::Ref<PageViewEnhance> pageViewEnhance;
    Engine::Ref<Engine::RectTransform> transform;
    std::vector<Engine::Ref<Engine::Toggle>> toggleList;

private:
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
