#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lua/ScriptFunction.h"
#include "unit/engine/ui/UiFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {

// A 300 x 200 scroll view "List" at the canvas centre (Viewport/Content
// inside), an inactive row template "Row", and a script function `fill`
// that records the data indexes it is given (`rows[i]` is the last row
// object given index i).
class TableViewFixture : public UiFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RunLua(
            "calls = {} rows = {} "
            "function fill(row, i) calls[#calls + 1] = tostring(i) rows[i] = row end");
    }
    void TearDown() override {
        state.Dispose();
        UiFixture::TearDown();
    }
    Engine::ScrollRect& MakeScrollView(bool vertical) {
        list = MakeImage("List", canvasObject, {0, 0}, {300, 200});
        auto* scroll = list->AddComponent<Engine::ScrollRect>();
        Engine::RectTransform* viewport = MakeRect("Viewport", list, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        content = MakeRect("Content", viewport->GetSceneObject(), {0, 0}, {300, 200}, {0, 1}, {0, 1});
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        scroll->inertia = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        return *scroll;
    }
    Engine::SceneObject* MakeTemplate(glm::vec2 size) {
        Engine::SceneObject* row = MakeRect("Row", canvasObject, {0, 0}, size)->GetSceneObject();
        row->SetActive(false);
        return row;
    }
    TesselLua::ScriptFunction Fill() { return state.GetFunction("fill"); }
    // The indexes given to `fill` since the last call, space-separated.
    std::string Calls() {
        const std::string calls = Eval("table.concat(calls, ' ')");
        RunLua("calls = {}");
        return calls;
    }
    // Moves the content and runs the frame whose late pass reports it.
    void ScrollContentTo(glm::vec2 anchored) {
        content->SetAnchoredPosition(anchored);
        Step();
    }

    Engine::SceneObject* list = nullptr;
    Engine::RectTransform* content = nullptr;
};

}  // namespace TesselFramework
