/*
 * Runs the rolling log appender against real files and reads the results back as raw bytes.
 * Records handed to Log reach game.log later, from a writer on another thread, so tests poll with
 * WaitFor or WaitForLines before they inspect the file. After Close the content can be read at
 * once. A second process is imitated by calling StartEngine on the same folder, registering
 * MultiThreadManager again and then calling Create, in that order.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/core/ManagerName.h"
#include "framework/log/LogLineFormat.h"
#include "framework/log/RollingFileAppender.h"
#include "framework/services/MultiThreadManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

namespace fs = std::filesystem;
using Encoding = RollingFileAppender::TextEncoding;

// Binary mode keeps the bytes as they are on disk, which the size and UTF-16 checks depend on. A
// file that cannot be opened reads as "", the same as an empty one, so polling may begin before
// the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// appender is created. The folder must already exist, since opening a stream does not create it.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Builds the instant from local clock fields, so the expected texts hold in whatever time zone the
// test runs. tm counts years from 1900 and months from 0: 2024 and 1 become 124 and 0.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second, int millis) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out daylight saving itself; 0 would shift summer dates by
    // an hour in zones that use it.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(millis);
}

// 13:05 must print as 01:05, and 7 milliseconds are padded to 007. The appended text ends with
// exactly one line break.
TEST(LogLineFormatTest, TwelveHourClockWithCommaMilliseconds) {
    LogLineFormat format;
    std::string out;
    format.Append(out, LogData("hello", "INFO"), LocalTime(2024, 1, 2, 13, 5, 9, 7));
    EXPECT_EQ(out, "2024-01-02 01:05:09,007#INFO#hello\n");

    // Append adds to the string it is given, so the previous line has to be cleared first. The
    // third LogData argument, the track, follows the message on a new line.
    out.clear();
    format.Append(out, LogData("two\nlines", "WARN", "at A\nat B"), LocalTime(2024, 1, 2, 0, 30, 0, 999));
    EXPECT_EQ(out, "2024-01-02 12:30:00,999#WARN#two\nlines\nat A\nat B\n");  // midnight is 12

    out.clear();
    format.Append(out, LogData("noon", "ERROR"), LocalTime(2024, 12, 31, 12, 59, 59, 0));
    EXPECT_EQ(out, "2024-12-31 12:59:59,000#ERROR#noon\n");
}

class RollingFileAppenderTest : public ServiceFixture {
protected:
    // The base set-up goes first because the log paths are built from persistent. The appender
    // itself is left to each test, since Create already touches the files.
    void SetUp() override {
        ServiceFixture::SetUp();
        AddManager<MultiThreadManager>(ManagerName::MultiThread);
        logDir = persistent / "Log";
        gameLog = logDir / "game.log";
    }
    // Waits until game.log holds `count` line breaks.
    bool WaitForLines(size_t count, const fs::path& file) {
        // Counts line breaks, not records: a record with a two-line track adds three. The whole
        // file is read again on each poll, and more breaks than asked for also satisfy the wait.
        return WaitFor([&] {
            const std::string text = ReadAll(file);
            return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
        });
    }
    bool WaitForLines(size_t count) { return WaitForLines(count, gameLog); }

    fs::path logDir;
    fs::path gameLog;
};

TEST_F(RollingFileAppenderTest, OneLinePerRecordAndTheTrackOnItsOwnLine) {
    auto appender = RollingFileAppender::Create();
    EXPECT_EQ(appender->GetFilePath(), gameLog.string());
    appender->Log(LogData("no track", "INFO"));
    appender->Log(LogData("with track", "ERROR", "at Main\nat Boot"));
    appender->Log(LogData("中文", "WARN"));
    // One break for the first record, three for the one with a track, one for the last.
    ASSERT_TRUE(WaitForLines(5));
    // The hour part accepts only 01 to 12, so a 24-hour stamp such as 00 or 13 fails at whatever
    // time of day the test happens to run.
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} (0[1-9]|1[0-2]):[0-5]\d:[0-5]\d,\d{3})";
    const std::regex expected(stamp + "#INFO#no track\n" + stamp + "#ERROR#with track\nat Main\nat Boot\n" +
                              stamp + "#WARN#中文\n");
    EXPECT_TRUE(std::regex_match(ReadAll(gameLog), expected)) << ReadAll(gameLog);
}

TEST_F(RollingFileAppenderTest, EachStartBeginsAFreshFile) {
    auto first = RollingFileAppender::Create();
    first->Log(LogData("first run", "INFO"));
    ASSERT_TRUE(WaitForLines(1));
    // Ends the first writer before the second appender opens the same path, so no late record can
    // land in the new file.
    first->Close();

    StartEngine(persistent.string());  // the next process
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    auto second = RollingFileAppender::Create();
    // Read without waiting: the old content has to be gone by the time Create returns.
    EXPECT_EQ(ReadAll(gameLog), "");
    second->Log(LogData("second run", "INFO"));
    ASSERT_TRUE(WaitForLines(1));
    const std::string text = ReadAll(gameLog);
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("#INFO#second run\n"), std::string::npos);
}

TEST_F(RollingFileAppenderTest, CleanFilesEmptiesOnlyOtherLogFiles) {
    fs::create_directories(logDir);
    // Each name is paired with whether the clean-up must empty it. b.log.bak shows that .log may
    // stand in the middle of a name, while game.log.3 shows that a numbered copy of the current
    // log is spared.
    const std::pair<const char*, bool> files[] = {{"game.log", false},
                                                  {"old.log", true},
                                                  {"game.log.3", false},
                                                  {"notes.txt", false},
                                                  {"b.log.bak", true}};
    for (auto [name, _] : files) WriteFile(logDir / name, "content");
    auto appender = RollingFileAppender::Create(Encoding::UTF8, true);
    for (auto [name, emptied] : files) {
        // game.log is not a target of the clean-up, yet it still ends up empty because each start
        // begins it afresh. It is therefore checked separately below.
        if (std::string(name) == "game.log") continue;
        EXPECT_EQ(ReadAll(logDir / name), emptied ? "" : "content") << name;
    }
    EXPECT_EQ(ReadAll(gameLog), "");
}

// With the default arguments only game.log is emptied; the neighbouring old.log keeps its content.
TEST_F(RollingFileAppenderTest, WithoutCleanFilesOtherLogFilesStay) {
    fs::create_directories(logDir);
    WriteFile(gameLog, "old");
    WriteFile(logDir / "old.log", "content");
    auto appender = RollingFileAppender::Create();
    EXPECT_EQ(ReadAll(logDir / "old.log"), "content");
    EXPECT_EQ(ReadAll(gameLog), "");
}

TEST_F(RollingFileAppenderTest, ALogFolderThatCannotBeCreatedFailsSetUp) {
    // A plain file stands where the parent folder would be, so creating blocker/Log fails whatever
    // rights the test runs with.
    WriteFile(scratch / "blocker", "a file where a folder should be");
    StartEngine((scratch / "blocker").string());
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    try {
        RollingFileAppender::Create();
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // swallow it.
        FAIL() << "set-up succeeded";
    } catch (const Engine::IoError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create the log folder \"" +
                                             (scratch / "blocker").string() + "/Log\""),
                  std::string::npos)
            << e.what();
    }
    // An empty persistent path is refused with the same error type.
    StartEngine("");
    EXPECT_THROW(RollingFileAppender::Create(), Engine::IoError);
}

// Lines of different threads may interleave freely; what must hold is the order within one thread.
TEST_F(RollingFileAppenderTest, RecordsOfEveryThreadArriveInTheirOrder) {
    auto appender = RollingFileAppender::Create();
    constexpr int kThreads = 4;
    constexpr int kEach = 3000;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                appender->Log(LogData(std::to_string(t) + ":" + std::to_string(i), "INFO"));
        });
    for (auto& p : producers) p.join();
    ASSERT_TRUE(WaitForLines(kThreads * kEach));
    std::istringstream lines(ReadAll(gameLog));
    std::string line;
    // Holds the number expected next from each thread. A lost, repeated or swapped record breaks
    // the comparison at the first wrong line.
    int next[kThreads] = {};
    while (std::getline(lines, line)) {
        // Cuts off stamp and level: a line ending in "#INFO#2:17" leaves "2:17", from thread 2.
        // Reading one character is enough while kThreads stays below 11.
        const std::string record = line.substr(line.rfind('#') + 1);
        const int t = record[0] - '0';
        ASSERT_EQ(record, std::to_string(t) + ":" + std::to_string(next[t]++));
    }
    for (int count : next) EXPECT_EQ(count, kEach);
}

TEST_F(RollingFileAppenderTest, AFullFileRollsIntoOneOlderCopy) {
    auto appender = RollingFileAppender::Create();
    appender->SetMaxFileSize(100);
    // The line takes 23 + 6 + 120 + 1 = 150 bytes, over the limit of 100, but is still written
    // whole. Waiting for it keeps the two records from being written together.
    appender->Log(LogData(std::string(120, 'a'), "INFO"));
    ASSERT_TRUE(WaitForLines(1));
    appender->Log(LogData("after the roll", "INFO"));
    ASSERT_TRUE(WaitFor([&] { return ReadAll(gameLog).find("after the roll") != std::string::npos; }));
    EXPECT_NE(ReadAll(logDir / "game.log.1").find(std::string(120, 'a')), std::string::npos);
    // The needle is the same run of 120 letters, which must have moved out of the current file.
    EXPECT_EQ(ReadAll(gameLog).find('a' + std::string(119, 'a')), std::string::npos);

    appender->Close();
    StartEngine(persistent.string());  // a new run drops the rolled copy too
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    auto next = RollingFileAppender::Create();
    EXPECT_FALSE(fs::exists(logDir / "game.log.1"));
}

TEST_F(RollingFileAppenderTest, Utf16Encoding) {
    auto appender = RollingFileAppender::Create(Encoding::UTF16LE, false);
    appender->Log(LogData("中", "INFO"));
    // Waits for the byte count, because a '\n' byte can be visible before the zero byte that
    // completes its UTF-16 unit.
    ASSERT_TRUE(WaitFor([&] { return ReadAll(gameLog).size() >= 2 * 31; }));
    const std::string bytes = ReadAll(gameLog);
    ASSERT_EQ(bytes.size(), 2u * 31u);  // 23 time characters, "#INFO#", one Hanzi, the line break
    // Low bytes come first, so U+4E2D is 2D 4E. The explicit length 6 is needed because the
    // literal contains zero bytes, which would otherwise end it early.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("#\0\x2D\x4E\n\0", 6));
}

TEST_F(RollingFileAppenderTest, AFailedPassSaysBeCloseAndIsWrittenAgain) {
    auto appender = RollingFileAppender::Create();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the appender can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without extra rights.
    small.rlim_cur = 40;  // room for one line of 33 bytes and part of the next
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    appender->Log(LogData("one", "INFO"));
    appender->Log(LogData("two", "INFO"));
    const bool failed = WaitFor([&] { return HasLine(Engine::LogType::Log, "be close"); });
    // The limit applies to the whole process, so it is restored before any assertion can leave the
    // test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(failed);
    // 33 bytes of the first line plus 7 of the second.
    EXPECT_EQ(ReadAll(gameLog).size(), 40u);

    appender->Log(LogData("three", "INFO"));
    ASSERT_TRUE(WaitFor([&] { return ReadAll(gameLog).find("#three\n") != std::string::npos; }));
    const std::string text = ReadAll(gameLog);
    // What the failed pass wrote stays; its records follow again, then the newer one.
    const std::regex layout(
        R"(.{23}#INFO#one\n[\s\S]{7}(.{23}#INFO#one\n)?.{23}#INFO#two\n.{23}#INFO#three\n)");
    // The 7 loose characters are the cut start of the second line. The optional group covers both
    // timings: if both records shared the failed pass, "one" is written twice; if it had a pass of
    // its own, only "two" is repeated.
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST_F(RollingFileAppenderTest, CloseEndsAWaitingWriter) {
    auto appender = RollingFileAppender::Create();
    // Shows when the last owner lets go without keeping the appender alive itself.
    std::weak_ptr<AsyncTask> watch = appender;
    appender->Log(LogData("before close", "INFO"));
    // Once the line is out the queue is empty, so Close meets a writer that has nothing to do.
    ASSERT_TRUE(WaitForLines(1));
    appender->Close();
    appender.reset();
    // The test has dropped its own reference, so expiry means that nothing else, the writer
    // included, still holds the appender.
    EXPECT_TRUE(WaitFor([&] { return watch.expired(); }));
    EXPECT_FALSE(HasLine(Engine::LogType::Log, "be close"));
    bool removed = false;
    for (const auto& line : Lines())
        removed |= line.text.starts_with("RemoveTask:TesselFramework.RollingFileAppender");
    EXPECT_TRUE(removed);
}

}  // namespace
}  // namespace TesselFramework

namespace TesselFramework {
namespace {

// Records queued just before shutdown still reach the file, whether the
// writer was waiting, busy or not started yet.
TEST_F(RollingFileAppenderTest, CloseWritesWhatIsQueued) {
    // Which state the writer is in at Close depends on timing, so the sequence is repeated to meet
    // different ones.
    for (int round = 0; round < 20; ++round) {
        auto appender = RollingFileAppender::Create();
        for (int i = 0; i < 100; ++i) appender->Log(LogData("record " + std::to_string(i), "INFO"));
        appender->Close();
        // Read with no wait: Close may not return until the queue is on disk. Exactly 100 breaks
        // also rules out repeated records and leftovers from the previous round.
        const std::string text = ReadAll(gameLog);
        ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 100) << "round " << round;
        ASSERT_NE(text.find("#INFO#record 99\n"), std::string::npos);
        StartEngine(persistent.string());
        AddManager<MultiThreadManager>(ManagerName::MultiThread);
    }
}

}  // namespace
}  // namespace TesselFramework
