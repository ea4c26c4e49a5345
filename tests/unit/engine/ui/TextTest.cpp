/*
 * Checks a font's metrics and how a label measures and wraps text with them. The fixture loads a
 * real font and makes a label of size 20; without the font file the tests are skipped. Expected
 * widths are summed from the font's own advances rather than written as fixed numbers, so they do
 * not depend on the exact build of the font installed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/assets/Font.h"
#include "engine/ui/Text.h"

namespace {

using Engine::CharacterInfo;
using Engine::FontStyle;

std::shared_ptr<Engine::Font> LoadFont(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives no bytes, hence the null below.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return Engine::Font::FromBytes("DejaVuSans", std::move(bytes));
}

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        // Skipping returns from SetUp at once, so label stays null, and the test body is not run.
        if (!font) GTEST_SKIP() << "DejaVuSans.ttf is not installed (scripts/install-deps.sh)";
        label = MakeImage("label", canvasObject, {0, 0}, {1000, 100})->AddComponent<Engine::Text>();
        label->SetFont(font);
        label->fontSize = 20;
    }
    std::shared_ptr<Engine::Font> font;
    Engine::Text* label = nullptr;
};

TEST_F(TextTest, CharacterInfoIsThereOnlyOnceRequested) {
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'W', info, 20, FontStyle::Normal));
    font->RequestCharactersInTexture("W", 20, FontStyle::Normal);
    ASSERT_TRUE(font->GetCharacterInfo(U'W', info, 20, FontStyle::Normal));
    EXPECT_FLOAT_EQ(info.advance, font->GetAdvance(U'W', 20));
    EXPECT_GT(info.maxX, info.minX);
    EXPECT_FALSE(font->GetCharacterInfo(U'W', info, 21, FontStyle::Normal));  // another size
    EXPECT_FALSE(font->GetCharacterInfo(U'W', info, 20, FontStyle::Bold));    // another style

    CharacterInfo bold;
    font->RequestCharactersInTexture("W", 20, FontStyle::Bold);
    ASSERT_TRUE(font->GetCharacterInfo(U'W', bold, 20, FontStyle::Bold));
    EXPECT_GT(bold.advance, info.advance);
}

TEST_F(TextTest, PreferredWidthIsTheSumOfTheGlyphAdvances) {
    label->SetText("Hello, 世界");
    float expected = 0.0f;
    // Goes over code points, not UTF-8 bytes, so a Chinese character adds one advance.
    for (char32_t ch : std::u32string(U"Hello, 世界")) expected += font->GetAdvance(ch, 20);
    EXPECT_GT(expected, 50.0f);
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), expected);
    EXPECT_FLOAT_EQ(label->MeasureWidth("Hello, 世界"), expected);

    label->SetText("wide line\nshort");
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), label->MeasureWidth("wide line"));
    const float atTwenty = label->GetPreferredWidth();
    label->fontSize = 40;
    EXPECT_NEAR(label->GetPreferredWidth(), 2 * atTwenty, 0.5f);  // unhinted advances scale with size
}

TEST_F(TextTest, PreferredHeightCountsWrappedLines) {
    const float line = label->GetLineHeight();
    EXPECT_NEAR(line, 20.0f * font->GetLineHeight() / font->GetUnitsPerEm(), 1e-4);
    label->SetText("one two three four");
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), line);
    const float wordsWidth = label->MeasureWidth("one two");
    // One unit of slack lets "one two" fit on a line, while "three" and "four" get a line each,
    // which makes three.
    label->GetRectTransform()->SetSizeDelta({wordsWidth + 1.0f, 100});
    EXPECT_EQ(label->BreakLines("one two three four", wordsWidth + 1.0f).size(), 3u);
    label->lineSpacing = 1.5f;
    // The first line counts once and the two after it 1.5 times each: 1 + 3 = 4 line heights.
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), line * (1.0f + 2 * 1.5f));
    label->horizontalOverflow = Engine::Text::HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), line);
}

}  // namespace
