/*
 * Checks asset patterns first on path strings alone, including the patterns the constructor
 * refuses, and then as a search through real files in a scratch folder. The search returns sorted
 * paths relative to the folder it is given.
 */
#include "app/AssetPattern.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "unit/engine/ScratchDir.h"

namespace TesselApp {
namespace {

TEST(AssetPatternTest, WildcardsMatchWithinALevelAndDoubleStarAcrossLevels) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"Assets/Res/ui/*.png", "Assets/Res/ui/bg.png", true},
        {"Assets/Res/ui/*.png", "Assets/Res/ui/sub/bg.png", false},  // one level only
        {"Assets/Res/ui/*.png", "Assets/Res/ui/.bg.png", false},     // hidden files are named, not matched
        {"Assets/Res/ui/?.png", "Assets/Res/ui/a.png", true},
        {"Assets/Res/ui/[ab].png", "Assets/Res/ui/c.png", false},
        {"Assets/Res/**/*.scene", "Assets/Res/a.scene", true},  // zero levels
        {"Assets/Res/**/*.scene", "Assets/Res/x/y/a.scene", true},
        {"Assets/Res/**/*.scene", "Assets/Res/.git/a.scene", false},
        {"Assets/Res/**", "Assets/Res/x/y.png", true},
        {"Assets/Res/ui/bg.png", "Assets/Res/ui/bg.png", true},
        {"Assets/Res/ui/bg.png", "Assets/Res/UI/bg.png", false},  // names compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetPattern(c.pattern).Matches(c.path), c.matches) << c.pattern << " " << c.path;
    // An empty pattern, a leading slash and an empty, "." or ".." level are refused on
    // construction, before there is a path to match.
    for (const char* bad :
         {"", "/Assets/Res/a.png", "Assets//Res/a.png", "Assets/Res/./a.png", "Assets/Res/../a.png"})
        EXPECT_THROW(AssetPattern{bad}, Engine::ArgumentError) << bad;
}

TEST(AssetPatternTest, FindsRegularFilesSortedBelowTheLiteralFolder) {
    ScratchDir dir("pattern");
    // b.png is written before a.png, so the expected order comes from sorting and not from
    // creation.
    for (const char* file :
         {"Assets/Res/b.png", "Assets/Res/a.png", "Assets/Res/sub/c.png", "Assets/Res/d.wav", "Other/e.png"})
        dir.Write(file, "x");
    // Its name fits *.png, so only its being a folder keeps it out of the results, for the
    // wildcard and for its literal name alike.
    std::filesystem::create_directories(dir.Path() / "Assets/Res/dir.png");  // a folder, not a file
    EXPECT_EQ(AssetPattern("Assets/Res/*.png").FindFiles(dir.Path()),
              (std::vector<std::string>{"Assets/Res/a.png", "Assets/Res/b.png"}));
    // With no literal folder in front the search starts at the root, which is why Other/e.png is
    // found as well.
    EXPECT_EQ(AssetPattern("**/*.png").FindFiles(dir.Path()),
              (std::vector<std::string>{"Assets/Res/a.png", "Assets/Res/b.png", "Assets/Res/sub/c.png",
                                        "Other/e.png"}));
    EXPECT_EQ(AssetPattern("Assets/Res/d.wav").FindFiles(dir.Path()),
              std::vector<std::string>{"Assets/Res/d.wav"});
    // A missing file, a folder and a missing parent folder each give an empty list, not an
    // exception.
    EXPECT_TRUE(AssetPattern("Assets/Res/gone.wav").FindFiles(dir.Path()).empty());
    EXPECT_TRUE(AssetPattern("Assets/Res/dir.png").FindFiles(dir.Path()).empty());
    EXPECT_TRUE(AssetPattern("Missing/*.png").FindFiles(dir.Path()).empty());
}

}  // namespace
}  // namespace TesselApp
