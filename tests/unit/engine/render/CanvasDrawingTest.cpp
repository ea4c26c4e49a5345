/*
 * Draws UI canvases over the small camera scene and compares single pixels with exact colours. The
 * fixture's helpers build rects, images and textures in screen pixels; a test lays them out, calls
 * Step to render and passes the result to ExpectPixels or Pixel. The cases cover draw order and
 * blending, both kinds of mask, sprite sampling, partial fills and text. Colours are worked out by
 * hand from 8-bit blending, so a change in rounding shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "unit/engine/render/CameraSceneFixture.h"
#include "unit/engine/ui/TestFont.h"

namespace Engine {
namespace {

using Rgba = glm::u8vec4;

// x and y count from the bottom-left pixel of the screen.
struct PixelCase {
    int x, y;
    Rgba expected;
};

// The 16 x 16 camera scene (black) with an overlay canvas: canvas units are screen pixels.
class CanvasDrawingTest : public CameraSceneFixture {
protected:
    // The base class sets the screen to 16 x 16 first, so the canvas is created at that size.
    void SetUp() override {
        CameraSceneFixture::SetUp();
        canvas = MakeCanvas(0);
    }
    Canvas* MakeCanvas(int sortingOrder) {
        auto* made = engine->CreateSceneObject("Canvas")->AddComponent<Canvas>();
        made->sortingOrder = sortingOrder;
        return made;
    }
    // A rect whose bottom-left corner is at screen pixel corner `corner`.
    SceneObject* MakeRect(SceneObject* parent, glm::vec2 corner, glm::vec2 size) {
        SceneObject* object = engine->CreateSceneObject("rect", parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        // Anchors and pivot all sit at bottom-left corners, so the anchored position is the offset
        // from the parent's corner. Subtracting that corner turns a screen position into such an
        // offset: for a parent at 4,4, corner 0,0 becomes -4,-4. The parent must have a
        // RectTransform, as it is dereferenced unchecked.
        rect->SetAnchoredPosition(corner -
                                  glm::vec2(parent->GetComponent<RectTransform>()->GetWorldCorners()[0]));
        return object;
    }
    // With no sprite set, the image fills its rect with the plain colour.
    Image* MakeImage(SceneObject* parent, glm::vec2 corner, glm::vec2 size, glm::vec4 color = glm::vec4(1)) {
        auto* image = MakeRect(parent, corner, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    SceneObject* Root() { return canvas->GetSceneObject(); }
    void ExpectPixels(const std::vector<PixelCase>& cases) {
        for (const PixelCase& c : cases)
            EXPECT_EQ(Pixel(c.x, c.y), c.expected) << "pixel " << c.x << "," << c.y;
    }
    // A texture whose texels are `rgba`, row by row from the top.
    static std::shared_ptr<Texture2D> Texture(int width, int height, const std::vector<Rgba>& rgba) {
        auto texture = std::make_shared<Texture2D>("texture", width, height);
        std::vector<std::uint8_t> bytes;
        for (const Rgba& c : rgba) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        texture->SetPixels32(bytes);
        return texture;
    }

    Canvas* canvas = nullptr;
};

TEST_F(CanvasDrawingTest, OverlayImagesCoverTheirRectsInHierarchyOrderOverSprites) {
    AddSprite(Solid({255, 255, 255, 255}, 16, 16), {0, 0, 0});
    // Red over pixels 2..7 x 3..6; half-transparent green (a later sibling, so
    // in front) over 6..9 x 3..6; a plain graphic over everything draws nothing.
    MakeImage(Root(), {2, 3}, {6, 4}, {1, 0, 0, 1});
    // Alpha 0.5 is stored as 128 of 255. Over red that leaves 127 red and adds 128 green; over the
    // white sprite, green returns to 128 + 127 = 255 while red and blue drop to 127.
    MakeImage(Root(), {6, 3}, {4, 4}, {0, 1, 0, 0.5f});
    MakeRect(Root(), {0, 0}, {16, 16})->AddComponent<Graphic>();
    Step();
    ExpectPixels({
        {2, 3, {255, 0, 0, 255}},
        {5, 6, {255, 0, 0, 255}},
        {1, 3, {255, 255, 255, 255}},
        {2, 7, {255, 255, 255, 255}},
        {6, 3, {127, 128, 0, 255}},    // green over red
        {7, 5, {127, 128, 0, 255}},    // on the quad's diagonal: blended once
        {9, 6, {127, 255, 127, 255}},  // green over the sprite
        {10, 6, {255, 255, 255, 255}},
        {9, 2, {255, 255, 255, 255}},
    });
}

TEST_F(CanvasDrawingTest, CanvasesDrawBySortingOrderWhateverTheirCreationOrder) {
    const struct {
        int first, second;
        Rgba expected;
    } cases[] = {{0, 1, {0, 255, 0, 255}}, {1, 0, {255, 0, 0, 255}}, {2, 2, {0, 255, 0, 255}}};
    // Created after the fixture's canvas. `first` is the order of the red canvas and `second` that
    // of this green one; the higher order lands in front, and at 2 against 2 the canvas created
    // later wins.
    Canvas* other = MakeCanvas(0);
    MakeImage(Root(), {0, 0}, {16, 16}, {1, 0, 0, 1});
    MakeImage(other->GetSceneObject(), {0, 0}, {16, 16}, {0, 1, 0, 1});
    for (const auto& c : cases) {
        // The orders change between steps on the same two canvases, so a new order has to take
        // effect on the next frame.
        canvas->sortingOrder = c.first;
        other->sortingOrder = c.second;
        Step();
        EXPECT_EQ(Pixel(8, 8), c.expected) << c.first << " vs " << c.second;
    }
}

TEST_F(CanvasDrawingTest, RectMasksClipToTheIntersectionOfTheirRects) {
    // Covers pixels 1..6 both ways. The red strip is its direct child, so the outer mask alone
    // clips it, to columns 1..6.
    SceneObject* outer = MakeRect(Root(), {1, 1}, {6, 6});
    outer->AddComponent<RectMask2D>();
    MakeImage(outer, {0, 3}, {16, 2}, {1, 0, 0, 1});
    // Covers columns 4..13, and as a child of the outer rect it is clipped by that too. The green
    // strip inside it survives where both overlap, in columns 4..6.
    SceneObject* inner = MakeRect(outer, {4, 0}, {10, 16});
    inner->AddComponent<RectMask2D>();
    MakeImage(inner, {0, 5}, {16, 1}, {0, 1, 0, 1});
    Step();
    ExpectPixels({
        {0, 3, {0, 0, 0, 255}},
        {1, 3, {255, 0, 0, 255}},
        {6, 4, {255, 0, 0, 255}},
        {7, 4, {0, 0, 0, 255}},
        {3, 5, {0, 0, 0, 255}},  // inside the outer mask, outside the inner one
        {4, 5, {0, 255, 0, 255}},
        {6, 5, {0, 255, 0, 255}},
        {7, 5, {0, 0, 0, 255}},  // inside the inner mask, outside the outer one
    });
}

TEST_F(CanvasDrawingTest, MaskClipsChildrenToItsGraphicsOpaquePixels) {
    // The mask's sprite is opaque white on its left half and clear on its right half.
    auto texture = Texture(2, 1, {{255, 255, 255, 255}, {255, 255, 255, 0}});
    // Covers pixels 4..11. The two texels are stretched to 4 columns each, so 4..7 are opaque and
    // 8..11 clear.
    Image* maskImage = MakeImage(Root(), {4, 4}, {8, 8});
    maskImage->SetSprite(std::make_shared<Sprite>("mask", texture, glm::vec4(0, 0, 2, 1)));
    auto* mask = maskImage->GetSceneObject()->AddComponent<Mask>();
    // Reaches over the whole screen, so any edge seen in the result comes from the mask.
    MakeImage(maskImage->GetSceneObject(), {0, 0}, {16, 16}, {0, 0, 1, 0.5f});
    const struct {
        bool show;
        Rgba left;
    } cases[] = {{true, {127, 127, 255, 255}}, {false, {0, 0, 128, 255}}};
    for (const auto& c : cases) {
        // Hiding the graphic doesn't switch off the clipping. Shown, half blue lies over white and
        // gives 127, 127, 255; hidden, it lies over the black background and gives 0, 0, 128.
        mask->showMaskGraphic = c.show;
        Step();
        ExpectPixels({
            {4, 4, c.left},
            {7, 11, c.left},
            {8, 4, {0, 0, 0, 255}},  // the clear half
            {3, 8, {0, 0, 0, 255}},  // outside the mask
            {6, 12, {0, 0, 0, 255}},
        });
    }
}

TEST_F(CanvasDrawingTest, ImagesSampleTheirSpritesTexels) {
    // Top row red, green, blue, white; bottom row black, yellow, cyan, magenta.
    auto texture = Texture(4, 2,
                           {{255, 0, 0, 255},
                            {0, 255, 0, 255},
                            {0, 0, 255, 255},
                            {255, 255, 255, 255},
                            {0, 0, 0, 255},
                            {255, 255, 0, 255},
                            {0, 255, 255, 255},
                            {255, 0, 255, 255}});
    // The middle two columns, each texel 2 x 2 pixels.
    MakeImage(Root(), {4, 4}, {4, 4})
        ->SetSprite(std::make_shared<Sprite>("s", texture, glm::vec4(1, 0, 2, 2)));
    Step();
    // The sprite rect 1,0,2,2 picks green and blue from the top row, yellow and cyan from the
    // bottom one. Pixel columns 4..5 show the first texel column and 6..7 the second; the top
    // texel row lands on pixel rows 6..7. Column 8 is just past the image.
    ExpectPixels({
        {4, 7, {0, 255, 0, 255}},
        {7, 7, {0, 0, 255, 255}},
        {4, 4, {255, 255, 0, 255}},
        {7, 5, {0, 255, 255, 255}},
        {8, 5, {0, 0, 0, 255}},
    });
}

TEST_F(CanvasDrawingTest, FilledImagesCoverTheFilledPart) {
    using M = Image::FillMethod;
    // `inside` must be filled and `outside` empty. Horizontal at 0.25 fills 16 * 0.25 = 4 columns,
    // 0..3, so column 3 is white and column 4 black. Vertical with origin 1 fills from the top, so
    // half covers rows 8..15. A quarter of Radial360 from origin 0 covers the lower left when
    // clockwise and the lower right otherwise.
    const struct {
        M method;
        int origin;
        bool clockwise;
        float amount;
        glm::ivec2 inside, outside;
    } cases[] = {
        {M::Horizontal, 0, true, 0.25f, {3, 8}, {4, 8}},   {M::Vertical, 1, true, 0.5f, {5, 8}, {5, 7}},
        {M::Radial360, 0, true, 0.25f, {3, 3}, {12, 3}},   {M::Radial360, 0, true, 0.25f, {3, 3}, {3, 12}},
        {M::Radial360, 0, false, 0.25f, {12, 3}, {3, 3}},  {M::Radial90, 0, true, 0.5f, {2, 12}, {12, 2}},
        {M::Radial180, 0, false, 0.5f, {12, 12}, {3, 12}},
    };
    Image* image = MakeImage(Root(), {0, 0}, {16, 16});
    image->type = Image::Type::Filled;
    for (const auto& c : cases) {
        // One image serves all the cases, so method, origin, direction and amount must all be set
        // again or the previous case's value would carry over.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Step();
        const std::string label = std::to_string(static_cast<int>(c.method)) + (c.clockwise ? " cw" : " ccw");
        EXPECT_EQ(Pixel(c.inside.x, c.inside.y), Rgba(255, 255, 255, 255)) << label;
        EXPECT_EQ(Pixel(c.outside.x, c.outside.y), Rgba(0, 0, 0, 255)) << label;
    }
}

TEST_F(CanvasDrawingTest, TextDrawsFreeTypeGlyphCoverageInItsColour) {
    auto font = LoadTestFont();
    if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
    // The glyphs need more room than 16 x 16. The canvas was made for the smaller screen, so it is
    // refitted before the text rect is placed in it.
    engine->GetScreen().SetResolution(64, 32, false);
    canvas->FitToScreen();
    auto* text = MakeRect(Root(), {2, 2}, {60, 28})->AddComponent<Text>();
    text->SetFont(font);
    text->fontSize = 24;
    text->color = {1, 0.5f, 0, 1};
    text->SetText("O I");
    Step();

    const glm::mat4 toScreen = text->GetTransform()->GetLocalToWorldMatrix();
    // Finds the inclusive pixel box of one glyph. A quad has four vertices, with the top-left at
    // index 0 and the bottom-right at index 2. As y grows upwards, the lower bound takes its y
    // from the bottom-right vertex and the upper bound from the top-left. The final - 1 turns an
    // edge into the last covered pixel: edges at 3 and 13 give 3..12.
    const auto box = [&](int quad, glm::ivec2& min, glm::ivec2& max) {
        const UIMesh& mesh = text->GetMesh();
        const glm::vec3 topLeft(toScreen * glm::vec4(mesh.vertices[quad * 4].position, 1));
        const glm::vec3 bottomRight(toScreen * glm::vec4(mesh.vertices[quad * 4 + 2].position, 1));
        min = glm::ivec2(glm::round(glm::vec2(topLeft.x, bottomRight.y)));
        max = glm::ivec2(glm::round(glm::vec2(bottomRight.x, topLeft.y))) - 1;
    };
    glm::ivec2 oMin, oMax, iMin, iMax;
    box(0, oMin, oMax);
    // Quad 2 is the I, because the space between the letters has a quad of its own.
    box(2, iMin, iMax);
    const glm::ivec2 oCentre = (oMin + oMax) / 2;
    const int row = oCentre.y;

    EXPECT_EQ(Pixel(oCentre.x, row), Rgba(0, 0, 0, 255)) << "the hole of the O";
    // The text's red is 1, so over black the red channel equals the glyph coverage. Taking the
    // maximum from the left edge to the hole finds the stroke without knowing its exact column,
    // and 200 leaves room for soft edges.
    int ring = 0;
    for (int x = oMin.x; x < oCentre.x; ++x) ring = std::max<int>(ring, Pixel(x, row).r);
    EXPECT_GT(ring, 200) << "the left stroke of the O";
    // Makes sure there is at least one column between the letters, so the loop below really checks
    // something.
    ASSERT_LT(oMax.x + 1, iMin.x);
    for (int x = oMax.x + 1; x < iMin.x; ++x)
        EXPECT_EQ(Pixel(x, row), Rgba(0, 0, 0, 255)) << "space at " << x;
    const Rgba stem = Pixel((iMin.x + iMax.x) / 2, (iMin.y + iMax.y) / 2);
    // Full coverage gives the text colour itself, with 0.5 stored as 128. Multiplying by the
    // colour twice would bring green down to about 64.
    EXPECT_EQ(stem, Rgba(255, 128, 0, 255)) << "the middle of the I, in the text's colour once";
}

}  // namespace
}  // namespace Engine
