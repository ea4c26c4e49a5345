/*
 * Exercises the logger from call to outlet: a log call can end up as a record in an appender, a
 * line in the engine console and a call to an error callback. The shared fixture wires a logger to
 * an in-memory appender and a callback that collects texts. Records can be checked as soon as the
 * log call returns, but the callback is delivered later, so tests must run Step() before they look
 * for it. The remaining tests cover text and track formatting, errors that arrive through the
 * engine console, and the singleton.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/core/ManagerName.h"
#include "framework/log/Log.h"
#include "framework/log/LogData.h"
#include "framework/services/MultiThreadManager.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

// Keeps records in memory behind a lock, because one test logs from three threads at once.
class RecordingAppender : public ILogAppender {
public:
    void Log(LogData logData) override {
        std::lock_guard lock(m_lock);
        m_records.push_back(std::move(logData));
    }
    // Returns a copy, so callers can inspect the result without holding the lock while logging
    // goes on.
    std::vector<LogData> Records() const {
        std::lock_guard lock(m_lock);
        return m_records;
    }
    void Clear() {
        std::lock_guard lock(m_lock);
        m_records.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<LogData> m_records;
};

class LogTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Callback delivery depends on this manager: an error logged before it is registered never
        // reaches the callback.
        AddManager<MultiThreadManager>(ManagerName::MultiThread);
        log = std::make_unique<Log>(appender);
        // The vector is filled without a lock, which is sound only while the callback runs from
        // Step() on the main thread.
        log->SetErrorLogCallFunc([this](const std::string& text) { callbacks.push_back(text); });
    }
    void TearDown() override {
        // The logger goes before the base fixture is torn down, the reverse of the order in
        // SetUp().
        log.reset();
        ServiceFixture::TearDown();
    }
    std::shared_ptr<RecordingAppender> appender = std::make_shared<RecordingAppender>();
    std::unique_ptr<Log> log;
    std::vector<std::string> callbacks;  // main thread only
};

// Turns a level number into the matching method call, so a table can drive it; any value outside
// the four cases is logged as fatal.
void LogAt(Log& log, int level, const char* text) {
    switch (level) {
        case Log::DEBUG:
            log.debug(text);
            break;
        case Log::INFO:
            log.info(text);
            break;
        case Log::WARNING:
            log.warn(text);
            break;
        case Log::ERROR:
            log.error(text);
            break;
        default:
            log.fatal(text);
            break;
    }
}

TEST_F(LogTest, LevelRoutingTable) {
    // One row of settings and expected results. logLevel is the threshold and level that of the
    // message; an empty echo means no console line.
    struct Route {
        int logLevel;
        bool console;
        int level;
        bool recorded;
        std::optional<Engine::LogType> echo;
        bool callback;
    };
    using T = Engine::LogType;
    // A message passes when its level is at least the threshold: INFO passes at 1 and is dropped
    // at 2. FATAL is the exception and is still recorded at threshold 9. DEBUG is recorded without
    // an echo, and FATAL is echoed as an Error. Turning the console off removes the echo but
    // leaves the record and the callback.
    const Route routes[] = {
        {0, true, Log::DEBUG, true, std::nullopt, false}, {1, true, Log::DEBUG, false, std::nullopt, false},
        {1, true, Log::INFO, true, T::Log, false},        {2, true, Log::INFO, false, std::nullopt, false},
        {1, true, Log::WARNING, true, T::Warning, false}, {3, true, Log::WARNING, false, std::nullopt, false},
        {1, true, Log::ERROR, true, T::Error, true},      {4, true, Log::ERROR, false, std::nullopt, false},
        {4, true, Log::FATAL, true, T::Error, true},      {1, false, Log::INFO, true, std::nullopt, false},
        {9, false, Log::FATAL, true, std::nullopt, true},
    };
    // Indexed by level, so the level constants must run from 0 in this order.
    const char* tags[] = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL"};
    for (const Route& r : routes) {
        SCOPED_TRACE(testing::Message() << "LogLevel " << r.logLevel << ", level " << r.level);
        // All three outlets are emptied so that a row cannot pass or fail on leftovers from the
        // one before.
        appender->Clear();
        ClearLines();
        callbacks.clear();
        log->SetLogLevel(r.logLevel);
        log->SetLogConsole(r.console);
        LogAt(*log, r.level, "message");
        Step();
        const auto records = appender->Records();
        // A fatal assertion, since records[0] is read next and must exist.
        ASSERT_EQ(records.size(), r.recorded ? 1u : 0u);
        if (r.recorded) {
            EXPECT_EQ(records[0].Log(), "message");
            EXPECT_EQ(records[0].Tag(), tags[r.level]);
            EXPECT_FALSE(records[0].Track());
        }
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), r.echo ? 1u : 0u);
        if (r.echo) {
            EXPECT_EQ(lines[0].type, *r.echo);
            EXPECT_EQ(lines[0].text, "message");
        }
        EXPECT_EQ(callbacks, r.callback ? std::vector<std::string>{"message"} : std::vector<std::string>{});
    }
}

TEST_F(LogTest, TheCallbackNeverRunsInsideTheLoggingCall) {
    log->SetLogConsole(false);
    log->error("on main", "its track");
    EXPECT_TRUE(callbacks.empty());
    Step();
    EXPECT_EQ(callbacks, std::vector<std::string>{"on main\nits track"});

    // Records from several threads, each thread's in order.
    callbacks.clear();
    // Three threads log 50 errors each. The number t is captured by value, because the loop
    // variable changes while the threads run.
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) log->errorFormat("{0} {1}", t, i);
        });
    // Joining first ensures that all 150 errors are logged before Step(), and the check after it
    // shows that the worker threads did not run the callback either.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(callbacks.empty());
    Step();
    ASSERT_EQ(callbacks.size(), 150u);
    // Threads may interleave freely, so each has its own counter. For "1 7", text[0] gives thread
    // 1, and next[1] must be 7 by then. Reading one character limits this to thread numbers below
    // 10.
    int next[3] = {0, 0, 0};
    for (const std::string& text : callbacks) {
        const int t = text[0] - '0';
        EXPECT_EQ(text, std::to_string(t) + " " + std::to_string(next[t]++));
    }
}

// Clearing must also reach the fatal logged earlier, so a delivery cannot rely on the function
// that was set when the message was logged.
TEST_F(LogTest, ClearingTheCallbackSilencesCallsAlreadyQueued) {
    log->fatal("queued");
    log->SetErrorLogCallFunc(nullptr);
    Step();
    EXPECT_TRUE(callbacks.empty());
    log->error("after");
    Step();
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(LogTest, WithoutAWorkerTaskManagerTheCallbackIsSkipped) {
    log.reset();
    StartEngine(persistent.string());  // no manager registered
    log = std::make_unique<Log>(appender);
    log->SetErrorLogCallFunc([this](const std::string& text) { callbacks.push_back(text); });
    log->error("lonely");
    // Registered only after the error, to show that a skipped callback is not kept for later; the
    // two steps give a late delivery time to appear.
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    Step();
    Step();
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(appender->Records().size(), 1u);
    EXPECT_TRUE(HasLine(Engine::LogType::Error, "lonely"));
}

TEST_F(LogTest, BadInputRaisesAndRecordsNothing) {
    // No level is set here, so the test relies on a default threshold that lets INFO through and
    // drops DEBUG.
    EXPECT_THROW(log->info(nullptr), Engine::NullObjectError);
    EXPECT_THROW(log->error(static_cast<const char*>(nullptr), "track"), Engine::NullObjectError);
    EXPECT_THROW(log->fatal(nullptr, std::runtime_error("e")), Engine::NullObjectError);
    // With one argument only index 0 exists, so {1} is out of range; the next two formats have an
    // unclosed and a stray brace.
    EXPECT_THROW(log->infoFormat("{1}", 1), Engine::FormatError);
    EXPECT_THROW(log->errorFormatWithTrack("{0", "track", 1), Engine::FormatError);
    EXPECT_THROW(log->warnFormat("}{0}", std::runtime_error("e"), 1), Engine::FormatError);
    EXPECT_NO_THROW(log->debug(nullptr));  // dropped by the level filter before anything is built
    Step();
    EXPECT_TRUE(appender->Records().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(LogTest, TracksFromTextsAndExceptions) {
    log->SetLogConsole(false);
    Engine::ArgumentError e("bad argument", "at Caller");
    log->warn("plain", "given track");
    log->error(12.5, e);
    // The exception supplies the track and is not a format argument, so {0} is 3 and {1} is "x".
    log->fatalFormat("{0} of {1}", e, 3, "x");
    log->warnFormatWithTrack("{0:D3}", "tr", 7);
    // Doubled braces collapse to single ones even when there are no arguments to insert.
    log->infoFormat("no args {{}}");
    const auto records = appender->Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].ToString(), "plain\ngiven track");
    EXPECT_EQ(records[1].Log(), "12.5");
    EXPECT_EQ(records[1].Track(), "#1: bad argument\nat Caller");
    EXPECT_EQ(records[2].Log(), "3 of x");
    EXPECT_EQ(records[2].Tag(), "FATAL");
    EXPECT_EQ(records[2].Track(), records[1].Track());
    EXPECT_EQ(records[3].ToString(), "007\ntr");
    EXPECT_EQ(records[4].ToString(), "no args {}");
}

TEST(LogDataTest, TextWithAndWithoutTrack) {
    EXPECT_EQ(LogData("m", "INFO").ToString(), "m");
    // An empty track is not the same as no track: the separating newline is still written.
    EXPECT_EQ(LogData("m", "INFO", "").ToString(), "m\n");
    EXPECT_EQ(LogData("m", "INFO", "t1\nt2").ToString(), "m\nt1\nt2");
}

// Walks from the outer exception inwards, numbering from the given start and leaving a blank line
// between sections. Data entries keep the order they were added, path before mode.
TEST(LogExtractTest, EveryInnerExceptionGetsANumberedSection) {
    auto innermost = std::make_shared<Engine::IoError>("disk full", "at Write");
    auto middle = std::make_shared<Engine::ArgumentError>("bad path", "at Open", innermost);
    middle->AddData("path", "/tmp/x");
    middle->AddData("mode", "w");
    const Engine::Exception outer("load failed", "at Load", middle);
    EXPECT_EQ(Log::ExtractAllStackTrace(outer, std::nullopt, 1),
              "#1: load failed\nat Load\n\n"
              "#2: bad path\nat Open\n    Data: \n\tpath: /tmp/x\n\tmode: w\n\n"
              "#3: disk full\nat Write");
    // The given text is put in front and numbering starts at 4. A standard exception carries no
    // stack, so its section ends right after the message line.
    EXPECT_EQ(Log::ExtractAllStackTrace(std::runtime_error("plain"), std::string("before\n"), 4),
              "before\n#4: plain\n");
}

class Failing : public Engine::Component {
public:
    const char* ClassName() const override { return "Failing"; }
    void Update() override { throw Engine::InvalidOperationError("frame failed", "at Failing.Tick"); }
};

TEST_F(LogTest, UncaughtEngineErrorsAreRecordedWhateverTheLevel) {
    log->SetLogLevel(Log::FATAL);
    engine->CreateSceneObject("Bad")->AddComponent<Failing>();
    Step();
    // Copied before the second Step(), in which the component can throw again and add another
    // record.
    auto records = appender->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Tag(), "ERROR");
    EXPECT_EQ(records[0].Log(), "uncatch error, msg:InvalidOperationError: frame failed, type:Exception");
    EXPECT_EQ(records[0].Track(), "at Failing.Tick\n  at Failing.Update (on 'Bad')");
    EXPECT_TRUE(HasLine(Engine::LogType::Log, records[0].ToString()));  // echoed as an ordinary message
    Step();                                                             // the callback comes a frame later
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0], records[0].ToString());
}

// Plain console errors must stay out of the appender: the logger echoes its own errors there, and
// would otherwise record them twice.
TEST_F(LogTest, OnlyExceptionsAndAssertsOfTheMainThreadTakeTheUncaughtPath) {
    auto& console = Engine::Console::Instance();
    console.Warning("a warning");
    console.Error("an error");
    console.Log("a message");
    std::thread([&] { console.Write(Engine::LogType::Exception, "off the main thread"); }).join();
    EXPECT_TRUE(appender->Records().empty());
    console.Write(Engine::LogType::Assert, "assert failed", "at Check");
    const auto records = appender->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Log(), "uncatch error, msg:assert failed, type:Assert");
    EXPECT_EQ(records[0].Track(), "at Check");
}

// Yields an empty string when the file cannot be opened, so it can be polled before the file
// exists. Binary mode keeps line endings as written.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, TheSingletonWritesGameLogInTheWritableDataFolder) {
    Log::Instance().SetLogConsole(false);
    Log::Instance().infoFormat("started {0}", "game");
    const auto file = persistent / "Log" / "game.log";
    // Polls, since the line may not be in the file when the call returns, and matches from the tag
    // on, so anything written before it is ignored.
    EXPECT_TRUE(WaitFor([&] { return ReadAll(file).find("#INFO#started game\n") != std::string::npos; }));
}

TEST_F(LogTest, WithoutAWritableDataFolderTheSingletonLogsToTheConsoleOnly) {
    StartEngine("");
    Log::Instance().warn("console only");
    EXPECT_TRUE(HasLine(Engine::LogType::Warning, "console only"));
}

}  // namespace
}  // namespace TesselFramework
