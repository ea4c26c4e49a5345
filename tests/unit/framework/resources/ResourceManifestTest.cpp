/*
 * Checks how manifest XML becomes bundle records plus a map from asset keys to bundle names.
 * InitResources takes the text from a manifest file and InitConfig takes it as a string; results
 * are read back through GetABName, GetAssetBundleInfo and the captured log lines. Well-formed
 * manifests are compared field by field, while a table of damaged ones drives a parameterized test
 * of the exception type and of what stays registered. Lookups find nothing until one of the two
 * readers has run, and log lines pile up until ClearLines.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextAsset.h"
#include "engine/core/Errors.h"
#include "unit/framework/resources/ResourceFixture.h"

namespace {

using Engine::LogType;

class ResourceManifestTest : public ResourceFixture {};

// The callback runs inside Initialize, so the local flag is already set when the call returns. The
// published key stays unknown because Initialize does not read the manifest; that takes a separate
// InitResources call.
TEST_F(ResourceManifestTest, InitializeCallsBackBeforeReturningWithoutReadingTheManifest) {
    Publish({{.name = "a", .keys = {"ui/x.png"}}});
    bool called = false;
    manager->Initialize("StreamingAssets", [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(manager->GetABName("ui/x.png"));
    EXPECT_TRUE(HasLine(LogType::Warning, "查找资源所在的AssetBundle文件失败 ui/x.png"));
    EXPECT_FALSE(HasLine(LogType::Log, "init resourcemanager start"));
    const auto paths = TesselFramework::FileUtils::GetSearchPaths();
    // A fatal check, since indexing below would run past the end of a shorter list. Order matters:
    // the data directory is searched before the persistent one.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], DataDir().string());
    EXPECT_EQ(paths[1], persistent.string());
}

// The manifest lists a twice and wraps b in an oddly named element. Element names directly under
// bundles do not matter, and a bundle without a deps element gets an empty dependency list.
TEST_F(ResourceManifestTest, ReadsRecordsAndTheAssetKeyMap) {
    WriteManifest(R"(<?xml version="1.0" encoding="utf-8"?>
<bundles>
  <ab><bundleName>a</bundleName><fileSize>100</fileSize><retainedSize>20</retainedSize>
    <deps><d>b</d></deps>
    <files><f><fileName>x.png</fileName><assetName>Assets/Res/ui/x.png</assetName></f></files></ab>
  <anything><bundleName>b</bundleName><fileSize>7</fileSize><retainedSize>0</retainedSize><files/></anything>
  <ab><bundleName>a</bundleName><fileSize>999</fileSize><retainedSize>999</retainedSize>
    <deps><d>c</d></deps>
    <files><f><fileName>y.png</fileName><assetName>Assets/Res/ui/y.png</assetName></f></files></ab>
</bundles>)");
    manager->InitResources();
    EXPECT_TRUE(HasLine(LogType::Log, "init resourcemanager start"));
    EXPECT_TRUE(HasLine(LogType::Log, "init resourcemanager end"));

    const auto a = Info("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_BundleName, "a");
    // For a repeated bundle the first record's sizes and dependencies win: 100 and 20 stay
    // although the second says 999, and c is not added to the dependencies.
    EXPECT_EQ(a->fileSize, 100);
    EXPECT_EQ(a->retainedSize, 20);
    EXPECT_EQ(a->m_DepList, std::vector<std::string>{"b"});
    // Files of a repeated bundle are appended instead of ignored. File names and asset names stay
    // parallel, so index 1 is y.png in both lists.
    EXPECT_EQ(a->m_FileNameList, (std::vector<std::string>{"x.png", "y.png"}));
    EXPECT_EQ(a->m_AssetNameList, (std::vector<std::string>{"Assets/Res/ui/x.png", "Assets/Res/ui/y.png"}));
    EXPECT_EQ(a->m_ReferencedCount, 0);
    EXPECT_EQ(a->aliveSeconds, 0);
    EXPECT_FALSE(a->IsLoaded());
    const auto b = Info("b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->m_DepList.empty());
    EXPECT_EQ(b->fileSize, 7);

    // The key is the asset name without its leading Assets/Res/, so Assets/Res/ui/x.png is found
    // as ui/x.png and the full name is not a key.
    EXPECT_EQ(manager->GetABName("ui/x.png"), "a");
    EXPECT_EQ(manager->GetABName("ui/y.png"), "a");
    ClearLines();
    EXPECT_FALSE(manager->GetABName("Assets/Res/ui/x.png"));
    EXPECT_TRUE(HasLine(LogType::Warning, "查找资源所在的AssetBundle文件失败 Assets/Res/ui/x.png"));
    // c is named only as a dependency in the second record of a, which is not enough to create a
    // record for it.
    EXPECT_FALSE(manager->GetAssetBundleInfo("c"));
    EXPECT_TRUE(HasLine(LogType::Warning, "该资源不在StreamingAssets.xml中, abName:c"));
}

// Sizes may carry surrounding spaces and a sign: " +5 " reads as 5 and "-3" stays negative.
TEST_F(ResourceManifestTest, InitConfigCallsItsActionAfterTheLastBundle) {
    int calls = 0;
    bool sawBundle = false;
    manager->InitConfig(
        "<bundles><b><bundleName>a</bundleName><fileSize> +5 </fileSize><retainedSize>-3</retainedSize>"
        "<files/></b></bundles>",
        [&] {
            ++calls;
            // Looking the bundle up inside the action proves the order; a check after InitConfig
            // returns would pass even if the action ran first.
            sawBundle = manager->GetAssetBundleInfo("a") != nullptr;
        });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawBundle);
    EXPECT_EQ(Info("a")->fileSize, 5);
    EXPECT_EQ(Info("a")->retainedSize, -3);
}

// An absent manifest file is logged rather than thrown. The read has to stop before existing
// bundles are released, otherwise the loaded state, the count of 1 and the group entry below would
// be lost.
TEST_F(ResourceManifestTest, MissingManifestLogsAndChangesNothing) {
    // State from manifest text given directly; no manifest file exists.
    const TestBundle a{.name = "a", .keys = {"a/x.txt"}};
    WriteBundle(a);
    manager->InitConfig("<bundles>" + BundleXml(a, 10) + "</bundles>", nullptr);
    ASSERT_TRUE(manager->LoadAsset<Engine::TextAsset>("g", "a/x.txt"));
    manager->InitResources();
    EXPECT_TRUE(HasLine(LogType::Error, "can't find StreamingAssets.xml"));
    EXPECT_FALSE(HasLine(LogType::Log, "init resourcemanager end"));
    EXPECT_TRUE(Loaded("a"));
    EXPECT_EQ(Count("a"), 1);
    EXPECT_EQ(manager->GroupAssetBundles().at("g").at("a"), 1);
}

// The parameter is an index into kBadCases.
class ResourceBadManifestTest : public ResourceFixture, public ::testing::WithParamInterface<int> {};

// Each document is valid up to a fault; with goodStays the fault is in a
// second bundle and the first stays in the maps.
const std::string kGoodBundle =
    "<b><bundleName>good</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize>"
    "<files><f><fileName>k</fileName><assetName>Assets/Res/good/k.txt</assetName></f></files></b>";

struct BadCase {
    const char* name;
    std::string document;
    // Selects the exception type the read must raise; the test maps it to a class in a switch.
    enum class Error { Format, Overflow, Argument } error;
    // Whether good/k.txt can still be looked up after the failure.
    bool goodStays;
};

// The good bundle goes first, so it is already registered when the reader reaches the fault in the
// second.
std::string WithSecond(const std::string& second) {
    return "<bundles>" + kGoodBundle + second + "</bundles>";
}

// Must stay below kGoodBundle: WithSecond reads that string while this table is initialized, and
// globals in one source file are initialized in order of definition. 9223372036854775808 is 2^63,
// one more than a signed 64-bit integer holds. "Assets/Res" is one character shorter than the
// prefix that is cut off to form a key.
const BadCase kBadCases[] = {
    {"NotXml", "<bundles><b>", BadCase::Error::Format, false},
    {"NoBundlesElement", "<bundle>" + kGoodBundle + "</bundle>", BadCase::Error::Format, false},
    {"MissingBundleName", WithSecond("<b><fileSize>1</fileSize><retainedSize>0</retainedSize><files/></b>"),
     BadCase::Error::Format, true},
    {"MissingFileSize", WithSecond("<b><bundleName>x</bundleName><retainedSize>0</retainedSize><files/></b>"),
     BadCase::Error::Format, true},
    {"NonNumericSize",
     WithSecond(
         "<b><bundleName>x</bundleName><fileSize>12kb</fileSize><retainedSize>0</retainedSize><files/></b>"),
     BadCase::Error::Format, true},
    {"SizeBeyond64Bits",
     WithSecond("<b><bundleName>x</bundleName><fileSize>9223372036854775808</fileSize>"
                "<retainedSize>0</retainedSize><files/></b>"),
     BadCase::Error::Overflow, true},
    {"MissingFiles",
     WithSecond("<b><bundleName>x</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize></b>"),
     BadCase::Error::Format, true},
    {"CommentAmongBundles", WithSecond("<!-- a comment -->"), BadCase::Error::Format, true},
    {"TextAmongFiles",
     WithSecond("<b><bundleName>x</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize>"
                "<files>stray</files></b>"),
     BadCase::Error::Format, true},
    {"MissingAssetName",
     WithSecond("<b><bundleName>x</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize>"
                "<files><f><fileName>k</fileName></f></files></b>"),
     BadCase::Error::Format, true},
    {"SameKeyTwice",
     WithSecond(
         "<b><bundleName>x</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize>"
         "<files><f><fileName>k</fileName><assetName>Assets/Res/good/k.txt</assetName></f></files></b>"),
     BadCase::Error::Argument, true},
    {"AssetNameShorterThanTheRoot",
     WithSecond("<b><bundleName>x</bundleName><fileSize>1</fileSize><retainedSize>0</retainedSize>"
                "<files><f><fileName>k</fileName><assetName>Assets/Res</assetName></f></files></b>"),
     BadCase::Error::Argument, true},
};

TEST_P(ResourceBadManifestTest, RaisesToTheCallerAndKeepsWhatWasReadBefore) {
    const BadCase& bad = kBadCases[GetParam()];
    WriteManifest(bad.document);
    // EXPECT_THROW needs its exception type at compile time, hence one shared call and a switch
    // with a branch per type.
    auto read = [&] { manager->InitResources(); };
    switch (bad.error) {
        case BadCase::Error::Format:
            EXPECT_THROW(read(), Engine::FormatError);
            break;
        case BadCase::Error::Overflow:
            EXPECT_THROW(read(), Engine::OverflowError);
            break;
        case BadCase::Error::Argument:
            EXPECT_THROW(read(), Engine::ArgumentError);
            break;
    }
    EXPECT_TRUE(HasLine(LogType::Log, "init resourcemanager start"));
    EXPECT_FALSE(HasLine(LogType::Log, "init resourcemanager end"));
    ClearLines();
    // Reading is not rolled back: bundles registered before the fault remain, so a caller that
    // catches the exception holds a partly filled map.
    EXPECT_EQ(manager->GetABName("good/k.txt").has_value(), bad.goodStays);
}

// The range follows the table's size, so a new row is picked up without changes here. Row names
// become test names and must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Manifests, ResourceBadManifestTest,
                         ::testing::Range(0, static_cast<int>(std::size(kBadCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return kBadCases[info.param].name;
                         });

// The file is stored under a hashed name derived from its logical path, with the extension .ast,
// while LoadText is given the logical path. An absent file yields an empty result.
TEST_F(ResourceManifestTest, LoadTextReadsAHashedDataFile) {
    WriteFile(DataDir() / TesselFramework::FileUtils::Md5Path("config/version.txt", ".ast"), "1.2.3");
    EXPECT_EQ(manager->LoadText("config/version.txt"), "1.2.3");
    EXPECT_FALSE(manager->LoadText("config/missing.txt"));
}

}  // namespace
