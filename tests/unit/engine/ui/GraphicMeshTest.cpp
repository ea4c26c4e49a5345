// Graphic meshes: the vertex helper, the text label's character quads and
// when meshes are rebuilt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFont.h"
#include "UiFixture.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Errors.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

namespace {

using Engine::UIVertex;

// Sets the position alone; the other fields keep their defaults, which matters where whole
// vertices are compared.
UIVertex At(float x, float y) {
    UIVertex vertex;
    vertex.position = {x, y, 0.0f};
    return vertex;
}

// Pushes every vertex up by `lift`; records its runs.
class Lift : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override {
        ++runs;
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex vertex;
            // The vertex is read into a local, so the change reaches the mesh only through
            // SetUIVertex below.
            vh.PopulateUIVertex(vertex, i);
            vertex.position.y += lift;
            vh.SetUIVertex(vertex, i);
        }
    }
    float lift = 100.0f;
    // Counts whole passes over a mesh, not vertices, so a test can tell how often the mesh was
    // rebuilt.
    int runs = 0;
};

TEST(VertexHelperTest, QuadsStreamSixVerticesInTriangleOrder) {
    Engine::VertexHelper vh;
    vh.AddUIVertexQuad({At(0, 1), At(1, 1), At(1, 0), At(0, 0)});
    vh.AddUIVertexQuad({At(2, 1), At(3, 1), At(3, 0), At(2, 0)});
    EXPECT_EQ(vh.currentVertCount(), 8);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    // Corners 0 to 3 of a quad become the triangles 0,1,2 and 2,3,0; the second quad repeats this
    // with its indices raised by 4.
    const int expected[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    for (size_t i = 0; i < stream.size(); ++i) {
        UIVertex quadVertex;
        vh.PopulateUIVertex(quadVertex, expected[i]);
        EXPECT_EQ(stream[i], quadVertex) << i;
    }

    // A rebuilt stream makes one triangle of every three vertices.
    vh.Clear();
    // The stream holds shared corners twice, and they are not merged again: two quads had 8
    // vertices, but their 12 streamed ones come back as 12 vertices and 12 indices.
    vh.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(vh.currentVertCount(), 12);
    EXPECT_EQ(vh.currentIndexCount(), 12);
    std::vector<UIVertex> again;
    vh.GetUIVertexStream(again);
    EXPECT_EQ(again, stream);

    // With 12 vertices the last valid index is 11, so 12 is the first one out of range; -1 covers
    // the lower end.
    EXPECT_THROW(vh.AddTriangle(0, 1, 12), Engine::ArgumentError);
    UIVertex out;
    EXPECT_THROW(vh.PopulateUIVertex(out, -1), Engine::ArgumentError);
    EXPECT_THROW(vh.SetUIVertex(out, 12), Engine::ArgumentError);
}

TEST(GradientTest, EvaluatesLinearlyBetweenSortedKeysAndHoldsTheEnds) {
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    // The keys are passed out of order on purpose: blue at 1.0 comes first, and the gradient has
    // to sort them.
    const Engine::Gradient gradient({{blue, 1.0f}, {red, 0.2f}, {green, 0.6f}});
    // At 0.4 the position between the red key at 0.2 and the green one at 0.6 is (0.4 - 0.2) / 0.4
    // = 0.5, an even mix. Below 0.2 and above 1.0 the nearest end colour holds.
    const struct {
        float t;
        glm::vec4 color;
    } cases[] = {
        {0.0f, red},  {0.2f, red}, {0.4f, (red + green) * 0.5f}, {0.6f, green}, {0.8f, (green + blue) * 0.5f},
        {1.0f, blue}, {2.0f, blue}};
    for (const auto& c : cases) {
        const glm::vec4 got = gradient.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.color[i], 1e-5f) << "t " << c.t;
    }
    // A gradient without keys given evaluates to opaque white.
    EXPECT_EQ(Engine::Gradient().Evaluate(0.5f), glm::vec4(1.0f));
}

class TextMeshTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = LoadTestFont();
        // The skip returns from SetUp with the label still null; the test body is then not run, so
        // the helpers below never use it.
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
        rect = MakeRect("label", canvasObject, {0, 0}, {400, 200});
        // With this pivot x grows from 0 at the left edge, and lines further down have smaller y.
        rect->SetPivot({0.0f, 1.0f});  // mesh coordinates from the top left
        label = rect->GetSceneObject()->AddComponent<Engine::Text>();
        label->SetFont(font);
        label->fontSize = 20;
    }
    // Asks the label for its mesh on every call, so a changed setting shows in the next read
    // without a frame step. Don't keep the reference across such a change.
    const std::vector<UIVertex>& Vertices() { return label->GetMesh().vertices; }
    glm::vec3 Position(int i) { return Vertices()[static_cast<size_t>(i)].position; }
    // The baseline a character's quad stands on.
    float Baseline(int quad, char32_t ch) {
        Engine::CharacterInfo info;
        EXPECT_TRUE(font->GetCharacterInfo(ch, info, label->fontSize));
        // Vertex 3 of a quad is its bottom left, which lies minY from the baseline. With a bottom
        // at -20 and a minY of -4, the baseline is at -16. This makes lines comparable although
        // their characters reach down to different depths.
        return Position(quad * 4 + 3).y - static_cast<float>(info.minY);
    }
    // A hidden character keeps its quad, but with all four corners at one point, so nothing is
    // drawn.
    bool Collapsed(int quad) {
        for (int k = 1; k < 4; ++k)
            if (Position(quad * 4 + k) != Position(quad * 4)) return false;
        return true;
    }

    std::shared_ptr<Engine::Font> font;
    Engine::RectTransform* rect = nullptr;
    Engine::Text* label = nullptr;
};

TEST_F(TextMeshTest, EveryCharacterHasAQuadPlacedByItsAdvance) {
    label->SetText("ab c\nd");
    // Six characters, including the space and the line feed, give 6 * 4 vertices and 6 * 6
    // indices. As none is left out, the quad number equals the character index.
    ASSERT_EQ(Vertices().size(), 24u);
    EXPECT_EQ(label->GetMesh().indices.size(), 36u);
    // Glyph boxes: top left, top right, bottom right, bottom left.
    Engine::CharacterInfo a, b;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', a, 20));
    ASSERT_TRUE(font->GetCharacterInfo(U'b', b, 20));
    EXPECT_FLOAT_EQ(Position(0).x, a.minX);
    EXPECT_FLOAT_EQ(Position(1).x, a.maxX);
    EXPECT_GT(Position(0).y, Position(3).y);
    EXPECT_FLOAT_EQ(Position(4).x, a.advance + b.minX);
    // The space and the line feed show nothing; d starts the next line.
    EXPECT_TRUE(Collapsed(2));
    EXPECT_TRUE(Collapsed(4));
    EXPECT_FALSE(Collapsed(3));
    // Quad 5 is the d after the line feed at index 4.
    EXPECT_NEAR(Baseline(0, U'a') - Baseline(5, U'd'), label->GetLineHeight(), 1e-3f);
    EXPECT_LT(Position(20).x, Position(12).x);
}

TEST_F(TextMeshTest, WrappingMatchesTheMeasuredLines) {
    label->SetText("one two three four five six seven");
    // The width lies between "one two" and "one two three", so the first break has to fall before
    // the third word.
    rect->SetSizeDelta({label->MeasureWidth("one two thr"), 200});
    const auto lines = label->BreakLines(label->GetText(), rect->GetSize().x);
    ASSERT_GT(lines.size(), 2u);
    // Each line's first character sits at the left edge, one line lower.
    size_t first = 0;
    for (size_t line = 0; line < lines.size(); ++line) {
        const int quad = static_cast<int>(first);
        // The tolerance of 3 allows for the gap between the line's start and the glyph's own left
        // edge.
        EXPECT_NEAR(Position(quad * 4 + 3).x, 0.0f, 3.0f) << line;
        const char32_t ch = static_cast<char32_t>(label->GetText()[first]);
        EXPECT_NEAR(Baseline(0, U'o') - Baseline(quad, ch), label->GetLineHeight() * static_cast<float>(line),
                    1e-3f)
            << line;
        // If the first line is "one two", the next starts at 7 + 1 = 8, the t of "three". Without
        // the extra 1 the index would point at the space.
        first += lines[line].size() + 1;  // and the space the break ate
    }
}

