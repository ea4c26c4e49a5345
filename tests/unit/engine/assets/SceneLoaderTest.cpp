/*
 * Loads a scene from a bundle while frames are stepped and checks what survives the change of
 * scene. The bundle has to be loaded first, since the loader looks a scene up by name among those
 * already available. Routines waiting on the operation show when the change becomes visible to
 * game code, and a table of names pins down the lookup rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "AssetFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

using Engine::SceneLoadOperation;

// Waits in a routine for a scene load and notes what it saw afterwards.
class Waiter : public Engine::Component {
public:
    void Wait(std::shared_ptr<SceneLoadOperation> operation) { StartRoutine(Run(std::move(operation))); }
    bool resumed = false;
    std::string sceneAfter;

private:
    // The operation is taken by value so that the coroutine frame owns a share of it across the
    // wait; a reference would dangle once Wait returns.
    Engine::Routine Run(std::shared_ptr<SceneLoadOperation> operation) {
        co_await *operation;
        resumed = true;
        // Reading the name straight after resuming shows that the new scene is already active when
        // waiters continue.
        sceneAfter = GetEngine().GetActiveScene().GetName();
    }
};

class SceneLoaderTest : public AssetFixture {
protected:
    std::shared_ptr<Engine::AssetBundle> MakeSceneBundle() {
        // The nesting of braces matters: nlohmann::json makes an object of a list whose elements
        // are all pairs starting with a string, and an array of other lists. The extra level
        // around a single component or child keeps it an array of one.
        const json scene = {{"objects",
                             {{{"name", "Main Camera"},
                               {"tag", "MainCamera"},
                               {"components", {{{"class", "Camera"}, {"fieldOfView", 45}}}}},
                              {{"name", "Canvas"}, {"children", {{{"name", "Button"}}}}}}}};
        return Engine::AssetBundle::LoadFromFile(
            Make("scenes.bundle", {{"entries", {Json("Assets/Res/scenes/login.scene", scene)}}}));
    }
};

TEST_F(SceneLoaderTest, BackgroundLoadReplacesTheScenesAndKeepsPersistentObjects) {
    auto bundle = MakeSceneBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Assets/Res/scenes/login.scene"});
    Engine::SceneObject* manager = engine->CreateSceneObject("GameManager");
    // Without this mark the manager would go with the old scene, and the keeper's routine would
    // never note its result.
    engine->DontDestroyOnLoad(manager);
    auto* keeper = manager->AddComponent<Waiter>();
    Engine::Ref<Engine::SceneObject> old = engine->CreateSceneObject("Old");
    auto* doomed = old->AddComponent<Waiter>();

    auto operation = Engine::SceneLoader::Of(*engine).LoadSceneAsync("login");
    ASSERT_TRUE(operation);
    keeper->Wait(operation);
    doomed->Wait(operation);  // its owner goes with the old scene, in the middle of the wait
    StepUntil([&] { return keeper->resumed; });
    EXPECT_TRUE(keeper->resumed);
    EXPECT_EQ(keeper->sceneAfter, "login");
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_FALSE(old) << "objects of the replaced scene are destroyed";
    EXPECT_EQ(engine->Find("GameManager"), manager);
    EXPECT_TRUE(engine->Find("Button"));
    Engine::Camera* camera = Engine::Camera::GetMain(*engine);
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    const glm::mat4 projection = camera->GetProjectionMatrix();
    // The vertical scale is 1 / tan(45 / 2 degrees), about 2.414, which shows that the field of
    // view is vertical and in degrees. The horizontal scale is that times 720 / 1280, about 1.358.
    EXPECT_NEAR(projection[1][1], 1.0f / std::tan(glm::radians(22.5f)), 1e-5f);
    EXPECT_NEAR(projection[0][0], projection[1][1] * 720.0f / 1280.0f, 1e-5f) << "the screen's aspect";
}

TEST_F(SceneLoaderTest, ScenesAreFoundByNameKeyOrKeyEnd) {
    auto bundle = MakeSceneBundle();
    // A scene matches by its bare name, its whole key, or an end of the key that starts at a
    // folder boundary. "gin.scene" does end the key but starts inside a file name, and
    // "scenes/login" has a folder but lacks the extension, so both fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"login", true},
        {"scenes/login.scene", true},
        {"Assets/Res/scenes/login.scene", true},
        {"login.scene", true},
        {"ogin", false},
        {"gin.scene", false},
        {"scenes/login", false},
    };
    for (const auto& [name, found] : cases) EXPECT_EQ(!bundle->FindScene(name).empty(), found) << name;

    // An unknown scene gives a null operation and a warning, not an exception, so callers have to
    // test the result before waiting on it.
    EXPECT_FALSE(Engine::SceneLoader::Of(*engine).LoadSceneAsync("menu"));
    EXPECT_TRUE(Warned("no loaded scene is named 'menu'"));
}

}  // namespace
