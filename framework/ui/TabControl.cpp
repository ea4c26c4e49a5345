/*
 * Keeps button and panel pairs in step with one selected index. Start hooks the present buttons to
 * SelectTab and applies the default index. Clicks and script calls then share that path, which
 * rewrites the whole list rather than tracking the previous selection.
 */
#include "framework/ui/TabControl.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace TesselFramework {

void TabControl::Start() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Engine::Button* tab = entries[i].tab.Get();
        if (!tab) continue;
        // The button may outlive this control: the listener checks first.
        tab->onClick.AddListener([self = Engine::Ref<TabControl>(this), index = static_cast<int>(i)] {
            if (TabControl* control = self.Get()) control->SelectTab(index);
        });
    }
    if (IsValidIndex(defaultSelectIndex)) SelectTab(defaultSelectIndex);
}

void TabControl::SetSelectTab(int index) {
    defaultSelectIndex = index;
    if (IsValidIndex(index)) SelectTab(index);
}

void TabControl::SelectTab(int index) {
    if (!IsValidIndex(index)) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        if (Engine::Button* tab = entries[i].tab.Get()) tab->interactable = !selected;
        if (Engine::SceneObject* panel = entries[i].panel.Get()) panel->SetActive(selected);
        // Called inside the loop, so entries after `index` still have their earlier state when the
        // script runs.
        if (selected && !callFun.IsNull()) callFun.Call(index);
    }
}

}  // namespace TesselFramework
