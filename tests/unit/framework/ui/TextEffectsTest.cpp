// Text effects: letter spacing and colour gradients on a label's mesh, the
// outline of a 3D text and the clipping of particles to a scroll view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/TextGradientColor.h"
#include "framework/ui/TextOutline.h"
#include "framework/ui/TextSpacing.h"
#include "framework/ui/UIParticleMask.h"
#include "unit/engine/ui/TestFont.h"
#include "unit/engine/ui/UiFixture.h"

namespace TesselFramework {
namespace {

using Engine::UIVertex;

// Holds a 400 x 200 label at size 20 that the letter-spacing and gradient tests decorate. The
// outline and particle tests build their own objects, yet they skip as well when the font is
// missing, because the check is in SetUp.
class TextEffectsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = LoadTestFont();
        // GTEST_SKIP returns from SetUp, so label is still null here. That does no harm because
        // the test body doesn't run after a skip.
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
        label = MakeRect("label", canvasObject, {0, 0}, {400, 200})
                    ->GetSceneObject()
                    ->AddComponent<Engine::Text>();
        label->SetFont(font);
        label->fontSize = 20;
    }
    // Returns a copy of the label's vertices, so the result keeps the undecorated layout after an
    // effect is added and the mesh changes. It has to be called before the effect is attached.
    std::vector<UIVertex> Plain(const std::string& text) {
        label->SetText(text);
        return label->GetMesh().vertices;
    }

    std::shared_ptr<Engine::Font> font;
    Engine::Text* label = nullptr;
};

// Compares the spaced mesh with the plain one vertex by vertex. The newline has its own entry in
// the table and the count goes on across lines: c in "ab\nc" is character 3, so it moves 3 x 2 = 6
// instead of starting again at 0.
TEST_F(TextEffectsTest, SpacingMovesEachCharacterByItsIndexInTheWholeText) {
    const struct {
        std::string text;
        std::vector<float> shifts;  // per character
    } cases[] = {{"abc", {0, 2, 4}}, {"a", {0}}, {"ab\nc", {0, 2, 4, 6}}};
    for (const auto& c : cases) {
        const std::vector<UIVertex> plain = Plain(c.text);
        auto* spacing = label->GetSceneObject()->AddComponent<TextSpacing>();
        spacing->SetTextSpacing(2.0f);
        const auto& spaced = label->GetMesh().vertices;
        ASSERT_EQ(spaced.size(), plain.size()) << c.text;
        for (size_t i = 0; i < spaced.size(); ++i) {
            // A character has four vertices, so i / 4 is its index: vertices 4 to 7 belong to
            // character 1 and move by 2.
            EXPECT_FLOAT_EQ(spaced[i].position.x, plain[i].position.x + c.shifts[i / 4])
                << c.text << " " << i;
            EXPECT_FLOAT_EQ(spaced[i].position.y, plain[i].position.y);
        }
        // Taking the effect off must bring back the plain mesh. It also keeps the next case from
        // running with two spacings on the same label.
        engine->DestroyImmediate(spacing);
        EXPECT_EQ(label->GetMesh().vertices, plain);
    }
}

