/*
 * Checks both kinds of pool in ObjectPoolManager: named pools holding copies of a prefab, and
 * pools of plain values looked up by their type. The fixture builds a prefab with a tag, a scale,
 * a particle system and an inactive child, so a copy can be compared in detail. Tests take objects
 * with Get and give them back with Release, then compare the returned pointers, the counts and the
 * exact console messages. ClearLines is called just before the step whose messages are checked, so
 * that earlier output does not count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "framework/core/ManagerName.h"
#include "framework/services/ObjectPoolManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

class ObjectPoolManagerTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        pools = AddManager<ObjectPoolManager>(ManagerName::ObjectPool);
        prefab = engine->CreateSceneObject("Bullet");
        prefab->SetTag("Ammo");
        prefab->GetTransform()->SetLocalScale(glm::vec3(2.0f));
        prefab->AddComponent<Engine::ParticleSystem>()->emissionRate = 3;
        // Inactive so that the test can tell whether a copy keeps the active state of its
        // children.
        engine->CreateSceneObject("Trail", prefab)->SetActive(false);
    }
    ObjectPoolManager* pools = nullptr;
    Engine::SceneObject* prefab = nullptr;
};

TEST_F(ObjectPoolManagerTest, APoolHandsOutItsCopiesAndThenReportsExhaustion) {
    // Two copies are made up front. The 10 does not let the pool grow: the third Get below returns
    // null although only two objects are out.
    pools->CreatePool("bullets", 2, 10, prefab);
    Engine::SceneObject* root = gameManager->FindChild("ObjectPool");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildren().size(), 2u);

    Engine::SceneObject* a = pools->Get("bullets");
    Engine::SceneObject* b = pools->Get("bullets");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsActiveInHierarchy());
    EXPECT_EQ(a->GetParent(), root);
    // A copy of the whole tree, components and settings included.
    EXPECT_EQ(a->GetName(), "Bullet(Clone)");
    EXPECT_EQ(a->GetTag(), "Ammo");
    EXPECT_EQ(a->GetTransform()->GetLocalScale(), glm::vec3(2.0f));
    ASSERT_NE(a->GetComponent<Engine::ParticleSystem>(), nullptr);
    EXPECT_EQ(a->GetComponent<Engine::ParticleSystem>()->emissionRate, 3);
    ASSERT_NE(a->FindChild("Trail"), nullptr);
    EXPECT_FALSE(a->FindChild("Trail")->IsActiveSelf());

    ClearLines();
    EXPECT_EQ(pools->Get("bullets"), nullptr);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, Engine::LogType::Warning);
    EXPECT_EQ(lines[0].text, "No object available & cannot grow pool: bullets");
    EXPECT_EQ(lines[1].type, Engine::LogType::Warning);
    EXPECT_EQ(lines[1].text, "No object available in pool. Consider setting fixedSize to false.: bullets");

    pools->Release("bullets", a);
    EXPECT_FALSE(a->IsActiveSelf());
    // The other copy is still out, so the one just released is the only one that can come back.
    EXPECT_EQ(pools->Get("bullets"), a);
}

TEST_F(ObjectPoolManagerTest, UnknownAndWrongPoolNames) {
    auto pool = pools->CreatePool("bullets", 1, 1, prefab);
    EXPECT_EQ(pools->GetPool("bullets"), pool);
    EXPECT_EQ(pools->GetPool("shells"), nullptr);
    Engine::SceneObject* a = pools->Get("bullets");
    ClearLines();

    EXPECT_EQ(pools->Get("shells"), nullptr);
    pools->Release("shells", a);
    // Called on the pool itself, this reaches the pool's own name check, which logs a different
    // message than the manager does for an unknown name.
    pool->ReturnObjectToPool("shells", a);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, Engine::LogType::Error);
    EXPECT_EQ(lines[0].text, "Invalid pool name specified: shells");
    EXPECT_EQ(lines[1].type, Engine::LogType::Warning);
    EXPECT_EQ(lines[1].text, "No pool available with name: shells");
    EXPECT_EQ(lines[2].type, Engine::LogType::Error);
    EXPECT_EQ(lines[2].text, "Trying to add object to incorrect pool bullets ");
    EXPECT_TRUE(a->IsActiveSelf());  // left where it was
    // The pool's single object is still out, and the release under a wrong name did not put it
    // back.
    EXPECT_EQ(pool->AvailableCount(), 0);

    // A null object or prefab throws, unlike an unknown name, which is merely logged.
    EXPECT_THROW(pools->Release("bullets", nullptr), Engine::NullObjectError);
    EXPECT_THROW(pools->CreatePool("none", 1, 1, nullptr), Engine::NullObjectError);
}

TEST_F(ObjectPoolManagerTest, CreatingAPoolAgainReplacesIt) {
    auto first = pools->CreatePool("bullets", 1, 1, prefab);
    auto second = pools->CreatePool("bullets", 3, 3, prefab);
    EXPECT_EQ(pools->GetPool("bullets"), second);
    // The count is that of the second pool alone: 3, not 1 + 3.
    EXPECT_EQ(second->AvailableCount(), 3);
}

struct Bullet {
    int damage = 0;
};

TEST_F(ObjectPoolManagerTest, PlainPools) {
    EXPECT_EQ(pools->Get<std::shared_ptr<Bullet>>(), nullptr);  // no pool: the default value
    pools->Release(std::make_shared<Bullet>());                 // no pool: nothing happens

    std::vector<std::string> calls;
    auto pool = pools->CreatePool<std::shared_ptr<Bullet>>(
        [&](std::shared_ptr<Bullet>& b) { calls.push_back("get " + std::to_string(b->damage)); },
        [&](std::shared_ptr<Bullet>& b) { calls.push_back("release " + std::to_string(b->damage)); });
    EXPECT_EQ(pools->GetPool<std::shared_ptr<Bullet>>(), pool);
    // The pool starts empty and has no way to make a value, so asking it directly throws.
    EXPECT_THROW(pool->Get(), Engine::InvalidOperationError);

    auto bullet = std::make_shared<Bullet>(Bullet{7});
    // Release takes any value of the type, including one that never came out of the pool; that is
    // how this pool gets filled.
    pools->Release(bullet);
    ClearLines();
    pools->Release(bullet);  // already on top
    EXPECT_TRUE(HasLine(Engine::LogType::Error,
                        "Internal error. Trying to destroy object that is already released to pool."));
    // The repeated release is reported but not refused, so the same bullet is now in the pool
    // twice and the release callback has run twice.
    EXPECT_EQ(pool->countInactive(), 2);
    EXPECT_EQ(pools->Get<std::shared_ptr<Bullet>>(), bullet);
    EXPECT_EQ(calls, (std::vector<std::string>{"release 7", "release 7", "get 7"}));
}

}  // namespace
}  // namespace TesselFramework
