/*
 * Checks which UI elements a ray from a screen point hits and in what order, front to back. Most
 * tests build overlapping images and compare the names of the hits at chosen points; the last one
 * sends real pointer moves and asks whether the pointer is over an element.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

namespace {

using Engine::PointerEventData;
using Engine::RaycastResult;

class RaycastTest : public UiFixture {
protected:
    std::vector<std::string> HitNames(glm::vec2 screen) {
        // A probe of its own leaves the event system's pointer state alone, so points can be
        // tested without simulating input.
        PointerEventData probe(events);
        probe.position = screen;
        std::vector<RaycastResult> hits;
        events->RaycastAll(probe, hits);
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits) names.push_back(hit.sceneObject->GetName());
        return names;
    }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreInFront) {
    Engine::SceneObject* back = MakeImage("back", canvasObject, {0, 0}, {200, 200});
    MakeImage("child", back, {0, 0}, {50, 50});
    MakeImage("front", canvasObject, {50, 0}, {100, 100});
    // The front image spans 0 to 100 in x, so this point lies right on its left edge, which counts
    // as a hit.
    EXPECT_EQ(HitNames(At(0, 0)), (std::vector<std::string>{"front", "child", "back"}));
    EXPECT_EQ(HitNames(At(-90, 0)), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(HitNames(At(300, 0)).empty());
}

TEST_F(RaycastTest, OnlyActiveEnabledRaycastTargetsInsideMasksAreHit) {
    Engine::SceneObject* off = MakeImage("notTarget", canvasObject, {0, 0}, {100, 100});
    off->GetComponent<Engine::Image>()->raycastTarget = false;
    MakeImage("inactive", canvasObject, {0, 0}, {100, 100})->SetActive(false);
    MakeImage("disabled", canvasObject, {0, 0}, {100, 100})->GetComponent<Engine::Image>()->SetEnabled(false);
    Engine::SceneObject* mask = MakeImage("mask", canvasObject, {0, 0}, {100, 100});
    mask->AddComponent<Engine::RectMask2D>();
    // The child spans -200 to 200 in x, but its mask ends at 50, so a point at 150 is inside the
    // child's rect and still hits nothing.
    MakeImage("clipped", mask, {0, 0}, {400, 20});

    EXPECT_EQ(HitNames(At(0, 0)), (std::vector<std::string>{"clipped", "mask"}));
    EXPECT_TRUE(HitNames(At(150, 0)).empty());  // the long child outside its mask
}

TEST_F(RaycastTest, HigherSortingOrderCanvasesComeFirst) {
    Engine::SceneObject* top = engine->CreateSceneObject("TopCanvas");
    top->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    top->AddComponent<Engine::GraphicRaycaster>();
    MakeImage("popup", top, {0, 0}, {100, 100});
    MakeImage("page", canvasObject, {0, 0}, {100, 100});
    // Hits from both canvases end up in one list, sorted by canvas before the order within each
    // canvas matters.
    EXPECT_EQ(HitNames(At(0, 0)), (std::vector<std::string>{"popup", "page"}));
}

TEST_F(RaycastTest, PointerOverAnElementFollowsTheInput) {
    MakeImage("panel", canvasObject, {0, 0}, {100, 100});
    EXPECT_FALSE(events->IsPointerOverGameObject());  // no pointer yet
    Move(At(0, 0));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Move(At(200, 0));
    // The answer follows the latest move and does not stay true after the pointer has left.
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

}  // namespace
