/*
 * Loads components from JSON whose fields name other objects by path, and checks that each field
 * ends up pointing at the right object or component. A table pairs the JSON of a component with a
 * check, and the fixture packs that JSON into a small template tree, loads it from a bundle and
 * instantiates it. The same check then runs on the built tree, on a copy of it and on the built
 * tree again, which shows that copies refer into themselves and leave their source alone. Separate
 * tests cover a list field given a single reference and a reference that leads out of the copied
 * tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/scene/CameraMovement.h"
#include "framework/scene/FollowTrack.h"
#include "framework/scene/GazeAt.h"
#include "framework/scene/Init.h"
#include "framework/scene/LineComponent.h"
#include "framework/scene/MeshDecal.h"
#include "framework/scene/MoveControl.h"
#include "framework/scene/PetFlow.h"
#include "framework/scene/PlayerMove.h"
#include "framework/scene/WaypointCircuit.h"
#include "framework/scene/WindMgr.h"
#include "framework/ui/PageView.h"
#include "framework/ui/PageViewEnhance.h"
#include "framework/ui/PageViewMark.h"
#include "framework/ui/TableView.h"
#include "framework/ui/TableViewCtrl.h"
#include "framework/ui/TextureAnimation.h"
#include "unit/engine/assets/AssetFixture.h"

namespace TesselFramework {
namespace {

using Engine::SceneObject;
using Engine::Transform;
using json = nlohmann::json;

// A reference is an object with the single key "object". The cases use a path below the
// component's own object, such as "A", and one that starts at the root, "/Rig/B".
json Ref(const char* path) {
    return {{"object", path}};
}

// The objects a case's component refers to, in one built tree.
struct Tree {
    // Plain references into a live tree: a Tree owns nothing and must not outlast the objects it
    // was made from.
    SceneObject& root;
    SceneObject& a;
    SceneObject& b;
    Transform* A() const { return a.GetTransform(); }
    Transform* B() const { return b.GetTransform(); }
};

struct Case {
    // Doubles as the component's class: the test copies it into the JSON under "class", so it must
    // match the name the component is registered under.
    const char* name;
    json component;
    // False for components that are not copied with their object.
    bool copied;
    // Gets the tree as an argument instead of capturing objects, so that one check can be run
    // against the original and the copy. It runs up to three times for a case and must therefore
    // only read.
    std::function<void(const Tree&)> check;
};

// Throws when the component is missing, since it returns a reference and has no null to give back;
// the ASSERT_NO_THROW around each check turns that into a test failure.
template <class C>
C& Get(const Tree& t) {
    C* component = t.root.GetComponent<C>();
    if (!component) throw std::runtime_error("missing component");
    return *component;
}

// Every case's component sits on the root "Rig", whose children "A" and
// "B" are what the fields name.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"WaypointCircuit",
         {{"waypoints", {Ref("A"), Ref("Nowhere"), Ref("B")}}, {"smoothRoute", false}},
         true,
         [](const Tree& t) {
             const auto& c = Get<WaypointCircuit>(t);
             // Three entries go in and two come out. The list closes up over the lost one, so B,
             // third in the JSON, is found at index 1 and no null is left between.
             ASSERT_EQ(c.waypoints.size(), 2u) << "the entry that leads nowhere is left out";
             EXPECT_EQ(c.waypoints[0].Get(), t.A());
             EXPECT_EQ(c.waypoints[1].Get(), t.B());
             EXPECT_FALSE(c.smoothRoute);
         }},
        {"FollowTrack",
         {{"circuit", Ref("/Rig/B")}, {"speed", 3}},
         true,
         [](const Tree& t) {
             // The reference names only an object; the type of the field decides what is taken
             // from it. Here it is the WaypointCircuit that Build puts on B.
             EXPECT_EQ(Get<FollowTrack>(t).circuit.Get(), t.b.GetComponent<WaypointCircuit>());
             EXPECT_EQ(Get<FollowTrack>(t).speed, 3.0f);
         }},
        {"WindMgr",
         {{"obstacles", {Ref("B"), Ref("A")}}},
         true,
         [](const Tree& t) {
             const auto& obstacles = Get<WindMgr>(t).obstacles;
             ASSERT_EQ(obstacles.size(), 2u);
             // B is listed before A, against the order of the children in the tree, so this also
             // shows that the order of the JSON list is kept.
             EXPECT_EQ(obstacles[0].Get(), t.B());
             EXPECT_EQ(obstacles[1].Get(), t.A());
         }},
        {"GazeAt",
         {{"lookAtTarget", Ref("A")}, {"leftFootTarget", Ref("B")}, {"animator", Ref("B")}},
         true,
         [](const Tree& t) {
             const auto& c = Get<GazeAt>(t);
             EXPECT_EQ(c.lookAtTarget.Get(), t.A());
             EXPECT_EQ(c.leftFootTarget.Get(), t.B());
             // The same reference to B gives a Transform for leftFootTarget and an Animator here,
             // again by the type of the field.
             EXPECT_EQ(c.animator.Get(), t.b.GetComponent<Engine::Animator>());
         }},
        {"PetFlow",
         {{"player", Ref("A")}, {"anim", Ref("B")}},
         true,
         [](const Tree& t) {
             EXPECT_EQ(Get<PetFlow>(t).player.Get(), t.A());
             EXPECT_EQ(Get<PetFlow>(t).anim.Get(), t.b.GetComponent<Engine::Animator>());
         }},
        {"PlayerMove",
         {{"anim", Ref("B")}},
         true,
         [](const Tree& t) {
             EXPECT_EQ(Get<PlayerMove>(t).anim.Get(), t.b.GetComponent<Engine::Animator>());
         }},
        {"MeshDecal",
         {{"targetMesh", Ref("B")}, {"offset", 0.25}},
         true,
         [](const Tree& t) {
             EXPECT_EQ(Get<MeshDecal>(t).targetMesh.Get(), t.B());
             EXPECT_EQ(Get<MeshDecal>(t).offset, 0.25f);
         }},
        {"CameraMovement",
         {{"player", Ref("B")}},
         true,
         [](const Tree& t) { EXPECT_EQ(Get<CameraMovement>(t).player.Get(), t.B()); }},
        {"MoveControl",
         {{"hTransform", Ref("A")}, {"animator", Ref("B")}},
         true,
         [](const Tree& t) {
             EXPECT_EQ(Get<MoveControl>(t).hTransform.Get(), t.A());
             EXPECT_EQ(Get<MoveControl>(t).animator.Get(), t.b.GetComponent<Engine::Animator>());
         }},
        {"LineComponent",
         {{"m_EndPoint", Ref("B")}},
         true,
         [](const Tree& t) { EXPECT_EQ(Get<LineComponent>(t).m_EndPoint.Get(), t.B()); }},
        {"PageView",
         {{"defPage", Ref("A")}, {"delay", 0.5}},
         true,
         [](const Tree& t) {
             // A field that holds a scene object gets the named object itself, not one of its
             // components.
             EXPECT_EQ(Get<PageView>(t).defPage.Get(), &t.a);
             EXPECT_EQ(Get<PageView>(t).delay, 0.5f);
         }},
        {"PageViewEnhance",
         {{"defPage", Ref("B")}},
         true,
         [](const Tree& t) { EXPECT_EQ(Get<PageViewEnhance>(t).defPage.Get(), &t.b); }},
        {"PageViewMark",
         {{"toggleGroup", Ref("B")}, {"toggleTemplate", Ref("B")}},
         true,
         [](const Tree& t) {
             EXPECT_EQ(Get<PageViewMark>(t).toggleGroup.Get(), t.b.GetComponent<Engine::ToggleGroup>());
             EXPECT_EQ(Get<PageViewMark>(t).toggleTemplate.Get(), t.b.GetComponent<Engine::Toggle>());
         }},
        {"TableViewCtrl",
         {{"content", Ref("A")}, {"cell", Ref("B")}, {"Herizontal", true}, {"cellSize", {10, 20}}},
         true,
         [](const Tree& t) {
             const auto& c = Get<TableViewCtrl>(t);
             EXPECT_EQ(c.content.Get(), &t.a);
             EXPECT_EQ(c.cell.Get(), &t.b);
             EXPECT_TRUE(c.Herizontal);
             EXPECT_EQ(c.cellSize, glm::vec2(10, 20));
         }},
        {"TableView",
         {{"itemTemplate", Ref("B")}, {"content", Ref("A")}, {"maxPerLine", 3}},
         true,
         [](const Tree& t) {
             const auto& c = Get<TableView>(t);
             EXPECT_EQ(c.itemTemplate.Get(), &t.b);
             // This is why A carries a RectTransform in the tree that Build makes; without it
             // there would be nothing to point at.
             EXPECT_EQ(c.content.Get(), t.a.GetComponent<Engine::RectTransform>());
             EXPECT_EQ(c.maxPerLine, 3);
         }},
        {"TextureAnimation",
         {{"TextureFrames", {{{"asset", "Assets/Res/f.png"}}, {{"asset", "Assets/Res/gone.png"}}}},
          {"FPS", 12},
          {"Loop", true}},
         true,
         [](const Tree& t) {
             const auto& c = Get<TextureAnimation>(t);
             ASSERT_EQ(c.TextureFrames.size(), 1u) << "the frame that was not found is left out";
             // Width 2 identifies the frame as f.png, which Build packs as a 2 x 1 image; gone.png
             // is never put into the bundle.
             EXPECT_EQ(c.TextureFrames[0]->GetWidth(), 2);
             EXPECT_EQ(c.FPS, 12.0f);
             EXPECT_TRUE(c.Loop);
         }},
        {"Init",
         {{"Templates", {Ref("B"), Ref("A")}}, {"TemplateNum", 4}},
         false,
         [](const Tree& t) {
             const auto& c = Get<Init>(t);
             ASSERT_EQ(c.Templates.size(), 2u);
             EXPECT_EQ(c.Templates[0].Get(), &t.b);
             EXPECT_EQ(c.Templates[1].Get(), &t.a);
             EXPECT_EQ(c.TemplateNum, 4);
         }},
    };
    return cases;
}

class ReferenceFieldsTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The template names its components by class, so the framework's classes have to be
        // registered before the first Build.
        RegisterFrameworkComponents(Engine::ComponentRegistry::Instance());
    }

    // The template "Rig" holding `component`, built once.
    SceneObject* Build(json component) {
        // B carries one of each component type that the cases look up through a reference, and A
        // only a RectTransform. A new case whose field needs another component type has to add it
        // here.
        const json tree = {{"name", "Rig"},
                           {"components", {std::move(component)}},
                           {"children",
                            {{{"name", "A"}, {"components", {{{"class", "RectTransform"}}}}},
                             {{"name", "B"},
                              {"components",
                               {{{"class", "Animator"}},
                                {{"class", "ToggleGroup"}},
                                {{"class", "Toggle"}},
                                {{"class", "WaypointCircuit"}}}}}}}};
        // The image is 2 x 1 pixels with four channels, hence eight values of 255. The member
        // keeps the bundle alive after Build returns, until the next call replaces it.
        m_bundle = Engine::AssetBundle::LoadFromFile(
            Make("t.bundle", {{"entries",
                               {Json("Assets/Res/rig.template", tree),
                                Png("Assets/Res/f.png", 2, 1, std::vector<int>(8, 255))}}}));
        auto rig = m_bundle->LoadAsset<Engine::TemplateObject>("Assets/Res/rig.template");
        // Null means that the template could not be loaded, so callers assert on the result before
        // using it.
        return rig ? rig->Instantiate(*engine) : nullptr;
    }
    // Dereferences both children without a check, so the root must be a built rig or a copy of
    // one.
    static Tree TreeOf(SceneObject& root) { return {root, *root.FindChild("A"), *root.FindChild("B")}; }

private:
    std::shared_ptr<Engine::AssetBundle> m_bundle;
};

TEST_F(ReferenceFieldsTest, FieldsLandAndCopiesReferToTheirOwnTree) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        json component = c.component;
        component["class"] = c.name;
        SceneObject* built = Build(component);
        ASSERT_TRUE(built);
        // A missing component throws and ends the whole test, whereas a failed ASSERT inside a
        // check leaves only that check, and the loop goes on to the next case.
        ASSERT_NO_THROW(c.check(TreeOf(*built)));
        if (!c.copied) continue;
        SceneObject* copy = Engine::ObjectCloner::Instantiate(*built);
        // The checks compare pointers with the A and B of the tree they are given, so a copy whose
        // fields still pointed into the original would fail here.
        ASSERT_NO_THROW(c.check(TreeOf(*copy))) << "the copy refers into the copy";
        ASSERT_NO_THROW(c.check(TreeOf(*built))) << "and the original is untouched";
    }
    // The index in the warning counts the entries of the JSON list: "Nowhere" stands at position 1
    // there, although the loaded list has B at that index. The warning stems from the first case
    // and is looked up after the loop.
    EXPECT_TRUE(Warned("field 'waypoints[1]': no object at 'Nowhere'"));
}

TEST_F(ReferenceFieldsTest, AReferenceListOfTheWrongShapeSkipsTheComponent) {
    // A single reference where a list is expected costs the object this component, but the rest of
    // the tree is still built.
    SceneObject* built = Build({{"class", "WaypointCircuit"}, {"waypoints", Ref("A")}});
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetComponent<WaypointCircuit>(), nullptr);
    EXPECT_TRUE(
        Warned("component 'WaypointCircuit' on 'Rig(Clone)' has bad fields (field 'waypoints': not a "
               "list of references)"));
}

// A copy's references to objects outside the copied tree stay as they were.
TEST_F(ReferenceFieldsTest, CopiesKeepReferencesOutsideTheirTree) {
    SceneObject* built = Build({{"class", "CameraMovement"}});
    ASSERT_TRUE(built);
    SceneObject* player = engine->CreateSceneObject("Player");
    // The player is a separate object outside the rig, set by hand because a path in the template
    // could only name something that exists when it is loaded.
    built->GetComponent<CameraMovement>()->player = player->GetTransform();
    SceneObject* copy = Engine::ObjectCloner::Instantiate(*built);
    // The player has no counterpart in the copy, so the original and the copy share the same
    // target.
    EXPECT_EQ(copy->GetComponent<CameraMovement>()->player.Get(), player->GetTransform());
}

}  // namespace
}  // namespace TesselFramework
