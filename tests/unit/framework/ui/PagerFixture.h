#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {

// A one-page 200 x 100 scroll view "Pager" at the canvas centre with a
// top-left content, an inactive page template of that size, and a script
// function `onPage` that records the events it gets ("PageTurn:2"; a
// misnamed page adds "?", a missing one "(nil)").
class PagerFixture : public UiFixture, protected ScriptProbe {
protected:
    static constexpr glm::vec2 kPage{200, 100};

    void SetUp() override {
        UiFixture::SetUp();
        RunLua(
            "events = {} "
            "function onPage(name, page, index) "
            "  local e = name "
            "  if index then "
            "    e = e .. ':' .. index .. (page == nil and '(nil)' or page.name == 'page_' .. index and '' "
            "or '?') "
            "  end "
            "  events[#events + 1] = e "
            "end "
            "function share(name, object) _G[name] = object end");
        page = MakeRect("Page", canvasObject, {0, 0}, kPage)->GetSceneObject();
        page->SetActive(false);
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    Engine::ScrollRect& MakeScrollView(bool horizontal) {
        view = MakeImage("Pager", canvasObject, {0, 0}, kPage);
        auto* scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        scroll->inertia = false;
        content = MakeRect("Content", view, {0, 0}, kPage, {0, 1}, {0, 1});
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        return *scroll;
    }
    template <class T>
    void Share(const std::string& name, T* object) {
        state.GetFunction("share").Call(name, object);
    }
    // The events since the last call, space-separated.
    std::string Events() {
        const std::string events = Eval("table.concat(events, ' ')");
        RunLua("events = {}");
        return events;
    }
    // Names of the content's active children.
    std::string ActivePages() const {
        std::string names;
        for (const auto& child : content->GetSceneObject()->GetChildren())
            if (child->IsActiveSelf()) names += (names.empty() ? "" : " ") + child->GetName();
        return names;
    }
    // A drag by `dx` screen pixels after the threshold, released in place.
    void Swipe(float dx) {
        const float sign = dx < 0 ? -1.0f : 1.0f;
        Down(At(0, 0));
        Move(At(15 * sign, 0));
        Move(At(15 * sign + dx, 0));
        Up(At(15 * sign + dx, 0));
    }

    Engine::SceneObject* page = nullptr;
    Engine::SceneObject* view = nullptr;
    Engine::RectTransform* content = nullptr;
};

}  // namespace TesselFramework