TEST_F(TextMeshTest, RichTextTagsAreHiddenAndStyleWhatTheyEnclose) {
    label->color = {1, 1, 1, 1};
    label->SetText("<color=#FF000080>a</color><b>b</b><x>");
    const std::string text = label->GetText();
    // The text is plain ASCII, so its byte count is also its number of characters.
    ASSERT_EQ(Vertices().size(), text.size() * 4);
    for (int quad = 0; quad < 17; ++quad) EXPECT_TRUE(Collapsed(quad)) << quad;  // <color=#FF000080>
    EXPECT_FALSE(Collapsed(17));
    // The opening tag fills quads 0 to 16, so the a is quad 17. The tag's last two hex digits, 80,
    // give the alpha of 128.
    EXPECT_EQ(Vertices()[4 * 17].color, glm::u8vec4(255, 0, 0, 128));
    EXPECT_TRUE(Collapsed(18));
    // After the a come eight characters of closing tag (18 to 25) and three of the bold tag (26 to
    // 28), which puts the b at 29.
    EXPECT_EQ(Vertices()[4 * 29].color, glm::u8vec4(255));  // b, after the colour closed
    EXPECT_FALSE(Collapsed(29));
    // An unknown tag shows as written.
    EXPECT_FALSE(Collapsed(static_cast<int>(text.size()) - 2));

    label->supportRichText = false;
    // Quad 1 is the c of "color", which becomes visible once tags are taken as ordinary text.
    EXPECT_FALSE(Collapsed(1));
}

TEST_F(TextMeshTest, QuadTagsReserveTheirBoxOnTheBaseline) {
    label->SetText("a<quad name=x size=30 width=2 />b");
    const int quad = 1;
    // The width is a factor of the size, 2 * 30 = 60, while the height is the size itself.
    EXPECT_FLOAT_EQ(Position(quad * 4 + 1).x - Position(quad * 4).x, 60.0f);
    EXPECT_FLOAT_EQ(Position(quad * 4).y - Position(quad * 4 + 3).y, 30.0f);
    // The tag is 31 characters long, at indices 1 to 31. Its first quad carries the whole box and
    // the others collapse, so the b is quad 32.
    for (int hidden = 2; hidden < 32; ++hidden) EXPECT_TRUE(Collapsed(hidden)) << hidden;
    Engine::CharacterInfo a, b;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', a, 20));
    ASSERT_TRUE(font->GetCharacterInfo(U'b', b, 20));
    EXPECT_FLOAT_EQ(Position(32 * 4).x, a.advance + 60.0f + b.minX);
}

TEST_F(TextMeshTest, MeshFollowsTheSettingsAndTheEnabledModifiers) {
    label->SetText("ab");
    const float top = Position(0).y;
    auto* lift = rect->GetSceneObject()->AddComponent<Lift>();
    EXPECT_FLOAT_EQ(Position(0).y, top + 100.0f);

    Step();
    // Taken after one frame has settled the mesh, since the reads above may already have run the
    // modifier.
    const int runs = lift->runs;
    Step();
    EXPECT_EQ(lift->runs, runs);  // nothing changed: no rebuild

    label->color = {0, 1, 0, 1};
    Step();
    // Exactly one more run: a single change must not cause several rebuilds in a frame.
    EXPECT_EQ(lift->runs, runs + 1);  // rebuilt in the frame
    EXPECT_EQ(Vertices()[0].color, glm::u8vec4(0, 255, 0, 255));

    label->fontSize = 40;
    EXPECT_GT(Position(1).x - Position(0).x, 0.0f);
    // Position(3) includes the lift of 100, which the added 100 cancels: the glyph's bottom lies
    // below the earlier, unlifted top.
    EXPECT_GT(top - Position(3).y + 100.0f, 0.0f);
    const float wide = Position(1).x - Position(0).x;
    label->fontSize = 20;
    EXPECT_LT(Position(1).x - Position(0).x, wide);

    lift->SetEnabled(false);
    // Disabling the modifier alone is enough to rebuild the mesh without it, with no frame step in
    // between.
    EXPECT_FLOAT_EQ(Position(0).y, top);
    label->SetText("");
    EXPECT_TRUE(Vertices().empty());
}

}  // namespace
