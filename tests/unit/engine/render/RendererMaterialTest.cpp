/*
 * Checks when a renderer shares a material and when it owns one: asking for its own material
 * copies the shared one once and puts the copy in its place.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/unit/engine/EngineFixture.h"

namespace {

class RendererMaterialTest : public EngineFixture {
protected:
    Engine::SpriteRenderer* MakeRenderer(const char* name, std::shared_ptr<Engine::Material> material) {
        auto* renderer = engine->CreateSceneObject(name)->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(RendererMaterialTest, ARenderersMaterialIsItsOwnCopyOfTheSharedOne) {
    auto shared = std::make_shared<Engine::Material>("Glow", "Sprites/Default");
    shared->SetColor("_Color", {1, 0, 0, 1});
    auto* a = MakeRenderer("a", shared);
    auto* b = MakeRenderer("b", shared);

    // This call changes the renderer: from here on its shared material is the copy as well, as the
    // check further down shows.
    const auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Glow (Instance)");
    EXPECT_EQ(own->GetColor("_Color"), glm::vec4(1, 0, 0, 1)) << "the copy starts with the shared values";
    own->SetColor("_Color", {0, 1, 0, 1});
    // Painting the copy green leaves the shared material red, so other users of it are not
    // affected.
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->GetSharedMaterial(), shared) << "other renderers keep the shared material";
    EXPECT_EQ(a->GetMaterial(), own) << "asked again, the same copy";
    EXPECT_EQ(a->GetSharedMaterial(), own);

    // A new shared material is copied afresh; a material set as the renderer's own is not.
    auto other = std::make_shared<Engine::Material>("Other", "Sprites/Default");
    a->SetSharedMaterial(other);
    EXPECT_EQ(a->GetMaterial()->GetName(), "Other (Instance)");
    // Handing over a material as the renderer's own skips the copy, so later changes to it would
    // also reach every other holder.
    a->SetMaterial(other);
    EXPECT_EQ(a->GetMaterial(), other);

    // A copied object shares what the original drew with until it asks for its own.
    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*b->GetSceneObject());
    auto* copied = copy->GetComponent<Engine::SpriteRenderer>();
    // Has to be checked before the next line, where GetMaterial gives each of the two renderers a
    // separate copy.
    EXPECT_EQ(copied->GetSharedMaterial(), shared);
    EXPECT_NE(copied->GetMaterial(), b->GetMaterial());

    auto* bare = MakeRenderer("bare", nullptr);
    // With no material set, the default one is put in place and used directly, without the
    // instance suffix in its name.
    EXPECT_EQ(bare->GetMaterial()->GetName(), "Default-Material");
    EXPECT_EQ(bare->GetMaterial(), bare->GetSharedMaterial());
}

}  // namespace
