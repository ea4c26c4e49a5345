/*
 * Exercises the folder and file operations of FileUtils on a small source tree that is written
 * anew for each test. SetUp opens a desktop engine first and then writes the tree, while the
 * destination folder starts out absent. The tests look at the disk for the outcome and at the
 * captured console for failures, because these operations log an error instead of throwing. Error
 * counts are running totals within one test, so a new failing call shifts the later expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileUtilsFixture.h"

namespace {

namespace fs = std::filesystem;
using TesselFramework::FileUtils;

// A file that cannot be opened reads as an empty string. The source files therefore hold non-empty
// text, so that a missing copy differs from its source.
std::string Content(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FileUtilsFolderTest : public FileUtilsFixture {
protected:
    void SetUp() override {
        FileUtilsFixture::SetUp();
        Open(FileMode::Desktop);
        // The names matter to the failure test, which expects 1.txt to be copied before a.txt and
        // z.txt to come after it.
        scratch.Write("src/1.txt", "one");
        scratch.Write("src/a.txt", "a");
        scratch.Write("src/z.txt", "z");
        scratch.Write("src/sub/b.txt", "b");
        scratch.Write("src/sub/deep/c.txt", "c");
        scratch.Write("src/sub2/d.txt", "d");
        src = scratch / "src";
        des = scratch / "des";
    }
    size_t Errors() const {
        size_t n = 0;
        // The comparison adds 1 for an error line and 0 for another type.
        for (const auto& line : console) n += line.type == Engine::LogType::Error;
        return n;
    }

    std::string src, des;
};

TEST_F(FileUtilsFolderTest, CopyDirectoryCopiesTheTree) {
    EXPECT_TRUE(FileUtils::CopyDirectory(src, des, false));
    for (const char* file : {"1.txt", "a.txt", "z.txt", "sub/b.txt", "sub/deep/c.txt", "sub2/d.txt"})
        EXPECT_EQ(Content(des + "/" + file), Content(src + "/" + file)) << file;
    EXPECT_EQ(Errors(), 0u);

    scratch.Write("src/a.txt", "changed");
    EXPECT_TRUE(FileUtils::CopyDirectory(src, des, true));
    EXPECT_EQ(Content(des + "/a.txt"), "changed");
}

TEST_F(FileUtilsFolderTest, CopyDirectoryFailures) {
    EXPECT_FALSE(FileUtils::CopyDirectory(scratch / "nope", des, true));
    EXPECT_TRUE(Logged(Engine::LogType::Error, "CopyDirectory error:" + scratch / "nope" + " is not exists"));

    // An existing file stops the copy of its folder; files copied before it stay.
    scratch.Write("des/a.txt", "old");
    EXPECT_FALSE(FileUtils::CopyDirectory(src, des, false));
    // One error is from the missing source above and one from the existing a.txt.
    EXPECT_EQ(Errors(), 2u);
    EXPECT_EQ(Content(des + "/1.txt"), "one");
    EXPECT_EQ(Content(des + "/a.txt"), "old");
    EXPECT_FALSE(fs::exists(des + "/z.txt"));
    // The files of a folder are copied before its subfolders, so stopping at a.txt means that sub
    // is not reached.
    EXPECT_FALSE(fs::exists(des + "/sub"));
}

TEST_F(FileUtilsFolderTest, AFailingSubfolderEndsOnlyItsOwnCopyButIsReported) {
    // The conflict lies one level down, so the files directly in src copy normally and the failure
    // belongs to sub alone.
    scratch.Write("des/sub/b.txt", "old");
    EXPECT_FALSE(FileUtils::CopyDirectory(src, des, false));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Content(des + "/z.txt"), "z");
    EXPECT_EQ(Content(des + "/sub/b.txt"), "old");
    EXPECT_FALSE(fs::exists(des + "/sub/deep"));
    EXPECT_EQ(Content(des + "/sub2/d.txt"), "d");  // the next subfolder is still copied
}

TEST_F(FileUtilsFolderTest, CopyIntoItsOwnSubfolderDoesNotRecurse) {
    EXPECT_TRUE(FileUtils::CopyDirectory(src, src + "/backup", false));
    EXPECT_EQ(Content(src + "/backup/sub/deep/c.txt"), "c");
    // A second backup level would show that the copy had picked up its own destination as part of
    // the source.
    EXPECT_FALSE(fs::exists(src + "/backup/backup"));
}

TEST_F(FileUtilsFolderTest, CreateAndRemoveLogInsteadOfRaising) {
    FileUtils::CreateDirectory(scratch / "made/deeper");
    EXPECT_TRUE(FileUtils::IsDirectoryExists(scratch / "made/deeper"));
    // a.txt is a regular file, so no folder can be created below it.
    FileUtils::CreateDirectory(scratch / "src/a.txt/under");
    EXPECT_EQ(Errors(), 1u);

    FileUtils::RemoveFile(scratch / "missing.txt");
    EXPECT_TRUE(
        Logged(Engine::LogType::Error, "RemoveFile error:" + scratch / "missing.txt" + " is not exists"));
    FileUtils::RemoveFile(src + "/a.txt");
    EXPECT_FALSE(fs::exists(src + "/a.txt"));

    FileUtils::RemoveDirectory(scratch / "nodir", true);
    EXPECT_TRUE(
        Logged(Engine::LogType::Error, "RemoveDirectory error:" + scratch / "nodir" + " is not exists"));
    FileUtils::RemoveDirectory(src, false);  // not empty
    // The total is made up of the folder below a file, the missing file, the missing folder and
    // the non-recursive removal of a folder with content.
    EXPECT_EQ(Errors(), 4u);
    EXPECT_TRUE(FileUtils::IsDirectoryExists(src));
    FileUtils::RemoveDirectory(src, true);
    EXPECT_FALSE(fs::exists(src));
    EXPECT_EQ(Errors(), 4u);

    EXPECT_FALSE(FileUtils::IsDirectoryExists(scratch / "src"));
    EXPECT_FALSE(FileUtils::IsDirectoryExists(scratch / "made/deeper/x"));
    EXPECT_TRUE(FileUtils::IsDirectoryExists(scratch.Path().string()));
}

}  // namespace
