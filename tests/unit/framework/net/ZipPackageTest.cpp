/*
 * Checks that a zip archive opened through OpenApplicationPackage serves its file entries, that a
 * folder gives a FolderPackage, and that anything else raises IoError. The archive is made with
 * the zip command line tool, so that tool must be installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/core/Errors.h"
#include "engine/host/FolderPackage.h"
#include "framework/net/ZipPackage.h"
#include "unit/engine/ScratchDir.h"

namespace {

using TesselFramework::ZipPackage;

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ZipPackageTest, ReadsFileEntriesOfAnInfoZipArchive) {
    ScratchDir scratch("zippkg");
    const std::string big(100000, 'q');
    scratch.Write("pkg/game.json", "{}");
    scratch.Write("pkg/sub/big.ast", big);
    scratch.Write("pkg/sub/empty.ast", "");
    // Changing into the folder first keeps the entry names relative to it, such as "sub/big.ast".
    // The recursive run also stores entries for directories.
    const std::string zip = "cd '" + scratch / "pkg" + "' && zip -qr '" + scratch / "game.zip" + "' .";
    ASSERT_EQ(std::system(zip.c_str()), 0);

    const auto package = TesselFramework::OpenApplicationPackage(scratch / "game.zip");
    ASSERT_TRUE(dynamic_cast<ZipPackage*>(package.get()));
    EXPECT_EQ(package->GetLocation(), scratch / "game.zip");
    struct Case {
        const char* entry;
        bool exists;
    };
    // "sub/" names a directory stored in the archive, yet it must count as absent, like the empty
    // name; only files exist.
    for (const Case& c : {Case{"game.json", true}, Case{"sub/big.ast", true}, Case{"sub/empty.ast", true},
                          Case{"sub", false}, Case{"sub/", false}, Case{"missing", false}, Case{"", false}}) {
        EXPECT_EQ(package->Exists(c.entry), c.exists) << c.entry;
        if (!c.exists) {
            EXPECT_THROW(package->Read(c.entry), Engine::IoError) << c.entry;
        }
    }
    EXPECT_EQ(package->Read("sub/empty.ast"), Bytes(""));
    // One archive handle serves every thread.
    std::vector<std::thread> readers;
    // One int per thread: elements of a vector<bool> share bytes, and writing them from several
    // threads would be a data race.
    std::vector<int> same(4, 0);
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&, i] { same[i] = package->Read("sub/big.ast") == Bytes(big); });
    for (auto& t : readers) t.join();
    EXPECT_EQ(same, std::vector<int>(4, 1));
}

TEST(ZipPackageTest, OpensFoldersAsFoldersAndRefusesOtherFiles) {
    ScratchDir scratch("zipbad");
    // The returned package is a temporary that lives until the end of this statement, long enough
    // for the cast to be checked.
    EXPECT_TRUE(dynamic_cast<Engine::FolderPackage*>(
        TesselFramework::OpenApplicationPackage(scratch.Path().string()).get()));
    EXPECT_THROW(TesselFramework::OpenApplicationPackage(scratch.Write("notzip.zip", "plain text")),
                 Engine::IoError);
    EXPECT_THROW(TesselFramework::OpenApplicationPackage(scratch / "missing.zip"), Engine::IoError);
}

}  // namespace
