/*
 * Tests unpacking and packing of zip archives against Python's zipfile and the Info-ZIP tools, so
 * the code is not judged only by itself. An unpack task runs on a worker thread while the test
 * steps frames on its own thread, where the callback reports the status: 0 while running, 1 at the
 * end, -1 on failure. The two sides meet through console lines, which a hook uses to record
 * progress or to hold the worker at a chosen point. Tests that need an exact moment must install
 * the hook before they start the task.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "framework/core/ManagerName.h"
#include "framework/io/SafeEntryPath.h"
#include "framework/io/ZipFile.h"
#include "framework/io/ZipUtil.h"
#include "framework/services/MultiThreadManager.h"
#include "lua/ScriptState.h"
#include "unit/framework/services/ServiceFixture.h"

namespace TesselFramework {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // An output stream does not create folders, so the parent has to exist first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file (path -> bytes) and folder (path ending in "/" -> "") under `root`.
std::map<std::string, std::string> TreeOf(const fs::path& root) {
    // The map sorts by path, so comparisons do not depend on the order in which the folder is
    // listed. A missing root throws, which means that a comparison with an empty map also shows
    // that the folder exists.
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).generic_string();
        if (item.is_directory()) {
            // The trailing slash keeps empty folders in the comparison and matches the way
            // archives name folder entries.
            tree[name + "/"] = "";
        } else {
            tree[name] = ReadAll(item.path());
        }
    }
    return tree;
}

// Compressible text and incompressible bytes, both reproducible.
std::string Text(size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line * 7919 % 1000) + " of the text\n";
    // The loop adds whole lines and may overshoot, so the text is cut to the exact size.
    text.resize(size);
    return text;
}
// Generates bytes with a linear congruential step, so the same seed gives the same bytes on each
// run. Unsigned overflow wraps by definition. The byte is taken from bit 16 upwards because the
// low bits of such a generator repeat after short periods.
std::string Noise(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so it closes
// the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The exit code of a shell command.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // A command that was ended by a signal, or a shell that could not be started, gives -1 and so
    // never looks like success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds an archive with Python's zipfile. Each item is "D:name" (deflated
// from src/name), "S:name" (stored from src/name; folders given as "dir/")
// or "R:name" (an entry of that exact name holding "escaped").
constexpr const char* kMakeZip = R"(
import os, sys, zipfile
archive, src = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive, 'w') as z:
    for item in sys.argv[3:]:
        mode, name = item[0], item[2:]
        if mode == 'R':
            z.writestr(zipfile.ZipInfo(name), b'escaped')
        else:
            kind = zipfile.ZIP_STORED if mode == 'S' else zipfile.ZIP_DEFLATED
            z.write(os.path.join(src, name), name, compress_type=kind)
)";

// Watches the worker through its console lines: records Progress as each
// entry starts, and can hold the worker at one line until released.
class WorkerHook {
public:
    WorkerHook(std::shared_ptr<const ZipFile> zip, std::string holdAt = {})
        : m_state(std::make_shared<State>()) {
        m_state->holdAt = std::move(holdAt);
        // The sink holds its own references to the state and the task, so both stay alive as long
        // as the sink does, whatever happens to the hook.
        m_sink = Engine::Console::Instance().AddSink(
            [state = m_state, zip = std::move(zip)](Engine::LogType, const std::string& text,
                                                    const std::string&) {
                std::unique_lock lock(state->lock);
                // Records Progress while the line is being logged, before the entry itself counts
                // as done.
                if (text.rfind("uncompress file ", 0) == 0) state->progress.push_back(zip->Progress());
                // After Release the chosen line no longer holds anyone, so releasing early is
                // harmless for the worker.
                if (text != state->holdAt || state->released) return;
                state->held = true;
                state->changed.notify_all();
                // Waiting gives up the lock, which WaitUntilHeld and Release need. The limit of 10
                // seconds lets the worker go on even when a failing test does not release it.
                state->changed.wait_for(lock, 10s, [&] { return state->released; });
            });
    }
    ~WorkerHook() {
        // The worker has to be let go before the sink is removed, otherwise it could still be
        // waiting inside the sink.
        Release();
        Engine::Console::Instance().Remove(m_sink);
    }
    WorkerHook(const WorkerHook&) = delete;
    WorkerHook& operator=(const WorkerHook&) = delete;

    bool WaitUntilHeld() {
        // Gives false after 10 seconds without the line. The held flag is not reset, so a call
        // after the hold has ended still gives true.
        std::unique_lock lock(m_state->lock);
        return m_state->changed.wait_for(lock, 10s, [&] { return m_state->held; });
    }
    void Release() {
        std::lock_guard lock(m_state->lock);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    std::vector<float> ProgressAtEntries() const {
        std::lock_guard lock(m_state->lock);
        return m_state->progress;
    }

private:
    // Shared between the test thread and the thread that logs. The lock guards the flags and the
    // progress list; holdAt is written before the sink is added and only read afterwards.
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        std::string holdAt;
        bool held = false;
        bool released = false;
        std::vector<float> progress;
    };
    std::shared_ptr<State> m_state;
    Engine::Console::Handle m_sink = 0;
};

// What the callback saw, one element per call.
struct CallbackLog {
    std::vector<int> statuses;
    std::vector<float> progress;
    bool allOnMainThread = true;
    // A status other than 0 ends the task, with success or failure, so the last element decides.
    bool SawEnd() const { return !statuses.empty() && statuses.back() != 0; }
};

// Gives each test a worker manager, a source folder, an output path and the script that builds
// archives. The test thread plays the main thread, and frames advance only when it calls Step.
class ZipTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        AddManager<MultiThreadManager>(ManagerName::MultiThread);
        Step();
        src = scratch / "src";
        out = scratch / "out";
        WriteAll(scratch / "make_zip.py", kMakeZip);
    }

    // Writes the entries below src: names ending in "/" are folders.
    void WriteSource(const std::map<std::string, std::string>& entries) {
        // The map yields names in sorted order, so a folder such as "docs/" comes before the files
        // in it.
        for (const auto& [name, bytes] : entries) {
            if (name.back() == '/') {
                fs::create_directories(src / name);
            } else {
                WriteAll(src / name, bytes);
            }
        }
    }

    fs::path MakeWithPython(const std::string& archiveName, const std::vector<std::string>& items) {
        const fs::path archive = scratch / archiveName;
        std::string command = "python3 " + Quote((scratch / "make_zip.py").string()) + " " +
                              Quote(archive.string()) + " " + Quote(src.string());
        // The items keep their order, and this becomes the order of entries in the archive.
        for (const auto& item : items) command += " " + Quote(item);
        // A fatal assertion needs a function that returns void, so a failure is only recorded here
        // and the path is still returned.
        EXPECT_EQ(Shell(command), 0) << command;
        return archive;
    }

    fs::path MakeWithInfoZip(const std::string& archiveName, const std::string& options,
                             const std::vector<std::string>& names) {
        const fs::path archive = scratch / archiveName;
        // The command changes into src so that the entry names are relative to it. The options
        // stay unquoted because the shell has to split them into words.
        std::string command =
            "cd " + Quote(src.string()) + " && zip -q " + options + " " + Quote(archive.string());
        for (const auto& name : names) command += " " + Quote(name);
        EXPECT_EQ(Shell(command), 0) << command;
        return archive;
    }

    // A callback that records what it sees into `log`.
    ZipFile::Callback Recorder(CallbackLog& log, const std::shared_ptr<ZipFile>* zip) {
        // Has to be called on the main thread, since the id taken here is what later calls are
        // compared with. The callback keeps a reference to the log and a pointer to the caller's
        // shared pointer, so both must outlive the calls. It takes a pointer because the task does
        // not exist yet when its callback is made.
        const auto mainThread = std::this_thread::get_id();
        return [&log, zip, mainThread] {
            log.statuses.push_back((*zip)->Status());
            log.progress.push_back((*zip)->Progress());
            log.allOnMainThread = log.allOnMainThread && std::this_thread::get_id() == mainThread;
        };
    }

    // Steps frames until `done`, giving the worker a short wait before each.
    bool StepUntil(const std::function<bool()>& done, const ZipFile& zip) {
        // The short wait ends as soon as the task has a final status, and the Step after it lets
        // the callback see it. While the worker is busy the waits add up to about 500 * 20 ms = 10
        // seconds, after which the result of done tells whether it was reached.
        for (int frame = 0; frame < 500 && !done(); ++frame) {
            WaitFor([&] { return zip.Status() != 0; }, 20ms);
            Step();
        }
        return done();
    }

    // Waits until `count` zip tasks have left the worker-task list.
    bool TasksLeft(size_t count) {
        // Counts matching lines in the captured console, so the number adds up over several tasks
        // until the lines are cleared. Callers either pass the running total or clear the lines
        // for each case.
        return WaitFor([&] {
            size_t removed = 0;
            for (const auto& line : Lines())
                removed += line.text.rfind("RemoveTask:TesselFramework.ZipFile", 0) == 0;
            return removed >= count;
        });
    }

    // Unpacks `archive` into `output` through UnCompress with a recording callback.
    struct Unpacked {
        std::shared_ptr<ZipFile> zip;
        CallbackLog callback;
        std::vector<float> progressAtEntries;
    };
    Unpacked Unpack(const fs::path& archive, const fs::path& output) {
        // The recorder points into this object, so the end must have been seen before the object
        // is handed to the caller.
        Unpacked result;
        result.zip = std::make_shared<ZipFile>(archive.string(), output.string(),
                                               Recorder(result.callback, &result.zip));
        // The hook is in place before the task starts, so the line of the first entry is not
        // missed.
        WorkerHook hook(result.zip);
        result.zip->UnCompress();
        EXPECT_TRUE(StepUntil([&] { return result.callback.SawEnd(); }, *result.zip));
        result.progressAtEntries = hook.ProgressAtEntries();
        return result;
    }

    fs::path src;
    fs::path out;
};

// The share of entries done as each of `count` entries starts.
std::vector<float> ProgressSteps(int count) {
    std::vector<float> steps;
    // The values are i / count: for four entries 0, 0.25, 0.5 and 0.75. The share is taken at the
    // start of an entry, so 1 does not appear, and an empty archive gives an empty list.
    for (int i = 0; i < count; ++i) steps.push_back(static_cast<float>(i) / static_cast<float>(count));
    return steps;
}

TEST_F(ZipTest, ArchivesFromInfoZipAndPythonUnpackToTheSameBytes) {
    WriteSource({{"docs/", ""},
                 {"docs/readme.txt", Text(12000)},
                 {"docs/deep/", ""},
                 {"docs/deep/empty.txt", ""},
                 {"blob.bin", Noise(5000, 7)},
                 {"top.txt", "top\n"}});
    // A snapshot of the source from which each case picks its expected entries by name; a name
    // that is not in the source throws in at().
    const std::map<std::string, std::string> whole = TreeOf(src);
    // A folder stands before its files, because unpacking a file whose folder is missing fails.
    const std::vector<std::string> order = {"docs/", "docs/readme.txt", "blob.bin", "top.txt"};
    struct Case {
        const char* label;
        fs::path archive;
        std::vector<std::string> entries;  // in archive order
    };
    const Case cases[] = {
        {"zip, deflated", MakeWithInfoZip("deflated.zip", "", order), order},
        {"zip, stored", MakeWithInfoZip("stored.zip", "-0", order), order},
        {"zip -r, nested folders",
         MakeWithInfoZip("tree.zip", "-r", {"."}),
         {"blob.bin", "docs/", "docs/deep/", "docs/deep/empty.txt", "docs/readme.txt", "top.txt"}},
        {"python, stored and deflated",
         MakeWithPython("mixed.zip", {"S:docs/", "D:docs/readme.txt", "S:blob.bin", "D:docs/deep/",
                                      "S:docs/deep/empty.txt"}),
         {"docs/", "docs/readme.txt", "blob.bin", "docs/deep/", "docs/deep/empty.txt"}},
        {"python, three files",
         MakeWithPython("three.zip", {"D:top.txt", "S:blob.bin", "D:docs/"}),
         {"top.txt", "blob.bin", "docs/"}},
        {"python, empty", MakeWithPython("empty.zip", {}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder per case keeps the files of one archive out of the comparison for the next.
        const fs::path output = out / c.label;
        const Unpacked result = Unpack(c.archive, output);
        const int count = static_cast<int>(c.entries.size());

        EXPECT_EQ(result.zip->Status(), 1) << result.zip->Error();
        EXPECT_EQ(result.zip->TotalFileNum(), count);
        // Holds for the empty archive as well, where no entry could have raised the progress.
        EXPECT_EQ(result.zip->Progress(), 1.0f);
        EXPECT_EQ(result.progressAtEntries, ProgressSteps(count));
        std::map<std::string, std::string> expected;
        for (const auto& name : c.entries) expected[name] = whole.at(name);
        EXPECT_EQ(TreeOf(output), expected);
        ASSERT_FALSE(result.callback.statuses.empty());
        EXPECT_EQ(result.callback.statuses.back(), 1);
        EXPECT_EQ(result.callback.progress.back(), 1.0f);
        EXPECT_TRUE(result.callback.allOnMainThread);
    }
    // The console is not cleared between the cases, so the count covers the whole list.
    EXPECT_TRUE(TasksLeft(std::size(cases)));
}

TEST_F(ZipTest, TheCallbackSeesStatusZeroOnEveryFrameAndTheEndExactlyOnce) {
    WriteSource({{"a/", ""}, {"a/1.txt", "1"}, {"2.txt", "2"}, {"3.txt", "3"}});
    const fs::path archive = MakeWithPython("four.zip", {"S:a/", "D:a/1.txt", "D:2.txt", "D:3.txt"});
    CallbackLog log;
    std::shared_ptr<ZipFile> zip =
        std::make_shared<ZipFile>(archive.string(), out.string(), Recorder(log, &zip));
    // Holds the worker before the fourth entry, so the frames below run while the task is certain
    // to be unfinished.
    WorkerHook hook(zip, "uncompress file 3.txt");
    zip->UnCompress();
    ASSERT_TRUE(hook.WaitUntilHeld());
    for (int frame = 0; frame < 5; ++frame) Step();
    // Five frames give five calls, each with status 0.
    EXPECT_EQ(log.statuses, std::vector<int>(5, 0));
    EXPECT_EQ(log.progress.back(), 0.75f);  // held before the fourth of four entries
    EXPECT_EQ(zip->TotalFileNum(), 4);

    hook.Release();
    ASSERT_TRUE(StepUntil([&] { return log.SawEnd(); }, *zip));
    // The extra frames would bring out a second call with the final status.
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(std::count(log.statuses.begin(), log.statuses.end(), 1), 1);
    EXPECT_EQ(log.statuses.back(), 1);
    // Together with the count above, this leaves no room for a status other than 0 and the one
    // final 1.
    EXPECT_EQ(std::count(log.statuses.begin(), log.statuses.end(), 0),
              static_cast<long>(log.statuses.size()) - 1);
    EXPECT_TRUE(log.allOnMainThread);
    EXPECT_TRUE(TasksLeft(1));
}

TEST_F(ZipTest, AnEndWhileTheCallbackRunsIsSeenOnTheNextFrameOnly) {
    WriteSource({{"1.txt", "1"}, {"2.txt", "2"}});
    const fs::path archive = MakeWithPython("two.zip", {"D:1.txt", "D:2.txt"});
    std::vector<int> seen;
    // The callback refers to the task and to the hook, and both are made after it, so the
    // variables are declared first and filled in later.
    std::shared_ptr<ZipFile> zip;
    std::unique_ptr<WorkerHook> hook;
    zip = std::make_shared<ZipFile>(archive.string(), out.string(), [&] {
        if (seen.empty()) {  // the worker ends after the poll looked at Status, before the callback does
            hook->Release();
            // Waits inside the callback until the worker's task is gone, so the task really has
            // ended before Status is read.
            EXPECT_TRUE(TasksLeft(1));
        }
        seen.push_back(zip->Status());
    });
    hook = std::make_unique<WorkerHook>(zip, "uncompress file 2.txt");
    zip->UnCompress();
    ASSERT_TRUE(hook->WaitUntilHeld());
    Step();
    Step();
    Step();
    // The first frame still reports 0 although the worker ended during it, the second reports 1,
    // and the third makes no call.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// Holds the worker, asks it to close and lets it go on. Closed at the start it unpacks nothing;
// closed at 2.txt it completes that entry and leaves out 3.txt. In both cases the task counts as
// finished, with status 1 and progress 1, not as failed.
TEST_F(ZipTest, CloseEndsTheTaskAsFinishedAfterTheEntryInProgress) {
    WriteSource({{"d/", ""}, {"d/1.txt", "1"}, {"2.txt", "2"}, {"3.txt", "3"}});
    const fs::path archive = MakeWithPython("four.zip", {"S:d/", "D:d/1.txt", "D:2.txt", "D:3.txt"});
    struct Case {
        const char* holdAt;
        std::map<std::string, std::string> unpacked;
    };
    const Case cases[] = {
        {"Start uncompress", {}},
        {"uncompress file 2.txt", {{"d/", ""}, {"d/1.txt", "1"}, {"2.txt", "2"}}},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdAt);
        const fs::path output = out / std::to_string(started++);
        CallbackLog log;
        std::shared_ptr<ZipFile> zip =
            std::make_shared<ZipFile>(archive.string(), output.string(), Recorder(log, &zip));
        WorkerHook hook(zip, c.holdAt);
        zip->UnCompress();
        ASSERT_TRUE(hook.WaitUntilHeld());
        // Close comes while the worker is held, so the request is in place before the worker can
        // take another step.
        zip->Close();
        hook.Release();
        ASSERT_TRUE(StepUntil([&] { return log.SawEnd(); }, *zip));
        EXPECT_EQ(zip->Status(), 1);
        EXPECT_EQ(zip->Progress(), 1.0f);
        EXPECT_EQ(zip->TotalFileNum(), 4);
        // The empty expectation of the first case also requires that the output folder was
        // created, since listing a missing folder throws.
        EXPECT_EQ(TreeOf(output), c.unpacked);
    }
    EXPECT_TRUE(TasksLeft(std::size(cases)));
}

TEST_F(ZipTest, RunCalledDirectlyUnpacksOnTheCallingThread) {
    WriteSource({{"x.txt", "x"}});
    const fs::path archive = MakeWithInfoZip("one.zip", "", {"x.txt"});
    // A task on the stack with no callback is enough here: Run does its work before it returns and
    // needs no frames.
    ZipFile zip(archive.string(), out.string(), nullptr);
    zip.Run();
    EXPECT_EQ(zip.Status(), 1);
    EXPECT_EQ(zip.Progress(), 1.0f);
    EXPECT_EQ(TreeOf(out), (std::map<std::string, std::string>{{"x.txt", "x"}}));
    EXPECT_TRUE(HasLine(Engine::LogType::Log, "Start uncompress"));
    EXPECT_TRUE(HasLine(Engine::LogType::Log, "uncompress file x.txt"));
}

TEST_F(ZipTest, BadInputFailsWithStatusMinusOneAndEndsTheTask) {
    WriteSource({{"dir/", ""}, {"dir/a.txt", Text(30000)}, {"b.txt", Text(500)}});
    const fs::path good = MakeWithInfoZip("good.zip", "", {"dir/", "dir/a.txt", "b.txt"});
    const std::string goodBytes = ReadAll(good);
    const fs::path truncated = scratch / "truncated.zip";
    // A zip archive has its directory at the end, so the first half cannot be recognised as an
    // archive.
    WriteAll(truncated, goodBytes.substr(0, goodBytes.size() / 2));
    const fs::path notZip = scratch / "notes.txt";
    WriteAll(notZip, Text(3000));
    std::string corruptBytes = goodBytes;
    // The first match is the name in the local header, before the file's data. Adding its 9
    // characters and 100 more bytes gets past the rest of the header and into the data.
    const size_t data = corruptBytes.find("dir/a.txt") + 9 + 100;  // inside a.txt's deflate data
    // Inverting the bits changes each of the 64 bytes, whatever its value was.
    for (size_t i = data; i < data + 64; ++i) corruptBytes[i] = static_cast<char>(~corruptBytes[i]);
    const fs::path corrupt = scratch / "corrupt.zip";
    WriteAll(corrupt, corruptBytes);
    // Python writes just the one entry here and none for "dir/", so the unpacker finds no folder
    // to open the file in.
    const fs::path noFolderEntry = MakeWithPython("nofolder.zip", {"D:dir/a.txt"});
    WriteAll(scratch / "a-file", "x");

    struct Case {
        const char* label;
        std::string archive;
        std::string output;
        std::string error;
        bool consoleError;  // written as "uncompress error " + Error
    };
    const std::string missing = (scratch / "missing.zip").string();
    const Case cases[] = {
        {"empty path", "", out.string(), "no such file", false},
        {"missing file", missing, out.string(), missing + ": No such file or directory", true},
        {"not a zip file", notZip.string(), out.string(), "Not a zip archive", true},
        {"truncated archive", truncated.string(), out.string(), "Not a zip archive", true},
        {"a folder", scratch.string(), out.string(), "not standard zip file", false},
        {"corrupt deflate data", corrupt.string(), (out / "corrupt").string(), "Zlib error: data error",
         true},
        {"file without its folder entry", noFolderEntry.string(), (out / "nofolder").string(),
         (out / "nofolder" / "dir" / "a.txt").string() + ": No such file or directory", true},
        {"output is a file", good.string(), (scratch / "a-file").string(),
         (scratch / "a-file").string() + ": Not a directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // HasLine and TasksLeft search the captured lines, so those of the case before have to go.
        ClearLines();
        CallbackLog log;
        // The callback runs during the steps below, when the returned task has already been stored
        // in zip.
        std::shared_ptr<ZipFile> zip = ZipUtil::UnCompress(c.archive, c.output, Recorder(log, &zip));
        ASSERT_TRUE(StepUntil([&] { return log.SawEnd(); }, *zip));
        EXPECT_EQ(zip->Status(), -1);
        EXPECT_EQ(log.statuses.back(), -1);
        EXPECT_EQ(zip->Error(), c.error);
        // Two of the cases set Error without writing the console line, so its absence is checked
        // too.
        EXPECT_EQ(HasLine(Engine::LogType::Error, "uncompress error " + zip->Error()), c.consoleError);
        EXPECT_TRUE(TasksLeft(1));
    }
    EXPECT_FALSE(fs::exists(out / "corrupt" / "dir" / "a.txt"));  // no cut-off file left
}

TEST_F(ZipTest, DamagedArchivesNeverCrashAndNeverLeaveTheTaskRunning) {
    WriteSource({{"dir/", ""}, {"dir/a.txt", Text(9000)}, {"b.bin", Noise(3000, 3)}, {"c.txt", Text(100)}});
    const std::string good =
        ReadAll(MakeWithInfoZip("good.zip", "", {"dir/", "dir/a.txt", "b.bin", "c.txt"}));
    std::vector<std::string> damaged;
    // Cuts the archive at about sixteen lengths, starting with an empty file.
    for (size_t cut = 0; cut < good.size(); cut += good.size() / 16) damaged.push_back(good.substr(0, cut));
    // Flips four bytes at about 24 evenly spaced places. XOR with a value other than zero changes
    // each byte, so no variant equals the good archive.
    for (size_t at = 0; at < good.size(); at += good.size() / 24) {
        std::string bytes = good;
        for (size_t i = at; i < std::min(good.size(), at + 4); ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        damaged.push_back(bytes);
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("variant " + std::to_string(i));
        const fs::path archive = scratch / ("damaged" + std::to_string(i) + ".zip");
        WriteAll(archive, damaged[i]);
        const fs::path output = out / std::to_string(i);
        const Unpacked result = Unpack(archive, output);
        const int status = result.zip->Status();
        // Damage in a place that unpacking does not check may still end in success, so either
        // result is accepted. What must hold is that the error text is set exactly when the status
        // is -1.
        EXPECT_TRUE(status == 1 || status == -1);
        EXPECT_EQ(status == -1, !result.zip->Error().empty()) << result.zip->Error();
        // Whatever the damage, the callback sees one final status, not none and not two.
        EXPECT_EQ(std::count_if(result.callback.statuses.begin(), result.callback.statuses.end(),
                                [](int s) { return s != 0; }),
                  1);
    }
    EXPECT_TRUE(TasksLeft(damaged.size()));
    for (const auto& item : fs::directory_iterator(scratch)) {  // nothing written beside the output folders
        const std::string name = item.path().filename().string();
        EXPECT_TRUE(name == "src" || name == "out" || name == "persistent" || name == "make_zip.py" ||
                    name.ends_with(".zip"))
            << name;
    }
}

TEST_F(ZipTest, EntriesOutsideTheOutputFolderFailWithoutWritingThere) {
    const fs::path nest = scratch / "nest";
    // The output lies one level below nest, so that "../x.txt" would land in nest and show up in
    // the comparison of its tree.
    const fs::path output = nest / "out";
    const fs::path absolute = scratch / "abs" / "x.txt";
    WriteSource({{"inside.txt", "in"}});
    const std::string bad[] = {"../x.txt", "sub/../../x.txt", absolute.string(), "..\\x.txt"};
    int started = 0;
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        // The folder exists, so a write to the absolute path could succeed and would be noticed; a
        // missing folder would hide it behind another error.
        fs::create_directories(absolute.parent_path());
        const Unpacked result =
            Unpack(MakeWithPython("bad" + std::to_string(started++) + ".zip", {"D:inside.txt", "R:" + name}),
                   output);
        EXPECT_EQ(result.zip->Status(), -1);
        EXPECT_EQ(result.zip->Error(), "entry outside the output folder: " + name);
        // inside.txt comes first in the archive, so it is already unpacked when the bad entry ends
        // the task, and it stays.
        EXPECT_EQ(TreeOf(nest), (std::map<std::string, std::string>{{"out/", ""}, {"out/inside.txt", "in"}}));
        EXPECT_FALSE(fs::exists(absolute));
        EXPECT_FALSE(fs::exists(scratch / "x.txt"));
    }
    EXPECT_TRUE(TasksLeft(started));
}

// The name is judged by its depth below the root, step by step. In "a/../b" the depth goes 1, 0, 1
// and the name is accepted; in "a/../../b" it goes 1, 0, -1 and the name is refused. Accepted
// names are joined as written, with their dots and double slashes. A backslash separates like a
// slash, and "..a" is an ordinary name.
TEST(SafeEntryPathTest, NamesThatStayInsideAreJoinedAndTheRestRefused) {
    const fs::path root = "/data/out";
    const std::pair<const char*, const char*> inside[] = {
        {"a.txt", "/data/out/a.txt"},   {"a/b/", "/data/out/a/b/"}, {"./a", "/data/out/./a"},
        {"a/../b", "/data/out/a/../b"}, {"a//b", "/data/out/a//b"}, {"..a/b..", "/data/out/..a/b.."},
    };
    for (const auto& [name, joined] : inside) {
        const auto path = SafeEntryPath(root, name);
        ASSERT_TRUE(path.has_value()) << name;
        EXPECT_EQ(path->string(), joined);
    }
    for (const char* name : {"", "/a", "\\a", "..", "../a", "a/../../b", "./../a", "a\\..\\..\\b", "a/../.."})
        EXPECT_FALSE(SafeEntryPath(root, name).has_value()) << name;
}

// Reads an archive with Python's zipfile and prints one line per fact.
constexpr const char* kInspectZip = R"(
import sys, time, zipfile, zlib
with zipfile.ZipFile(sys.argv[1]) as z:
    print('testzip', z.testzip())
    for info in z.infolist():
        age = time.mktime(time.localtime()) - time.mktime(info.date_time + (0, 0, -1))
        print(info.filename, info.compress_type, 'utf8' if info.flag_bits & 0x800 else 'ascii',
              'recent' if -5 <= age <= 120 else 'old %d' % age)
        if info.filename == 'a.txt':
            with open(sys.argv[1], 'rb') as raw:
                raw.seek(info.header_offset + 26)
                skip = int.from_bytes(raw.read(2), 'little') + int.from_bytes(raw.read(2), 'little')
                raw.seek(skip, 1)
                packed = raw.read(info.compress_size)
            data = z.read(info)
            levels = [lvl for lvl in range(1, 10) for mem in (8, 9)
                      if (lambda c: c.compress(data) + c.flush())(zlib.compressobj(lvl, zlib.DEFLATED, -15, mem)) == packed]
            print('levels', sorted(set(levels)))
)";

// Adds a look at packed archives through Python, independent of the unpacker in this program.
class ZipCompressTest : public ZipTest {
protected:
    // Python's view of the archive, one line per fact.
    std::vector<std::string> Inspect(const fs::path& archive) {
        WriteAll(scratch / "inspect.py", kInspectZip);
        const fs::path report = scratch / "inspect.txt";
        // The report goes through a file because Shell returns nothing but the exit code.
        EXPECT_EQ(Shell("python3 " + Quote((scratch / "inspect.py").string()) + " " +
                        Quote(archive.string()) + " > " + Quote(report.string())),
                  0);
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(report));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ZipCompressTest, PacksTheTopLevelFilesUnderBareNamesDeflatedAtLevelSix) {
    // The script looks for the name a.txt when it works out the compression level, so this file
    // has to be in the set.
    const std::map<std::string, std::string> packed = {
        {"a.txt", Text(40000)}, {"c", "no extension"}, {"资源.txt", "utf-8 name"}, {"d.bin", Noise(3000, 5)}};
    std::map<std::string, std::string> source = packed;
    // The additions must not reach the archive: two names end in the excluded ".meta", and the
    // third file lies in a subfolder.
    source["b.meta"] = "left out";
    source[".meta"] = "left out too";
    source["sub/inner.txt"] = "folders are not packed";
    WriteSource(source);
    const fs::path archive = scratch / "packed.zip";
    // The archive has to replace what is at its path, and the check of the whole list below would
    // reveal leftovers.
    WriteAll(archive, "an older file in the way");

    ZipUtil::Compress(src.string(), archive.string(), {".meta"});

    std::vector<std::string> facts = Inspect(archive);
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts.front(), "testzip None");
    // The order in which a folder lists its files is not fixed, so the facts are sorted. The first
    // line is left in place because it was checked by position.
    std::sort(facts.begin() + 1, facts.end());
    // The script compresses a.txt again at levels 1 to 9 and lists those that give the same bytes,
    // so "levels [6]" means that level 6 alone does.
    EXPECT_EQ(facts,
              (std::vector<std::string>{"testzip None", "a.txt 8 ascii recent", "c 8 ascii recent",
                                        "d.bin 8 ascii recent", "levels [6]", "资源.txt 8 utf8 recent"}));
    EXPECT_EQ(Shell("unzip -tqq " + Quote(archive.string())), 0);
    ASSERT_EQ(Shell("unzip -qq " + Quote(archive.string()) + " -d " + Quote((scratch / "infozip").string())),
              0);
    EXPECT_EQ(TreeOf(scratch / "infozip"), packed);

    const Unpacked ours = Unpack(archive, out);
    EXPECT_EQ(ours.zip->Status(), 1) << ours.zip->Error();
    EXPECT_EQ(TreeOf(out), packed);
}

// No suffix is excluded here, so x.meta is packed as well. The link points to a missing file and
// has to be passed over without an error.
TEST_F(ZipCompressTest, PacksEveryFileButTheArchiveItselfAndLinksToNothing) {
    WriteSource({{"x.meta", "x"}, {"y.txt", "y"}});
    fs::create_symlink(scratch / "nothing", src / "dangling.txt");
    const fs::path archive = src / "self.zip";
    for (int round = 0; round < 2; ++round) {  // the second round finds the archive in the folder
        ZipUtil::Compress(src.string(), archive.string());
        std::vector<std::string> facts = Inspect(archive);
        // Sorting the whole list works because "testzip" comes before both file names.
        std::sort(facts.begin(), facts.end());
        EXPECT_EQ(facts, (std::vector<std::string>{"testzip None", "x.meta 8 ascii recent",
                                                   "y.txt 8 ascii recent"}));
    }
    EXPECT_EQ(Shell("unzip -tqq " + Quote(archive.string())), 0);
}

TEST_F(ZipCompressTest, AnEmptyFolderGivesAnEmptyArchive) {
    // Subfolders are not packed, so a source that holds just one counts as empty.
    fs::create_directories(src / "only-a-folder");
    const fs::path archive = scratch / "empty.zip";
    ZipUtil::Compress(src.string(), archive.string());
    EXPECT_EQ(Inspect(archive), std::vector<std::string>{"testzip None"});
    const Unpacked ours = Unpack(archive, out);
    EXPECT_EQ(ours.zip->Status(), 1);
    EXPECT_EQ(ours.zip->TotalFileNum(), 0);
}

// Covers a missing source folder and a missing target folder. The second is not created on the
// way, and neither call leaves an archive.
TEST_F(ZipCompressTest, FailuresRaiseAndWriteNoArchive) {
    WriteSource({{"y.txt", "y"}});
    const fs::path archive = scratch / "never.zip";
    EXPECT_THROW(ZipUtil::Compress((scratch / "missing").string(), archive.string()), Engine::IoError);
    EXPECT_THROW(ZipUtil::Compress(src.string(), (scratch / "no-folder" / "x.zip").string()),
                 Engine::IoError);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_FALSE(fs::exists(scratch / "no-folder"));
}

TEST_F(ZipTest, AScriptCallbackIsCalledWithNoArgumentsUntilTheEnd) {
    WriteSource({{"x.txt", "x"}});
    const fs::path archive = MakeWithInfoZip("one.zip", "", {"x.txt"});
    TesselLua::ScriptState lua;
    // select('#', ...) counts nil arguments too, so the total of 0 means that the callback was
    // called with none.
    lua.DoString(
        "calls, arguments = 0, 0\n"
        "function onZip(...) calls = calls + 1; arguments = arguments + select('#', ...) end\n"
        "function counts() return calls end\n"
        "function args() return arguments end\n",
        "test.lua");
    std::shared_ptr<ZipFile> zip =
        ZipUtil::UnCompress(archive.string(), out.string(), lua.GetFunction("onZip"));
    // This waits for the status of the task and not for a call, so the Step after it gives the
    // script its last call.
    ASSERT_TRUE(StepUntil([&] { return zip->Status() != 0; }, *zip));
    Step();
    const int calls = lua.GetFunction("counts").CallResult<int>();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(lua.GetFunction("args").CallResult<int>(), 0);
    EXPECT_EQ(zip->Status(), 1);
    // One more frame leaves the count as it was, because the final call has already been made.
    Step();
    EXPECT_EQ(lua.GetFunction("counts").CallResult<int>(), calls);  // no call after the end
}

TEST_F(ZipTest, UnCompressNeedsATaskHeldBySharedPointer) {
    // The task lives on the stack and no shared pointer owns it, so UnCompress throws instead of
    // handing it to the worker. Run works on such an object, as the test of the direct call shows.
    ZipFile zip("x.zip", out.string(), nullptr);
    EXPECT_THROW(zip.UnCompress(), Engine::InvalidOperationError);
}

}  // namespace
}  // namespace TesselFramework
