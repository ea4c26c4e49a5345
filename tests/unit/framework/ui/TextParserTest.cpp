// Marked-up text split into styled runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/Log.h"
#include "framework/ui/LabelInfo.h"
#include "framework/ui/TextParser.h"
#include "unit/engine/EngineFixture.h"

namespace TesselFramework {
namespace {

struct StyledRun {
    std::string text;
    glm::vec4 color{0.0f};
    int size = 0;
    bool underline = false;
    bool operator==(const StyledRun&) const = default;
};

std::vector<StyledRun> RunsOf(const std::string& text) {
    std::vector<StyledRun> runs;
    const TextParser parser(text);
    for (const TextInfo& info : parser.GetResult())
        runs.push_back({info.Text, info.Color, info.FontSize, info.UnderLine});
    return runs;
}

class TextParserTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Log::Instance().SetLogConsole(true);
    }
    bool Logged(const std::string& text) {
        std::lock_guard lock(linesLock);
        for (const Line& line : lines)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TextParserTest, RunsFollowTheTags) {
    const glm::vec4 red{1, 0, 0, 1};
    const glm::vec4 green{0, 1, 0, 1};
    const struct {
        const char* text;
        std::vector<StyledRun> runs;
    } cases[] = {
        {"plain text", {{"plain text"}}},
        {"<u>x", {{"<u>x"}}},              // no closing tag anywhere: one run, tag and all
        {"<u>a\n</u>", {{"<u>a\n</u>"}}},  // a closing tag on another line does not count
        {"a<u>b</u>c", {{"a"}, {"b", {}, 0, true}, {"c"}}},
        {"<color=#00FF00>g</color>", {{"g", green}}},
        {"<color=#00FF0080>g</color>", {{"g", {0, 1, 0, 128.0f / 255.0f}}}},
        {"<COLOR=#ff0000>r</color>", {{"r", red}}},  // names compare lower-cased, hex in either case
        {"<color=#12345>x</color><color=#GG0000>y</color>", {{"x"}, {"y"}}},  // malformed: unchanged
        {"<size=30>big</size><size=x>y</size>", {{"big", {}, 30}, {"y"}}},
        {"<b>bold</b>", {{"bold"}}},  // unknown tags still delimit runs
        // Nested tags: the inner run takes every tag closing around it; text
        // between an opening and a nested opening tag belongs to no run.
        {"<color=#FF0000><u>ab</u></color>", {{"ab", red, 0, true}}},
        {"<size=20>x<u>y</u>z</size>", {{"y", {}, 20, true}}},
        {"p<u>a</u><u>b</u>q", {{"p"}, {"a", {}, 0, true}, {"b", {}, 0, true}, {"q"}}},
        {"<u>a</u>  <size=5>b</size>", {{"a", {}, 0, true}, {"  "}, {"b", {}, 5}}},
        {"你好<color=#FF0000>11</color><u>def</u>", {{"你好"}, {"11", red}, {"def", {}, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunsOf(c.text), c.runs);
    }
}

TEST_F(TextParserTest, AClosingTagThatMatchesNothingIsLoggedAndIgnored) {
    EXPECT_TRUE(RunsOf("<u>a</b>").empty());
    EXPECT_TRUE(Logged("broken label: b"));
    // The open tag stays: a matching close later still ends it.
    EXPECT_EQ(RunsOf("<u>a</b>c</u>"), (std::vector<StyledRun>{{"a</b>c", {}, 0, true}}));
}

TEST_F(TextParserTest, DefaultsFillWhatTheTagsLeftUnset) {
    TextInfo unset("a");
    unset.AddDefaultAttribute(24, {1, 1, 1, 1});
    EXPECT_EQ(unset.FontSize, 24);
    EXPECT_EQ(unset.Color, glm::vec4(1, 1, 1, 1));
    // A fully transparent black is the unset colour. (An opening tag right
    // after a closing one, before another opening tag, is not shown as text.)
    auto runs = TextParser("<color=#00000000>z</color><size=9><color=#0000FF>w</color></size>").GetResult();
    for (TextInfo& run : runs) run.AddDefaultAttribute(24, {1, 1, 1, 1});
    EXPECT_EQ(runs[0].Color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(runs[1].Color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(runs[1].FontSize, 9);
}

TEST_F(TextParserTest, TagsKnowTheirPlaceInUtf16Units) {
    const std::string text = "你😀<size=3>";
    const LabelInfo tag(text, text.find('<'), text.size() - text.find('<'));
    EXPECT_EQ(tag.Index(), 3);  // one unit for 你, two for the emoji
    EXPECT_EQ(tag.Length(), 8);
    EXPECT_EQ(tag.LabelName(), "size");
    EXPECT_EQ(tag.LabelValue(), "3");
    const std::string closing = "</Size>";
    const LabelInfo end(closing, 0, closing.size());
    EXPECT_TRUE(end.IsClosing() && end.SameLabel(tag) && !end.LabelValue());
}

}  // namespace
}  // namespace TesselFramework
