// Marked-up text laid out as one label per styled run, wrapping at the width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Font.h"
#include "engine/core/SceneObject.h"
#include "engine/host/FileBytes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/RichText.h"
#include "unit/engine/EngineFixture.h"

namespace TesselFramework {
namespace {

// Expected positions are derived from widths measured with the same font, not written down as
// numbers, so the checks don't depend on exact glyph metrics.
class RichTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The font is read from the system path, so these tests need DejaVu Sans installed there.
        font = Engine::Font::FromBytes(
            "DejaVuSans", Engine::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    }
    RichText& Paragraph(float width, float height) {
        Engine::SceneObject* object = engine->CreateSceneObject("Paragraph");
        // The size is set before RichText is added, and the component's `maxWidth` comes out equal
        // to this width.
        object->AddComponent<Engine::RectTransform>()->SetSizeDelta({width, height});
        auto* rich = object->AddComponent<RichText>();
        rich->font = font;
        rich->fontSize = 20;
        rich->lineSpace = 30;
        return *rich;
    }
    // Looks at direct children only. Underlines are children of their label and so are not
    // counted, and inline objects without a Text are skipped.
    static std::vector<Engine::Text*> Labels(const RichText& rich) {
        std::vector<Engine::Text*> labels;
        for (const auto& child : rich.GetSceneObject()->GetChildren())
            if (auto* text = child->GetComponent<Engine::Text>()) labels.push_back(text);
        return labels;
    }
    // The preferred width of `text` in the paragraph's font and size.
    float Width(const std::string& text) {
        // The probe lives outside the paragraph, so measuring adds no label to it. Its font and
        // size must match those set in Paragraph, or the widths would not be comparable.
        Engine::Text* probe = engine->CreateSceneObject("Probe")->AddComponent<Engine::Text>();
        probe->SetFont(font);
        probe->fontSize = 20;
        probe->SetText(text);
        return probe->GetPreferredWidth();
    }
    std::shared_ptr<Engine::Font> font;
};

TEST_F(RichTextTest, RunsBecomeLabelsSideBySide) {
    RichText& rich = Paragraph(1000, 200);
    EXPECT_EQ(rich.maxWidth, 1000.0f);
    // Three styles give three runs: plain "a", underlined "b" and red "c".
    rich.AppendText("a<u>b</u><color=#FF0000>c</color>");
    const auto labels = Labels(rich);
    ASSERT_EQ(labels.size(), 3u);
    float x = 0.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto* rect = labels[i]->GetSceneObject()->GetComponent<Engine::RectTransform>();
        EXPECT_NEAR(rect->GetAnchoredPosition().x, x, 1e-3f);
        EXPECT_EQ(rect->GetAnchoredPosition().y, 0.0f);
        EXPECT_EQ(rect->GetPivot(), glm::vec2(0, 1));
        // The label's box is 5 larger than its text both ways, but the next label starts after the
        // text width alone, so neighbouring boxes overlap by 5.
        EXPECT_EQ(rect->GetSizeDelta(),
                  glm::vec2(labels[i]->GetPreferredWidth() + 5, labels[i]->GetPreferredHeight() + 5));
        // Labels let pointer events through to whatever is behind them.
        EXPECT_FALSE(labels[i]->raycastTarget);
        x += labels[i]->GetPreferredWidth();
    }
    EXPECT_EQ(labels[0]->color, glm::vec4(0, 0, 0, 1));  // the default colour
    EXPECT_EQ(labels[2]->color, glm::vec4(1, 0, 0, 1));
    // The line width adds up the text widths, without the extra 5 of each box.
    EXPECT_NEAR(rich.lineWidth, x, 1e-3f);
    // Only the underlined run has an underline, stretched over its label.
    EXPECT_EQ(labels[0]->GetSceneObject()->FindChild("Underline"), nullptr);
    Engine::SceneObject* underline = labels[1]->GetSceneObject()->FindChild("Underline");
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->GetComponent<Engine::RectTransform>()->GetAnchorMax(), glm::vec2(1, 1));
}

