/*
 * Checks the services that stand between the game and its device: language, URLs, screen
 * orientation and clipboard. Language is tested first as a pure mapping from locale strings, then
 * through Application, which reads the environment at each query until a language is set. The
 * orientation cases run one after another on the same Screen, so each starts from the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "unit/engine/EngineFixture.h"

namespace Engine {
namespace {

using DeviceServicesTest = EngineFixture;

TEST(SystemLanguageTest, LocalesMapToLanguages) {
    // Encoding and modifier suffixes do not matter, and '-' separates as well as '_'. Chinese
    // needs more than the language code: TW, HK and Hant give Traditional, while a bare "zh" falls
    // to Simplified. An unlisted code and an empty locale are both Unknown, but "C" and "POSIX"
    // count as English.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"ja_JP.eucJP", "Japanese"},
        {"pt_BR", "Portuguese"},
        {"de_DE@euro", "German"},
        {"nb_NO", "Norwegian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SystemLanguageName(LanguageFromLocale(c.locale)), c.language) << c.locale;
    // The numeric values are pinned too, so inserting or reordering enumerators fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(ParseSystemLanguage("ChineseTraditional"), SystemLanguage::ChineseTraditional);
    // An unparsable name gives no value, which keeps it distinct from the enumerator Unknown.
    EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    // Clears the variables as well as saving them, so the test starts from the same state on any
    // machine. Only the name pointers are kept, so they must outlive the guard; string literals
    // do.
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, because the pointer from getenv may not survive
            // a change to the environment. nullopt records that the variable was absent, which is
            // different from being set to empty.
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    ~EnvironmentGuard() {
        // A variable that was absent is removed again instead of being left with the test's value.
        for (const auto& [name, value] : m_saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(DeviceServicesTest, TheLanguageComesFromTheEnvironmentUnlessSet) {
    // LC_MESSAGES is cleared although the test never sets it, since a value from the host could
    // otherwise decide the result.
    EnvironmentGuard guard{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    Application& app = engine->GetApplication();
    EXPECT_EQ(app.GetSystemLanguage(), SystemLanguage::Unknown);
    // Variables are added from weakest to strongest without removing the earlier ones, so each new
    // answer proves precedence: LC_ALL beats LANG, and LANGUAGE beats both.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(app.GetSystemLanguage(), SystemLanguage::French);
    setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(app.GetSystemLanguage(), SystemLanguage::Korean);
    // LANGUAGE may hold a colon-separated list; its first entry decides.
    setenv("LANGUAGE", "zh_TW:en", 1);
    EXPECT_EQ(app.GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    // LANGUAGE still says zh_TW here, so Spanish shows that an explicit choice overrides the
    // environment.
    app.SetSystemLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(app.GetSystemLanguage(), SystemLanguage::Spanish);
}

TEST_F(DeviceServicesTest, OpenUrlRecordsAndReportsWithoutTheDesktop) {
    Application& app = engine->GetApplication();
    // With the desktop switched off, the URLs below are recorded and logged without starting a
    // browser or mail program.
    EXPECT_FALSE(app.GetOpenURLsOnDesktop());
    app.OpenURL("mailto:a@b.c?subject=hello%20there");
    app.OpenURL("https://example.com/");
    EXPECT_EQ(app.GetOpenedURLs(),
              (std::vector<std::string>{"mailto:a@b.c?subject=hello%20there", "https://example.com/"}));
    std::lock_guard lock(linesLock);
    // Guards the index size() - 2 below, which would wrap around with fewer than two lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "OpenURL: mailto:a@b.c?subject=hello%20there");
    EXPECT_EQ(lines.back().type, LogType::Log);
    EXPECT_THROW(app.OpenURL(""), ArgumentError);
    EXPECT_TRUE(Application::IsPlaying());
}

TEST_F(DeviceServicesTest, AutoRotationFollowsTheDeviceWithinTheAllowedOrientations) {
    Screen& screen = engine->GetScreen();
    using O = ScreenOrientation;
    EXPECT_EQ(screen.GetOrientation(), O::LandscapeLeft);  // a wide screen
    // An allowed device orientation is taken as it is. A forbidden one gives way to an allowed
    // one: Portrait with only landscape enabled gives LandscapeLeft.
    const struct {
        bool portrait, upsideDown, left, right;
        O device, expected;
    } cases[] = {
        {true, true, true, true, O::Portrait, O::Portrait},
        {false, false, true, true, O::Portrait, O::LandscapeLeft},  // landscape only
        {false, false, true, true, O::LandscapeRight, O::LandscapeRight},
        {true, true, false, false, O::LandscapeLeft, O::Portrait},  // portrait only
        {true, true, false, false, O::PortraitUpsideDown, O::PortraitUpsideDown},
        {false, false, false, false, O::LandscapeRight, O::LandscapeRight},
    };
    // In the last case nothing is allowed and the screen was PortraitUpsideDown before, so
    // LandscapeRight can only come from following the device.
    for (const auto& c : cases) {
        screen.autorotateToPortrait = c.portrait;
        screen.autorotateToPortraitUpsideDown = c.upsideDown;
        screen.autorotateToLandscapeLeft = c.left;
        screen.autorotateToLandscapeRight = c.right;
        screen.SetDeviceOrientation(c.device);
        EXPECT_EQ(screen.GetOrientation(), c.expected) << static_cast<int>(c.device);
    }
    // The four flags are still false from the last case, so a fixed orientation does not depend on
    // them.
    screen.SetOrientation(O::Portrait);
    EXPECT_EQ(screen.GetOrientation(), O::Portrait);
    // Each setter refuses a value that makes no sense for it: a screen cannot be set to Unknown,
    // nor can a device be held in AutoRotation.
    EXPECT_THROW(screen.SetOrientation(O::Unknown), ArgumentError);
    EXPECT_THROW(screen.SetDeviceOrientation(O::AutoRotation), ArgumentError);
}

// Needs no engine, as the text is reached through static calls. Setting an empty text replaces the
// old one instead of being ignored.
TEST(ClipboardTest, HoldsTheLastTextForTheWholeProcess) {
    Clipboard::SetText("复制的文字");
    EXPECT_EQ(Clipboard::GetText(), "复制的文字");
    Clipboard::SetText("");
    EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace Engine
