/*
 * Tests the framework's start-up and its registry of managers. Start-up, run either by adding Main
 * to an object or by calling StartUp on the facade, puts the managers on the object named
 * GameManager and registers them by name. The tests check their order, that a repeat adds nothing,
 * how lookups treat known, unknown and repeated names, and what happens once a manager or the
 * GameManager object is destroyed. Each test begins with an empty registry, so any test that needs
 * managers has to start the framework itself.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/AllManagers.h"
#include "framework/core/Main.h"
#include "framework/core/ManagerName.h"
#include "framework/core/NotiConst.h"
#include "unit/framework/FrameworkFixture.h"

namespace TesselFramework {
namespace {

using StartUpTest = FrameworkFixture;

// Lists the class names in the order the components were added, which makes the order of start-up
// testable. Transform is left out because it does not come from the framework.
std::vector<std::string> ComponentClasses(Engine::SceneObject* o) {
    std::vector<std::string> out;
    for (auto& c : o->GetAllComponents())
        if (std::string(c->ClassName()) != "Transform") out.push_back(c->ClassName());
    return out;
}

TEST_F(StartUpTest, MainAddsElevenManagersInOrderOnce) {
    // Adding Main is enough to run start-up: the checks follow directly, without a step.
    engine->CreateSceneObject("Boot")->AddComponent<Main>();
    const std::vector<std::string> expected = {"MultiThreadManager", "UpdateManager",     "LuaManager",
                                               "SoundManager",       "TimerManager",      "NetworkManager",
                                               "ResourceManager",    "ObjectPoolManager", "SceneManager",
                                               "NativeManager",      "GameManager"};
    EXPECT_EQ(ComponentClasses(gameManager), expected);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text, "Game Started");
    // The start-up command is gone once it has run, and this is what makes the second StartUp
    // below harmless.
    EXPECT_FALSE(TesselAppFacade::Instance().HasCommand(NotiConst::START_UP));
    auto& tweens = Engine::TweenManager::Of(*engine);
    EXPECT_FALSE(tweens.RecycleAllByDefault());
    EXPECT_TRUE(tweens.UseSafeMode());
    EXPECT_EQ(tweens.GetLogBehaviour(), Engine::LogBehaviour::ErrorsOnly);

    // A second start-up reaches no command and adds nothing.
    TesselAppFacade::Instance().StartUp();
    EXPECT_EQ(ComponentClasses(gameManager), expected);

    Step();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const Line& l) { return l.text == "当前分辨率1280 x 720   1280 x 720"; }));

    // The framework's components can be added by class name from then on.
    Engine::SceneObject* pad = engine->CreateSceneObject("Pad");
    for (const char* name : {"CameraScale", "TouchBehaviour", "LuaPointerHandler", "AnimationEvent"}) {
        const Engine::Component* added = Engine::ComponentRegistry::Instance().AddComponent(*pad, name);
        ASSERT_NE(added, nullptr) << name;
        EXPECT_STREQ(added->ClassName(), name);
    }
}

TEST_F(StartUpTest, RegistryLookupsFollowRegisteredNames) {
    TesselAppFacade::Instance().StartUp();
    auto& facade = TesselAppFacade::Instance();
    EXPECT_NE(facade.GetManager<TimerManager>(ManagerName::Timer), nullptr);
    // The key is the registered name, not the class name, so "TimerManager" finds nothing. Thread
    // and Panel have names too, but start-up registers no manager under them, and lookup then
    // returns null instead of throwing.
    EXPECT_EQ(facade.GetManager<TimerManager>("TimerManager"), nullptr);
    EXPECT_EQ(facade.GetManager<ThreadManager>(ManagerName::Thread), nullptr);
    EXPECT_EQ(facade.GetManager<TesselManager>(ManagerName::Panel), nullptr);

    // An existing name returns the registered manager and adds no component.
    auto* first = facade.GetManager<SoundManager>(ManagerName::Sound);
    EXPECT_EQ(facade.AddManager<SoundManager>(ManagerName::Sound), first);
    EXPECT_EQ(gameManager->GetComponents<SoundManager>().size(), 1u);
    // Sound is already held by a SoundManager. Asking for another type under that name throws, so
    // a caller never gets a pointer of the wrong type.
    EXPECT_THROW(facade.AddManager<LuaManager>(ManagerName::Sound), Engine::InvalidOperationError);

    // The object form never replaces an entry.
    auto* other = engine->CreateSceneObject("Other");
    facade.AddManager(ManagerName::Sound, other);
    EXPECT_EQ(facade.GetManager<SoundManager>(ManagerName::Sound), first);
}

// Exposes the protected getters for the test.
class Probe : public TesselManager {
public:
    SoundManager* Sound() { return GetSoundManager(); }
    TimerManager* Timer() { return GetTimerManager(); }
};

TEST_F(StartUpTest, CachedGetterLooksUpAgainAfterDestroy) {
    TesselAppFacade::Instance().StartUp();
    auto* probe = engine->CreateSceneObject("Probe")->AddComponent<Probe>();
    // The first call fills the probe's cache and the second must return the same pointer. After
    // the destroy, the getter must notice that the cached manager is dead and return null, while
    // the other managers stay reachable.
    SoundManager* sound = probe->Sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(probe->Sound(), sound);
    engine->Destroy(sound);
    Step();
    EXPECT_EQ(probe->Sound(), nullptr);  // the registry still names the dead object
    EXPECT_NE(probe->Timer(), nullptr);
}

TEST_F(StartUpTest, MissingGameManagerObjectFailsWithNullObjectError) {
    // The fixture has already created the object, so it is removed first, and the step completes
    // the removal. Resetting the facade then discards whatever it held from before, and StartUp
    // has to look for the object again.
    engine->Destroy(gameManager);
    Step();
    TesselAppFacade::ResetForNewEngine();
    EXPECT_THROW(TesselAppFacade::Instance().StartUp(), Engine::NullObjectError);
}

}  // namespace
}  // namespace TesselFramework
