#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "FileUtilsFixture.h"

namespace {

using TesselFramework::FileUtils;
using Lines = std::vector<std::string>;

class FileUtilsTailReadTest : public FileUtilsModeTest {
protected:
    void SetUp() override {
        FileUtilsModeTest::SetUp();
        Open(GetParam());
        FileUtils::AddSearchPath(scratch / "Log", false);
    }
    // A file of the log folder, found by its own name.
    std::optional<Lines> Tail(const std::string& content, int lines) {
        scratch.Write("Log/tail.log", content);
        return FileUtils::TailRead("tail.log", lines, true);
    }
};

TEST_P(FileUtilsTailReadTest, ReturnsTheLastNonEmptyLinesNewestFirst) {
    struct Case {
        std::string content;
        int lines;
        Lines expected;
    };
    const Case cases[] = {
        {"first\nsecond\n", 3, {"second", "first"}},
        {"first\nsecond\n", 1, {"second"}},
        {"first\nsecond", 5, {"second", "first"}},
        {"\r\n\r\nfirst\r\n\r\n\n  second \r\n\n", 5, {"  second ", "first"}},
        {"only", 0, {}},
        {"", 2, {}},
        {"\n\n\n", 2, {}},
        {"一\n二行\n", 2, {"二行", "一"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tail(c.content, c.lines), c.expected) << c.content;
    EXPECT_EQ(FileUtils::TailRead("missing.log", 3, true), std::nullopt);
    EXPECT_EQ(FileUtils::TailRead("other.log", 3, false), std::nullopt);
}

TEST_P(FileUtilsTailReadTest, LinesCrossingChunkBoundariesComeBackWhole) {
    Lines written;
    std::string content;
    for (int i = 0; content.size() < 20000; ++i) {
        // Lengths from 1 to 700 bytes, some lines longer than a chunk is half.
        std::string line = std::to_string(i) + ":" + std::string((i * 97) % 700, "日志x"[i % 4]);
        content += line + (i % 5 == 0 ? "\r\n" : "\n");
        written.push_back(line);
    }
    content += "\n";
    const Lines all(written.rbegin(), written.rend());
    EXPECT_EQ(Tail(content, static_cast<int>(all.size()) + 10), all);
    EXPECT_EQ(Tail(content, 7), Lines(all.begin(), all.begin() + 7));
    // One line larger than several chunks.
    const std::string huge(5000, 'h');
    EXPECT_EQ(Tail("a\n" + huge + "\nb", 3), (Lines{"b", huge, "a"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FileUtilsTailReadTest,
                         ::testing::Values(FileMode::Desktop, FileMode::Android), ModeName);

// Line k of the live log. 40 lines of 100 bytes and one of 96 fill each 4096-byte
// page exactly, so no single write straddles a page and a reader never sees
// half a line; the 2048-byte chunks, counted from the end, still cut lines.
std::string LogLine(int k) {
    std::string line = "line " + std::to_string(1000000 + k).substr(1) + " ";
    const size_t length = (k % 41 == 40 ? 96 : 100) - 1;
    line.append(length - line.size(), static_cast<char>('a' + k % 26));
    return line;
}

class Appender {
public:
    explicit Appender(const std::string& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
    ~Appender() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Append(int k) {
        const std::string line = LogLine(k) + "\n";
        return ::write(m_fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }

private:
    int m_fd;
};

using FileUtilsLiveLogTest = FileUtilsFixture;

TEST_F(FileUtilsLiveLogTest, ReadsWholeLinesWhileAnotherThreadAppends) {
    Open(FileMode::Desktop);
    FileUtils::AddSearchPath(scratch / "Log", false);
    std::filesystem::create_directories(scratch / "Log");
    const std::string path = scratch / "Log/game.log";
    Appender writer(path);
    constexpr int kFirst = 100, kTail = 60, kMaxLines = 60000;
    for (int k = 0; k < kFirst; ++k) ASSERT_TRUE(writer.Append(k));

    std::atomic<int> written{kFirst};
    std::atomic<bool> done{false};
    {
        // Stops and joins on every way out, failed assertions included.
        std::jthread appending([&](std::stop_token stop) {
            for (int k = kFirst; k < kMaxLines && !stop.stop_requested(); ++k) {
                if (!writer.Append(k)) break;
                written = k + 1;
            }
            done = true;
        });
        // Reads go on until the writer is well under way, so they overlap its appends.
        for (int reads = 0; reads < 300 || (written < kMaxLines / 2 && !done); ++reads) {
            const auto tail = FileUtils::TailRead("game.log", kTail, true);
            ASSERT_TRUE(tail);
            ASSERT_EQ(tail->size(), static_cast<size_t>(kTail));
            const int newest = std::stoi(tail->front().substr(5, 6));
            ASSERT_GE(newest, kFirst - 1);
            for (int i = 0; i < kTail; ++i) ASSERT_EQ((*tail)[i], LogLine(newest - i)) << "read " << reads;
        }
    }
    const auto tail = FileUtils::TailRead("game.log", 3, true);
    const int last = written - 1;
    EXPECT_EQ(tail, (Lines{LogLine(last), LogLine(last - 1), LogLine(last - 2)}));
}

}  // namespace
