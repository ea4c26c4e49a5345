/*
 * Turns JSON object trees into templates, instantiates them and compares the resulting scene
 * objects with the tree. A tree goes through make_bundle.py into a bundle, is loaded as a
 * template, and is built with components looked up by class name in the registry. The Spinner
 * component records what it finds on waking, which shows that the whole tree and its references
 * are ready before hooks run. Bad components or references cost a warning and a missing part,
 * while a malformed tree fails at load.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "AssetFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// A component with fields of its own, noting what it saw when it woke.
class Spinner : public Engine::Component {
public:
    const char* ClassName() const override { return "Spinner"; }
    // References are handed over through setters because the object they name may not be built yet
    // when the fields are read. They are requested before the speed on purpose: when the speed
    // turns out to be bad, two references are already pending, and the tests can check that these
    // are dropped with the component.
    void ReadFields(const Engine::ComponentFields& fields) {
        fields.GetReference<Engine::SceneObject>("buddy", [this](Engine::SceneObject* o) { buddy = o; });
        fields.GetReference<Engine::AudioSource>("sound", [this](Engine::AudioSource* a) { sound = a; });
        // The current value serves as the fallback, so a template without a speed keeps 1. A value
        // of the wrong type, such as "fast", makes the whole component fail.
        speed = fields.Get("speed", speed);
        clip = fields.GetAsset<Engine::AudioClip>("clip");
    }
    // Takes a snapshot that cannot be had later. If waking came as soon as the component was
    // added, the count would be 0 and the buddy null, even though both would look right once
    // instantiation had finished.
    void Awake() override {
        childrenAtAwake = GetSceneObject()->GetChildren().size();
        buddyAtAwake = buddy.Get();
    }

    float speed = 1.0f;
    std::shared_ptr<Engine::AudioClip> clip;
    size_t childrenAtAwake = 0;
    Engine::Ref<Engine::SceneObject> buddy;
    Engine::Ref<Engine::AudioSource> sound;
    // A plain pointer, used only to compare addresses; unlike the Ref it does not notice when the
    // object is destroyed.
    Engine::SceneObject* buddyAtAwake = nullptr;
};

class TemplateObjectTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // Templates name components by string, so the class must be registered before anything is
        // instantiated. The registry is a shared instance, and the same name is registered again
        // for each test.
        Engine::ComponentRegistry::Instance().Register<Spinner>("Spinner");
    }

    // Packs the tree together with one second of silent mono sound (1000 samples at 1000 Hz), so
    // that templates have a clip in the same bundle to refer to.
    std::shared_ptr<Engine::AssetBundle> MakeBundle(const json& tree) {
        return Engine::AssetBundle::LoadFromFile(
            Make("t.bundle", {{"entries",
                               {Json("Assets/Res/ui/panel.template", tree),
                                Wav("Assets/Res/s.wav", 1, 1000, 16, std::vector<int>(1000, 0))}}}));
    }
};

TEST_F(TemplateObjectTest, InstantiateBuildsTheTreeThroughTheRegistry) {
    const json clipRef = {{"asset", "Assets/Res/s.wav"}};
    // Of the four components, two are wrong in different ways: "Wobbler" is not registered, and
    // the second Spinner has text for its speed. They stand between good ones, so the AudioSource
    // at the end also shows that a failure does not stop the rest of the list.
    const json tree = {{"name", "Panel"},
                       {"tag", "UI"},
                       {"layer", 5},
                       {"static", true},
                       {"position", {1, 2, 3}},
                       {"rotation", {0, 90, 0}},
                       {"scale", {2, 2, 2}},
                       {"components",
                        {{{"class", "Spinner"}, {"speed", 2.5}, {"clip", clipRef}},
                         {{"class", "Wobbler"}},
                         {{"class", "Spinner"}, {"speed", "fast"}},
                         {{"class", "AudioSource"},
                          {"clip", clipRef},
                          {"loop", true},
                          {"volume", 0.25},
                          {"enabled", false}}}},
                       {"children",
                        {{{"name", "Icon"}, {"active", false}, {"components", {{{"class", "Spinner"}}}}},
                         {{"name", "Label"}}}}};
    auto bundle = MakeBundle(tree);
    auto panel = bundle->LoadAsset<Engine::TemplateObject>("Assets/Res/ui/panel.template");
    ASSERT_TRUE(panel);
    // Loading the clip by its key gives the very object the template refers to, so the checks
    // below can compare pointers instead of contents.
    auto clip = bundle->LoadAsset<Engine::AudioClip>("Assets/Res/s.wav");

    Engine::SceneObject* parent = engine->CreateSceneObject("Canvas");
    Engine::SceneObject* copy = panel->Instantiate(*engine, parent);
    // Only the root gets the suffix; the children are found further down under their plain names.
    EXPECT_EQ(copy->GetName(), "Panel(Clone)");
    EXPECT_EQ(copy->GetParent(), parent);
    EXPECT_EQ(copy->GetTag(), "UI");
    EXPECT_EQ(copy->GetLayer(), 5);
    EXPECT_TRUE(copy->IsStatic());
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform()->GetLocalScale(), glm::vec3(2, 2, 2));
    // Turning +x by +90 degrees about y gives -z in a right-handed system. The opposite sign would
    // give +z, so this catches a reversed angle as well as swapped axes.
    const glm::vec3 turned = copy->GetTransform()->GetLocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(turned, glm::vec3(0, 0, -1)), 0.0f, 1e-5f) << "90 degrees about y";

    const auto spinners = copy->GetComponents<Spinner>();
    ASSERT_EQ(spinners.size(), 1u) << "the spinner with bad fields is skipped";
    EXPECT_FLOAT_EQ(spinners[0]->speed, 2.5f);
    EXPECT_EQ(spinners[0]->clip, clip) << "references resolve to the bundle's objects";
    EXPECT_EQ(spinners[0]->childrenAtAwake, 2u) << "hooks run once the whole tree is built";
    EXPECT_TRUE(Warned("component 'Wobbler' on 'Panel(Clone)' is not a known class"));
    EXPECT_TRUE(Warned("component 'Spinner' on 'Panel(Clone)' has bad fields"));

    auto* source = copy->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsEnabled());
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.25f);
    EXPECT_EQ(source->GetClip(), clip);

    Engine::SceneObject* icon = copy->FindChild("Icon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->IsActiveSelf());
    EXPECT_TRUE(copy->FindChild("Label"));

    // Copies are independent of each other and of the template.
    Engine::SceneObject* second = panel->Instantiate(*engine);
    EXPECT_NE(second, copy);
    EXPECT_EQ(second->GetParent(), nullptr);
    // Passing true also destroys the assets loaded from the bundle. The panel pointer is still not
    // null, but the template behind it is destroyed, so instantiating has to throw. The existing
    // copy keeps its own pointer to the clip.
    bundle->Unload(true);
    EXPECT_THROW(panel->Instantiate(*engine), Engine::NullObjectError);
    EXPECT_EQ(copy->GetComponent<Spinner>()->clip, clip) << "instances hold what they use";
}

TEST_F(TemplateObjectTest, FieldsReferToObjectsOfTheirOwnCopy) {
    // Paths start at the object that owns the component: "Icon" is a child, "./View" a child too,
    // and "../Label" a sibling. A leading slash starts from the roots and uses the template's
    // name, so "/Panel/Label" resolves even though the copy is called "Panel(Clone)".
    const auto ref = [](const char* path) { return json{{"object", path}}; };
    const json tree = {
        {"name", "Panel"},
        {"components",
         {{{"class", "Spinner"}, {"buddy", ref("Icon")}, {"sound", ref("Icon")}},
          {{"class", "ScrollRect"}, {"content", ref("View/Content")}, {"viewport", ref("./View")}}}},
        {"children",
         {{{"name", "Icon"},
           {"components",
            {{{"class", "Spinner"}, {"buddy", ref("../Label")}, {"sound", ref("/Panel/Label")}},
             {{"class", "Spinner"}, {"buddy", ref("/Panel")}, {"speed", "fast"}},
             {{"class", "Spinner"}, {"buddy", ref("Nowhere/Else")}},
             {{"class", "Spinner"}, {"buddy", "Label"}}}}},
          {{"name", "Label"}, {"components", {{{"class", "AudioSource"}}}}},
          {{"name", "View"},
           {"components", {{{"class", "RectTransform"}}}},
           {"children", {{{"name", "Content"}, {"components", {{{"class", "RectTransform"}}}}}}}}}}};
    // The pointer to the bundle is dropped at the end of this statement, without a call to Unload,
    // and the template can still be instantiated twice.
    auto panel = MakeBundle(tree)->LoadAsset<Engine::TemplateObject>("Assets/Res/ui/panel.template");
    ASSERT_TRUE(panel);
    Engine::SceneObject* first = panel->Instantiate(*engine);
    Engine::SceneObject* second = panel->Instantiate(*engine);
    // Two copies of the same tree exist at once under the same names. Comparing each against its
    // own children proves that a path, even one from the roots, never leads into the other copy.
    for (Engine::SceneObject* copy : {first, second}) {
        Engine::SceneObject* icon = copy->FindChild("Icon");
        Engine::SceneObject* label = copy->FindChild("Label");
        auto* top = copy->GetComponent<Spinner>();
        EXPECT_EQ(top->buddy.Get(), icon);
        EXPECT_EQ(top->buddyAtAwake, icon) << "references are in place before the tree wakes";
        // The path is good but the icon lacks the wanted component. Only this field stays null;
        // the Spinner itself and its buddy are kept.
        EXPECT_EQ(top->sound.Get(), nullptr) << "the icon has no audio source";
        const auto inner = icon->GetComponents<Spinner>();
        // The icon lists four spinners. The one with text for its speed and the one whose buddy is
        // a bare string instead of an object with a path are dropped. The first and the one
        // pointing nowhere remain, so the latter is at index 1.
        ASSERT_EQ(inner.size(), 2u) << "the spinner with bad fields is skipped, references and all";
        EXPECT_EQ(inner[0]->buddy.Get(), label);
        EXPECT_EQ(inner[0]->sound.Get(), label->GetComponent<Engine::AudioSource>())
            << "a path from the roots";
        EXPECT_EQ(inner[1]->buddy.Get(), nullptr) << "a path to nowhere leaves the field unset";
        auto* scroll = copy->GetComponent<Engine::ScrollRect>();
        ASSERT_TRUE(scroll);
        // The path names an object, while the field wants a RectTransform, so the reference has to
        // find that component on the object two levels down.
        EXPECT_EQ(scroll->GetContent(),
                  copy->FindChild("View")->FindChild("Content")->GetComponent<Engine::RectTransform>());
        EXPECT_EQ(scroll->GetViewport(), copy->FindChild("View")->GetComponent<Engine::RectTransform>());
    }
    EXPECT_TRUE(Warned("component 'Spinner' on 'Panel(Clone)', field 'sound': 'Icon' has no such component"));
    EXPECT_TRUE(
        Warned("component 'Spinner' on 'Icon', field 'buddy': no object at 'Nowhere/Else'; left unset"));
    EXPECT_TRUE(Warned("component 'Spinner' on 'Icon' has bad fields"));
}

TEST_F(TemplateObjectTest, MalformedTreeFailsToLoad) {
    // The bundle itself is well formed; only the tree inside it is wrong, with text where the list
    // of children belongs. The error therefore shows when the template is loaded, as a null result
    // and a warning, before anything is built.
    auto bundle = MakeBundle({{"name", "Bad"}, {"children", "none"}});
    EXPECT_FALSE(bundle->LoadAsset("Assets/Res/ui/panel.template"));
    EXPECT_TRUE(Warned("\"children\" is a list"));
}

TEST_F(TemplateObjectTest, RegistryAddsComponentsByClassName) {
    Engine::SceneObject* object = engine->CreateSceneObject("o");
    auto& registry = Engine::ComponentRegistry::Instance();
    // The registry returns a pointer to the base class, so the cast checks that the name led to
    // the right type and not merely to some component.
    EXPECT_TRUE(dynamic_cast<Engine::AudioSource*>(registry.AddComponent(*object, "AudioSource")));
    EXPECT_TRUE(dynamic_cast<Spinner*>(registry.AddComponent(*object, "Spinner")));
    // An unknown name returns null and must leave the object unchanged, which the count below
    // confirms.
    EXPECT_EQ(registry.AddComponent(*object, "Nothing"), nullptr);
    EXPECT_TRUE(Warned("no component class named 'Nothing'"));
    EXPECT_EQ(object->GetAllComponents().size(), 3u) << "the transform and the two added";
}

}  // namespace