TEST_F(RichTextTest, LongRunsWrapOntoLinesOfAtMostTheWidth) {
    RichText& rich = Paragraph(60, 500);
    rich.AppendText("<size=20>mmmmmmmmmm</size>");
    const auto labels = Labels(rich);
    ASSERT_GT(labels.size(), 2u);
    // Joining the pieces proves that wrapping neither drops nor repeats a character at a line
    // break.
    std::string all;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_LT(labels[i]->GetPreferredWidth(), rich.maxWidth);
        const auto* rect = labels[i]->GetSceneObject()->GetComponent<Engine::RectTransform>();
        // Every piece starts a new line at x = 0, and lines are `lineSpace` apart: the third
        // label, i = 2, sits at y = -60.
        EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(0, -30.0f * static_cast<float>(i)));
        all += labels[i]->GetText();
    }
    EXPECT_EQ(all, "mmmmmmmmmm");
    // `lineIndex` counts from 0, and no break follows the last piece while it still fits its line.
    EXPECT_EQ(rich.lineIndex, static_cast<int>(labels.size()) - 1);
}

TEST_F(RichTextTest, ACharacterWiderThanTheLineStandsAlone) {
    // A width of 5 is less than one "m" at size 20. Wrapping still has to place one character per
    // line, or it would make no progress.
    RichText& rich = Paragraph(5, 100);
    rich.AppendText("mm");
    const auto labels = Labels(rich);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "m");
    EXPECT_EQ(labels[1]->GetText(), "m");
    // Unlike the wrapped run above, a character that overflows breaks the line after itself as
    // well. Two characters therefore make two breaks and leave an empty third line current.
    EXPECT_EQ(rich.lineIndex, 2);
}

TEST_F(RichTextTest, UnderlinesHoldAsManyUnderscoresAsFitTheLabel) {
    RichText& rich = Paragraph(1000, 100);
    rich.AppendText("<u>underlined words</u>");
    const auto labels = Labels(rich);
    ASSERT_EQ(labels.size(), 1u);
    const auto* line = labels[0]->GetSceneObject()->FindChild("Underline")->GetComponent<Engine::Text>();
    // The count is the label's width over one underscore's, rounded to the nearest whole number: a
    // ratio of 16.4 would give 16 and 16.6 would give 17.
    const auto count = static_cast<std::size_t>(std::nearbyint(Width("underlined words") / Width("_")));
    EXPECT_EQ(line->GetText(), std::string(count, '_'));
    EXPECT_EQ(line->fontSize, labels[0]->fontSize);
    rich.CreateLink(nullptr);  // nothing
}

TEST_F(RichTextTest, ObjectsSitInlineAndBreakTheLineWhenItIsFull) {
    RichText& rich = Paragraph(100, 90);
    Engine::SceneObject* icon = engine->CreateSceneObject("Icon");
    icon->AddComponent<Engine::RectTransform>()->SetSizeDelta({60, 20});
    rich.AppendObject(*icon);
    // Appending moves the object under the paragraph, whatever parent it had before.
    EXPECT_EQ(icon->GetParent(), rich.GetSceneObject());
    // The anchor is where the next item goes, here just after the 60 wide icon.
    EXPECT_EQ(rich.GetItemAnchorPostion(), glm::vec2(60, 0));
    Engine::SceneObject* wide = engine->CreateSceneObject("Wide");
    wide->AddComponent<Engine::RectTransform>()->SetSizeDelta({60, 20});
    rich.AppendObject(*wide);  // overflows: placed, then the line breaks
    EXPECT_EQ(wide->GetComponent<Engine::RectTransform>()->GetAnchoredPosition(), glm::vec2(60, 0));
    // 60 + 60 passes the width of 100, so the next item starts at x = 0, one `lineSpace` of 30
    // further down.
    EXPECT_EQ(rich.GetItemAnchorPostion(), glm::vec2(0, -30));
    rich.AppendLine();
    EXPECT_EQ(rich.CalculateContentSize(), glm::vec2(100, 30));
}

}  // namespace
}  // namespace TesselFramework