// Three keys make two bands per character, each drawn as two triangles with six vertices of their
// own. That gives 12 vertices per character and 24 for "ab", with as many indices.
TEST_F(TextEffectsTest, GradientCutsEachCharacterIntoBandsAtItsKeys) {
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    const std::vector<UIVertex> plain = Plain("ab");
    auto* gradient = label->GetSceneObject()->AddComponent<TextGradientColor>();
    // The default spacing would shift b by one unit, and the positions below are measured against
    // the unspaced quads.
    gradient->SetTextSpacing(0.0f);
    gradient->SetGradient(
        Engine::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}}));

    const struct {
        // Vertices run through corners 0, 1, 2 and then 2, 3, 0 of a band. With a vertical
        // gradient the first band therefore reads red, red, green, then green, green, red.
        bool vertical;
        // For each band vertex (two bands of six): colour and, as fractions
        // from the start edge to the end edge, where it lies.
        glm::u8vec4 colors[12];
        float at[12];
    } cases[] = {
        {true,
         {red, red, green, green, green, red, green, green, blue, blue, blue, green},
         {0, 0, 0.5f, 0.5f, 0.5f, 0, 0.5f, 0.5f, 1, 1, 1, 0.5f}},
        {false,
         {red, green, green, green, red, red, green, blue, blue, blue, green, green},
         {0, 0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        gradient->SetVertical(c.vertical);
        const Engine::UIMesh& mesh = label->GetMesh();
        ASSERT_EQ(mesh.vertices.size(), 24u);
        ASSERT_EQ(mesh.indices.size(), 24u);
        for (int ch = 0; ch < 2; ++ch) {
            const UIVertex* quad = &plain[static_cast<size_t>(ch) * 4];
            // Corners 0 and 3 of the plain quad span its height, corners 0 and 1 its width. A
            // fraction of 0.5 lies halfway between the chosen pair, where the two bands meet.
            const float start = c.vertical ? quad[0].position.y : quad[0].position.x;
            const float end = c.vertical ? quad[3].position.y : quad[1].position.x;
            for (int i = 0; i < 12; ++i) {
                const UIVertex& v = mesh.vertices[static_cast<size_t>(ch * 12 + i)];
                EXPECT_EQ(v.color, c.colors[i]) << c.vertical << " " << ch << " " << i;
                EXPECT_NEAR(c.vertical ? v.position.y : v.position.x, start + (end - start) * c.at[i], 1e-4f)
                    << c.vertical << " " << ch << " " << i;
            }
        }
    }

    // Key colours multiply the text's colour per byte, (a × b) >> 8.
    label->color = glm::vec4(128.0f / 255.0f);
    gradient->SetMultiplyTextColor(true);
    // The text's colour is 128 in each byte, so red and alpha become (255 x 128) >> 8 = 32640 >> 8
    // = 127. The shift rounds down, where dividing by 255 would give 128.
    EXPECT_EQ(label->GetMesh().vertices[0].color, glm::u8vec4(127, 0, 0, 127));

    // A band needs a key at both ends, so a single key leaves nothing to draw.
    gradient->SetGradient(Engine::Gradient({{{1, 0, 0, 1}, 0.0f}}));
    EXPECT_TRUE(label->GetMesh().vertices.empty());
}

// Two keys make one band, so a character has six vertices and b starts at vertex 6. In the plain
// mesh, with four per character, it starts at vertex 4.
TEST_F(TextEffectsTest, GradientSpacesByOneUnlessSetOtherwise) {
    const std::vector<UIVertex> plain = Plain("ab");
    auto* gradient = label->GetSceneObject()->AddComponent<TextGradientColor>();
    gradient->SetGradient(Engine::Gradient({{{1, 1, 1, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}}));
    const auto& mesh = label->GetMesh().vertices;
    ASSERT_EQ(mesh.size(), 12u);
    EXPECT_FLOAT_EQ(mesh[0].position.x, plain[0].position.x);
    EXPECT_FLOAT_EQ(mesh[6].position.x, plain[4].position.x + 1.0f);
}

TEST_F(TextEffectsTest, OutlineSitsPixelSizeAboveTheTextDoubledOnLargeScreens) {
    Engine::SceneObject* cameraObject = engine->CreateSceneObject("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    // Half the view's height in world units, so 10 units fill the screen: 108 pixels per unit at a
    // height of 1080, 100 at 1000. The same pixel offset is thus a different world distance in
    // each case.
    camera->orthographicSize = 5.0f;
    cameraObject->GetTransform()->SetPosition({0, 0, -10});

    // With a pixelSize of 3, only the large screen with resolutionDependant set doubles the offset
    // to 6. Turning the flag off, or using the 1000 x 1000 screen, leaves it at 3.
    const struct {
        int width, height;
        bool dependant;
        float offset;
    } cases[] = {{1920, 1080, true, 6.0f}, {1920, 1080, false, 3.0f}, {1000, 1000, true, 3.0f}};
    for (const auto& c : cases) {
        engine->GetScreen().SetResolution(c.width, c.height, true);
        Engine::SceneObject* object = engine->CreateSceneObject("Title");
        object->GetTransform()->SetPosition({1.0f, 2.0f, 0.0f});
        auto* text = object->AddComponent<Engine::TextMesh>();
        text->text = "Hi";
        text->color = {1, 1, 1, 0.5f};
        text->characterSize = 0.1f;
        auto* renderer = object->GetComponent<Engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>("font", "GUI/Text Shader"));
        renderer->sortingOrder = 5;
        auto* outline = object->AddComponent<TextOutline>();
        outline->pixelSize = 3.0f;
        outline->resolutionDependant = c.dependant;
        Step();

        Engine::SceneObject* child = object->FindChild("outline");
        ASSERT_TRUE(child);
        // Both positions are projected to pixels, because the offset is defined on the screen and
        // not in world units.
        const glm::vec3 textScreen = camera->WorldToScreenPoint(object->GetTransform()->GetPosition());
        const glm::vec3 outlineScreen = camera->WorldToScreenPoint(child->GetTransform()->GetPosition());
        EXPECT_NEAR(outlineScreen.x - textScreen.x, 0.0f, 1e-3f) << c.width;
        EXPECT_NEAR(outlineScreen.y - textScreen.y, c.offset, 1e-3f) << c.width << " " << c.dependant;

        const auto* copy = child->GetComponent<Engine::TextMesh>();
        EXPECT_EQ(copy->text, "Hi");
        EXPECT_FLOAT_EQ(copy->characterSize, 0.1f);
        EXPECT_EQ(copy->color, glm::vec4(0, 1, 0, 0.25f));  // alpha: the text's squared
        const auto* outlineRenderer = child->GetComponent<Engine::MeshRenderer>();
        // One below the text's order of 5, so the outline is drawn behind the text.
        EXPECT_EQ(outlineRenderer->sortingOrder, 4);
        // The outline needs a material of its own: its _Color is set below, and on a shared
        // material that would tint the text too.
        ASSERT_NE(outlineRenderer->GetSharedMaterial(), renderer->GetSharedMaterial());
        EXPECT_EQ(outlineRenderer->GetSharedMaterial()->GetColor("_Color"), glm::vec4(0, 1, 0, 0.25f));

        // UpdateView copies the new string into the existing child without waiting for a frame, so
        // the copy pointer taken above still serves.
        text->text = "Bye";
        outline->UpdateView();
        EXPECT_EQ(copy->text, "Bye");
        engine->DestroyImmediate(object);
    }
}

// Covers three moments at which the clip rectangle is written: when the mask is added, when the
// scroll view reports a change, and in a later frame for an effect added after the mask.
TEST_F(TextEffectsTest, ParticleRenderersAreClippedToTheRectAsItScrolls) {
    Engine::RectTransform* view = MakeRect("View", canvasObject, {100, 50}, {200, 100});
    auto* scroll = view->GetSceneObject()->AddComponent<Engine::ScrollRect>();
    Engine::RectTransform* content = MakeRect("Content", view->GetSceneObject(), {0, 0}, {200, 300});
    scroll->SetContent(content);
    auto addEffect = [&](const std::string& name) {
        auto* renderer =
            engine->CreateSceneObject(name, content->GetSceneObject())->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(name, "Particles/Additive"));
        return renderer;
    };
    // Created before the mask, and no frame runs before the first checks, so adding the mask must
    // itself handle effects already in the content.
    Engine::MeshRenderer* first = addEffect("Spark");
    auto* mask = view->GetSceneObject()->AddComponent<UIParticleMask>();

    // The rectangle is read from the renderer's property block, not from its material.
    auto clipOf = [](Engine::Renderer* renderer) {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetVector("_ClipRect");
    };
    // Corners 0 and 2 are opposite ones, giving min x, min y, max x, max y. It is worked out anew
    // on each call, so it follows the view when that moves.
    auto expected = [&] {
        const auto corners = view->GetWorldCorners();
        return glm::vec4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    };
    EXPECT_EQ(first->GetSharedMaterial()->GetShaderName(), "Particles/UIMaskParticle");
    EXPECT_EQ(clipOf(first), expected());
    // The canvas centre is at (640, 360). The view's centre is (100, 50) from there and its half
    // size is also (100, 50), so its lower corner falls exactly on the canvas centre.
    EXPECT_EQ(expected(), glm::vec4(640 + 0, 360 + 0, 640 + 200, 360 + 100));

    view->SetAnchoredPosition({-100, -50});
    // Raised by hand, so the clip must follow the moved view through the listener alone, without a
    // frame.
    scroll->onValueChanged.Invoke({0, 0});
    EXPECT_EQ(clipOf(first), expected());

    Engine::MeshRenderer* second = addEffect("Smoke");
    // Nothing announces the new child, so it takes a frame for the mask to pick it up, swap its
    // shader and clip it.
    Step();
    EXPECT_EQ(second->GetSharedMaterial()->GetShaderName(), "Particles/UIMaskParticle");
    EXPECT_EQ(clipOf(second), expected());
    EXPECT_EQ(mask->contentChildNum, 2);
}

}  // namespace
}  // namespace TesselFramework
