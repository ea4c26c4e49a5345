
/*
 * Checks what Lua scripts see of the framework and the engine, by running script text in a VM and
 * comparing results, error messages, console lines and C++ state. Most checks pair a Lua
 * expression with the text its value should print as; others change something from Lua and read it
 * back through the C++ objects, or the reverse. Work that is deferred to a later frame, such as
 * timers, queued callbacks and destruction, needs a Step before its effect can be checked. The
 * last test reads the API document and compares the operations it names with those the VM offers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "framework/core/AllManagers.h"
#include "framework/core/AppConst.h"
#include "framework/core/ICommand.h"
#include "framework/core/ManagerName.h"
#include "framework/core/StatisticsPanel.h"
#include "framework/io/Base64.h"
#include "framework/io/CodecUtil.h"
#include "framework/io/FileUtils.h"
#include "framework/services/Delay.h"
#include "unit/engine/ScratchDir.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Records the messages the facade hands to it.
struct RecordingCommand : ControllerCommand {
    // Static because the command is registered by type, so the test never holds the instance that
    // ran. The list outlives a test and must be cleared before use.
    static inline std::vector<std::string> seen;
    void Execute(const IMessage& message) override {
        seen.push_back(message.Name() + "=" + BodyToString(message.Body()));
    }
};

// A real VM with every framework and engine binding, on a fresh engine.
class BindingsTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // `Facade` and `L` are Lua globals that the tests below use without defining them again.
        RunLua("Facade = TesselFramework.TesselAppFacade.Instance L = TesselFramework.Log.Instance");
    }
    // The VM is disposed first, since its globals can still refer to objects of the engine that
    // the base fixture set up.
    void TearDown() override {
        state.Dispose();
        FrameworkFixture::TearDown();
    }

    // Console lines written while `code` runs, as "Type:text".
    std::vector<std::string> ConsoleOf(const std::string& code) {
        // Only the number of lines is noted before the run; whatever stands past that index
        // afterwards was written by `code`. With 3 lines before and 5 after, indices 3 and 4 are
        // returned.
        const size_t before = Console().size();
        RunLua(code);
        const std::vector<Line> now = Console();
        std::vector<std::string> out;
        for (size_t i = before; i < now.size(); ++i)
            out.push_back(std::string(Engine::LogTypeName(now[i].type)) + ":" + now[i].text);
        return out;
    }
    std::vector<Line> Console() {
        // The lock covers just the copy. Callers then work on their own snapshot, and ConsoleOf
        // runs its script without holding the lock.
        std::lock_guard lock(linesLock);
        return lines;
    }
    template <class T>
    T* AddManager(const char* name) {
        return TesselAppFacade::Instance().AddManager<T>(name);
    }
};

TEST_F(BindingsTest, ConstantsUtilitiesAndMessages) {
    // The right side is the value as text, so a Lua nil reads "nil" while an absent body or type
    // inside Message's own ToString reads "null". The two extension constants are compared with
    // each other and the AES number with its C++ constant, so changing those values does not break
    // this list.
    ExpectAll({
        {"TesselFramework.AppConst.FrameworkName", "TesselFramework"},
        {"TesselFramework.AppConst.AppName", "KAVOR"},
        {"TesselFramework.AppConst.AppPrefix", "KAVOR_"},
        {"TesselFramework.AppConst.LuaTempDir", "LuaTemp/"},
        {"TesselFramework.AppConst.AssetDir", "StreamingAssets"},
        {"TesselFramework.AppConst.ExtName == TesselFramework.AppConst.ABExtName", "true"},
        {"TesselFramework.AppConst.LogConsole", "true"},
        {"TesselFramework.AppConst.ResourcesPath", "Assets/Res/"},
        {"TesselFramework.AppConst.LuaPath", "Assets/Lua/"},
        {"TesselFramework.AppConst.ABOutputPath", "Assets/StreamingAssets"},
        {"TesselFramework.AppConst.WwisePath", "Assets/TesselFramework/3dr/Wwise/"},
        {"TesselFramework.AppConst.FrameworkRoot", "/TesselFramework"},
        {"TesselFramework.AppConst.DataPath", ""},
        {"TesselFramework.AppConst.LuaAesBaseNum == " + std::to_string(AppConst::LuaAesBaseNum), "true"},
        {"TesselFramework.ManagerName.Timer", "TimeManager"},
        {"TesselFramework.ManagerName.Panel", "PanelManager"},
        {"TesselFramework.ManagerName.Update", "UpdateManager"},
        {"TesselFramework.NotiConst.START_UP", "StartUp"},
        {"TesselFramework.NotiConst.UPDATE_PROGRESS", "UpdateProgress"},
        {"TesselFramework.Version.CLIENT_VERSION", "1.29.0.1"},
        {"TesselFramework.TesselUtil.GetPlatformFlag()", "Android"},
        {"TesselFramework.TesselUtil.GetDate('yyyy'):match('^%d%d%d%d$') ~= nil", "true"},
        {"TesselFramework.Message.New('n'):ToString()", "Notification Name: n\nBody:null\nType:null"},
        {"TesselFramework.Message.New('n', 3, 't'):ToString()", "Notification Name: n\nBody:3\nType:t"},
        {"TesselFramework.Message.New('n', 'b').Type", "nil"},
        {"TesselFramework.Message.New('n', true).Body", "true"},
    });
    // The body may be any Lua table and keeps its fields on the way back. Body and Type can be
    // assigned after construction, while Name is fixed by New.
    RunLua("m = TesselFramework.Message.New('n') m.Body = {answer = 42} m.Type = 'kind'");
    ExpectAll({{"m.Body.answer", "42"}, {"m.Type", "kind"}, {"m.Name", "n"}});
    EXPECT_EQ(ErrorOf("m.Name = 'x'"), "test.lua:1: property 'Name' of TesselFramework.Message is read-only");
}

TEST_F(BindingsTest, ScriptsWriteTheStaticFieldsOfAppConst) {
    // AppConst fields are statics shared by the whole process, so the old path is kept to be put
    // back below.
    const std::string resources = AppConst::ResourcesPath;
    RunLua(
        "TesselFramework.AppConst.ResourcesPath = 'Game/Res/' TesselFramework.AppConst.LogConsole = false");
    EXPECT_EQ(AppConst::ResourcesPath, "Game/Res/");
    EXPECT_FALSE(AppConst::LogConsole);
    // Restored before the test ends so that later tests in the same process see the usual values.
    // The checks above are EXPECT, not ASSERT, so a failure there still reaches these lines.
    AppConst::ResourcesPath = resources;
    AppConst::LogConsole = true;
    EXPECT_EQ(ErrorOf("TesselFramework.AppConst.DataPath = 'x'"),
              "test.lua:1: property 'DataPath' of TesselFramework.AppConst is read-only");
}

TEST_F(BindingsTest, FacadeFindsManagersAndSendsMessages) {
    // The manager's type is TimerManager but it is registered under the name "TimeManager". Lookup
    // goes by the registered name, which is why 'TimerManager' gives nil below.
    AddManager<TimerManager>(ManagerName::Timer);
    TesselAppFacade::Instance().RegisterCommand("Ping", CommandType::Of<RecordingCommand>());
    // Drops whatever an earlier run in this process left in the static list.
    RecordingCommand::seen.clear();
    RunLua(
        "Facade:SendMessageCommand('Ping', 42) Facade:SendMessageCommand('Ping', 'hi') "
        "Facade:SendMessageCommand('Ping')");
    // A number arrives as a body that prints as 42, and a call without a body still reaches the
    // command, with a body that prints as null.
    EXPECT_EQ(RecordingCommand::seen, (std::vector<std::string>{"Ping=42", "Ping=hi", "Ping=null"}));
    ExpectAll({
        {"Facade == TesselFramework.TesselAppFacade.Instance", "true"},
        {"Facade:GetManager('TimeManager') == Facade:GetManager(TesselFramework.ManagerName.Timer)", "true"},
        {"tostring(Facade:GetManager('TimeManager')):match('^[%w.]+')", "TesselFramework.TimerManager"},
        {"Facade:GetManager('TimerManager')", "nil"},
        {"TesselFramework.TesselAppFacade.AppGameManager.name", "GameManager"},
        {"Facade:HasCommand('Ping')", "true"},
    });
    // Takes a table of names, so a single command still needs the braces.
    RunLua("Facade:RemoveMultiCommand({'Ping'})");
    EXPECT_EQ(Eval("Facade:HasCommand('Ping')"), "false");

    // A scene object registered by a script; an existing name is never replaced.
    RunLua(
        "Facade:AddManager('Extra', Engine.SceneObject.New('Extra')) Facade:AddManager('Extra', "
        "Engine.SceneObject.New('Other'))");
    EXPECT_EQ(Eval("Facade:GetManager('Extra').name"), "Extra");
    RunLua("Facade:RemoveManager('Extra')");
    EXPECT_EQ(Eval("Facade:GetManager('Extra')"), "nil");
    // Called with a dot instead of a colon, the method receives 'Ping' as its self, and the
    // binding rejects it by name.
    EXPECT_NE(ErrorOf("TesselFramework.TesselAppFacade.HasCommand('Ping')").find("on bad self"),
              std::string::npos);
}

TEST_F(BindingsTest, StartUpFromScriptsGivesManagersScriptsCanDrive) {
    // StartUp leaves the managers registered under their names, and the START_UP command is no
    // longer registered once it returns, as the last pair below checks.
    RunLua("Facade:StartUp() gm = Facade:GetManager('GameManager') lm = Facade:GetManager('LuaManager')");
    ExpectAll({
        {"tostring(gm):match('^[%w.]+')", "TesselFramework.GameManager"},
        {"tostring(lm):match('^[%w.]+')", "TesselFramework.LuaManager"},
        {"gm.sceneObject == TesselFramework.TesselAppFacade.AppGameManager", "true"},
        {"Facade:HasCommand(TesselFramework.NotiConst.START_UP)", "false"},
    });

    // The second call must not add another panel: the component count stays at one.
    RunLua("gm:ShowFPS(true) gm:ShowFPS(true)");
    EXPECT_EQ(gameManager->GetComponents<StatisticsPanel>().size(), 1u);

    // The one listed mode fixes the aspect ratio. SetResolution gets a width only, so the height
    // follows from it: 1280 * 1440 / 2560 = 720.
    engine->GetScreen().SetResolutions({{2560, 1440, 60}});
    RunLua("gm:SetResolution(1280)");
    EXPECT_EQ(engine->GetScreen().GetWidth(), 1280);
    EXPECT_EQ(engine->GetScreen().GetHeight(), 720);

    // `f` is kept as a global so that the getter's result can be compared with it by identity
    // further down.
    RunLua(
        "events = {} f = function(name, flag) events[#events + 1] = name .. '=' .. tostring(flag) end "
        "gm:SetAppStateCallFunc(f)");
    // Pause and focus changes made on the engine reach the script function at once, without a
    // Step, in the order they were made.
    engine->SetPaused(true);
    engine->SetFocused(false);
    // rawequal requires the getter to hand back the very function that was set, not a wrapper
    // around it.
    ExpectAll({{"table.concat(events, ',')", "OnApplicationPause=true,OnApplicationFocus=false"},
               {"rawequal(gm:GetAppStateCallFunc(), f)", "true"}});
    RunLua("gm:SetAppStateCallFunc(nil)");
    EXPECT_EQ(Eval("gm:GetAppStateCallFunc()"), "nil");

    // The manager's own VM, reached through a handle.
    ExpectAll({{"tostring(lm:GetLuaState()):match('^[%w.]+')", "TesselLua.ScriptState"},
               {"type(lm.InitStart)", "function"}});
    RunLua("lm:GetLuaState():FullGC() lm:LuaGC()");
    // `lm` owns a different VM from the one running this script. A function of that VM cannot
    // become a value in this one, so the call raises an error instead of returning.
    EXPECT_NE(ErrorOf("lm:GetLuaState():GetFunction('print')").find("another Lua VM"), std::string::npos);
}

TEST_F(BindingsTest, LogFromScripts) {
    // Needed for the error callback at the end of the test, which this manager delivers during its
    // update.
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    // Each case gives script text and the exact console lines it must produce. A track goes on its
    // own line and a nil track adds nothing. In formats, true prints as True and nil as nothing,
    // which leaves the trailing space. An exception among the format arguments is taken out before
    // numbering, so {0} is 7 in the 'boom' case, and nested exceptions are numbered from the
    // outermost. Cases that change L put the setting back, because the later ones share it.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"L:info('hello')", {"Log:hello"}},
        {"L:info(12.5)", {"Log:12.5"}},
        {"L:warn('w', 'the track')", {"Warning:w\nthe track"}},
        {"L:warn('w', nil)", {"Warning:w"}},
        {"L:error('e')", {"Error:e"}},
        {"L:infoFormat('{0}+{1}={2:F1} {3} {4}', 1, 2, 3, true, nil)", {"Log:1+2=3.0 True "}},
        {"L:debugFormat('hidden {0}', 1)", {}},
        {"L:warnFormatWithTrack('n={0}', 'tr', 5)", {"Warning:n=5\ntr"}},
        {"L:errorFormat('x {0}', Engine.Exception.New('boom', 'at a'), 7)", {"Error:x 7\n#1: boom\nat a"}},
        {"L:fatal('f', Engine.Exception.New('outer', 's1', Engine.Exception.New('inner', 's2')))",
         {"Error:f\n#1: outer\ns1\n\n#2: inner\ns2"}},
        {"L:fatalFormat('{0}{1}', 'a', 'b')", {"Error:ab"}},
        {"L.LogLevel = 4 L:error('dropped') L:errorFormat('{9}') L:fatal('kept') L.LogLevel = 1",
         {"Error:kept"}},
        {"L.LogConsole = false L:error('quiet') L.LogConsole = true", {}},
    };
    // Debug messages vanish here because the level is 1 and DEBUG is 0. At level 4
    // errorFormat('{9}') raises nothing although no argument 9 exists, so a dropped message is not
    // formatted.
    for (const auto& [code, expected] : cases) EXPECT_EQ(ConsoleOf(code), expected) << code;

    // A nil message is an error, unlike the nil track accepted above.
    EXPECT_EQ(ErrorOf("L:info(nil)"), "test.lua:1: Log: the message is null");
    // At a level that lets the message through, a placeholder without an argument does raise.
    EXPECT_NE(ErrorOf("L:infoFormat('{1}', 1)"), "");
    EXPECT_NE(ErrorOf("TesselFramework.Log.info('x')").find("calling 'Log:info' on bad self"),
              std::string::npos);
    // The second argument of warn may be a string or nil, but a number is not converted to a
    // string to make the call fit.
    EXPECT_NE(ErrorOf("L:warn('x', 3)").find("no overload of 'Log:warn' takes (string, number)"),
              std::string::npos);
    // The five level constants are joined into one text, "01234", which pins their values and
    // order together. The last argument of ExtractAllStackTrace is the number given to the first
    // exception, hence "#2" for a single one.
    ExpectAll({
        {"TesselFramework.Log.DEBUG .. TesselFramework.Log.INFO .. TesselFramework.Log.WARNING .. "
         "TesselFramework.Log.ERROR .. TesselFramework.Log.FATAL",
         "01234"},
        {"L.LogLevel", "1"},
        {"TesselFramework.Log.ExtractAllStackTrace(Engine.Exception.New('m', 't'), 'before ', 2)",
         "before #2: m\nt"},
        {"TesselFramework.LogData.New('m', 'INFO', 't'):ToString()", "m\nt"},
        {"TesselFramework.LogData.New('m', 'INFO').Track", "nil"},
    });

    // The error callback runs on the main thread, at the worker-task manager's next update.
    RunLua("got = nil L:SetErrorLogCallFunc(function(text) got = text end) L:error('bad')");
    // Still nil right after the error: the callback has only been queued.
    EXPECT_EQ(Eval("got"), "nil");
    Step();
    EXPECT_EQ(Eval("got"), "bad");
    RunLua("got = nil L:SetErrorLogCallFunc(nil) L:error('again')");
    // Steps past the point where the first callback arrived, so the nil below shows that the
    // callback was removed and is not merely pending.
    Step();
    EXPECT_EQ(Eval("got"), "nil");
}

TEST_F(BindingsTest, TimerFromScriptsFiresOnTheEngineTick) {
    AddManager<TimerManager>(ManagerName::Timer);
    // Three tasks with the same one-second delay share the ticks: one fires once, one repeats, and
    // one raises an error that must not keep the others from running.
    RunLua(R"(
        tm = Facade:GetManager(TesselFramework.ManagerName.Timer)
        fired, reps = 0, 0
        once = tm:AddTask(function() fired = fired + 1 end, 1)
        every = tm:AddRepeatTask(function() reps = reps + 1 end, 1)
        failing = tm:AddTask(function() error('timer boom') end, 1))");
    // Task ids count up from 1 in the order the tasks were added.
    ExpectAll({{"once .. ',' .. every .. ',' .. failing", "1,2,3"}, {"tm.Interval", "1"}});
    // The first frame starts the one-second tick; frames of 0.3 s put the
    // first tick in the fifth frame and the second before the ninth.
    for (int i = 0; i < 5; ++i) Step(0.3);
    ExpectAll({{"fired", "1"}, {"reps", "1"}});
    // The error raised inside `failing` does not reach Step; it becomes an Error line on the
    // console. The whole snapshot is searched, since other lines may surround it.
    const std::vector<Line> console = Console();
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const Line& l) {
        return l.type == Engine::LogType::Error && l.text.starts_with("execute task error") &&
               l.text.find("timer boom") != std::string::npos;
    }));
    for (int i = 0; i < 4; ++i) Step(0.3);
    // Nine frames have passed, so the repeating task has run at both ticks, while the one-shot
    // task stays at 1.
    ExpectAll({{"fired", "1"}, {"reps", "2"}});
    RunLua("tm:RemoveTask(every)");
    // A third tick would be due after about 3.3 s and these frames take the clock from 2.7 s to
    // 3.9 s, so an unchanged count shows that the task was removed.
    for (int i = 0; i < 4; ++i) Step(0.3);
    EXPECT_EQ(Eval("reps"), "2");
    EXPECT_EQ(ErrorOf("tm:AddTask(nil, 1)"), "test.lua:1: AddTask: a function is required");

    // A TimerTask also works without a manager: each Tick(1) uses up the whole interval of 1 and
    // runs the function. As a repeating task it is not Done afterwards.
    RunLua(
        "task = TesselFramework.TimerTask.New(function() hits = (hits or 0) + 1 end, 1, true) task:Tick(1) "
        "task:Tick(1)");
    ExpectAll({{"hits", "2"}, {"task.Done", "false"}});
}

TEST_F(BindingsTest, WorkerQueuePoolsAndComponents) {
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    AddManager<ObjectPoolManager>(ManagerName::ObjectPool);
    AddManager<UpdateManager>(ManagerName::Update);
    // Called on the main thread, and even so the function is queued and not run on the spot; the
    // next Step runs it.
    RunLua("TesselFramework.MultiThreadManager.RunOnMainThread(function() ran = true end)");
    EXPECT_EQ(Eval("ran"), "nil");
    Step();
    EXPECT_EQ(Eval("ran"), "true");

    // The pool starts with two clones of the prototype. The third Get finds none left and gives
    // nil; it does not create another, although the argument after the 2 is 5.
    RunLua(R"(
        pools = Facade:GetManager('ObjectPoolManager')
        pool = pools:CreatePool('bullets', 2, 5, Engine.SceneObject.New('Bullet'))
        a, b, c = pools:Get('bullets'), pools:Get('bullets'), pools:Get('bullets'))");
    ExpectAll({{"a.name .. ',' .. b.name", "Bullet(Clone),Bullet(Clone)"},
               {"c", "nil"},
               {"pool.poolName", "bullets"},
               {"pool == pools:GetPool('bullets')", "true"}});
    // Both objects are out at this point, so giving one back makes exactly one available.
    RunLua("pools:Release('bullets', a)");
    EXPECT_EQ(Eval("pool.AvailableCount"), "1");

    // Only script behaviours reach the update dispatcher.
    RunLua("um = Facade:GetManager('UpdateManager')");
    EXPECT_EQ(ErrorOf("um:AddUpdateTask(pools)"),
              "test.lua:1: UpdateManager: a ObjectPoolManager is not a script behaviour");

    auto* delay = engine->CreateSceneObject("Fx")->AddComponent<Delay>();
    // The script handle refers to the component created above, so a value written through it shows
    // up in the C++ field.
    RunLua("d = Engine.SceneObject.Find('Fx'):GetComponent('Delay') d.delayTime = 2.5");
    EXPECT_FLOAT_EQ(delay->delayTime, 2.5f);
    EXPECT_EQ(Eval("d.sceneObject.name"), "Fx");
}

TEST_F(BindingsTest, CodecsAndPinyinFromScripts) {
    ScratchDir dir("bind-codec");
    // The length is passed explicitly because a plain literal would end at the zero byte and the
    // file would hold just "a".
    const std::string file = dir.Write("blob.bin", std::string("a\0b", 3));
    RunLua("C = TesselFramework.CodecUtil P = TesselFramework.ConvertHzToPz_Gb2312 file = '" + file + "'");
    // The expected ciphertext and hashes come from the C++ functions themselves, so the comparison
    // shows that the bindings pass text, keys and results through unchanged. It does not test the
    // algorithms.
    const std::string cipher = CodecUtil::AESEncrypt("秘密 text", "secret");
    // Text encrypted with the third argument false must be decrypted with false as well, since
    // that flag changes the ciphertext. In the name conversion each Chinese character becomes a
    // capitalised syllable and other characters pass through. The reading is chosen per character:
    // 行长 gives HangChang, though as a word it is read HangZhang.
    ExpectAll({
        {"C.md5('abc')", CodecUtil::md5("abc")},
        {"C.sha1('abc')", CodecUtil::sha1("abc")},
        {"C.md5file(file) == C.md5('a\\0b')", "true"},
        {"C.sha1file(file) == C.sha1('a\\0b')", "true"},
        {"C.AESEncrypt('秘密 text', 'secret')", cipher},
        {"C.AESEncrypt('x', 'secret', false) ~= C.AESEncrypt('x', 'secret', true)", "true"},
        {"C.AESDecrypt(C.AESEncrypt('秘密 text', 'k'), 'k')", "秘密 text"},
        {"C.AESDecrypt(C.AESEncrypt('', 'k', false), 'k', false)", ""},
        {"C.getBaseKey(7)", CodecUtil::getBaseKey(7)},
        {"P.Convert('中国')", "ZhongGuo"},
        {"P.Convert('中a国1')", "ZhongaGuo1"},
        {"P.Convert('行长')", "HangChang"},
        {"P.Convert('')", ""},
        {"P.Convert(nil)", "nil"},
    });
    // The byte form takes the ciphertext as a table of byte values and gives a binary string.
    std::string table = "{";
    // Builds a Lua table literal from the decoded ciphertext, in the form {12,34,}; Lua accepts
    // the trailing comma. The plain bytes 1, 0 and 255 include a zero and a value that is not
    // valid UTF-8, so a text conversion on the way would show.
    for (std::uint8_t b : Base64::Decode(CodecUtil::AESEncrypt(std::string("\x01\x00\xff", 3), "bytes")))
        table += std::to_string(b) + ",";
    // byte(1, -1) spreads the result into one number per byte, which lets a binary string be
    // compared as readable text.
    EXPECT_EQ(Eval("table.concat({C.AESDecrypt(" + table + "}, 'bytes', true):byte(1, -1)}, ',')"),
              "1,0,255");
    // Table entries must fit a byte; 256 is refused and does not wrap to 0.
    EXPECT_EQ(ErrorOf("C.AESDecrypt({256}, 'k', true)"),
              "test.lua:1: number 256 is out of range for a 8-bit integer");
    EXPECT_NE(ErrorOf("C.md5file('/no/such/file')").find("md5file() fail, error:"), std::string::npos);
    // Only the fact that an error is raised is checked here, not its wording.
    EXPECT_NE(ErrorOf("C.AESDecrypt('not base64!', 'k')"), "");
}

TEST_F(BindingsTest, FileUtilsLookupFromScripts) {
    ScratchDir dir("bind-files");
    // The file is stored under the name Md5Path gives, while scripts ask for it by its logical
    // path. Write returns the real path, which is the expected lookup result below.
    const std::string data = dir.Write(FileUtils::Md5Path("data/cfg.txt", ".ast"), "first\nsecond\n");
    // Eight characters and a zero byte, so the read below must return 9 bytes and may not stop at
    // the zero.
    const std::string script =
        dir.Write(FileUtils::Md5Path("Lua/util.lua", ".ast"), std::string("return 1\0", 9));
    // Data files and scripts have separate search paths; the same directory is added to both here.
    RunLua("F = TesselFramework.FileUtils dir = '" + dir.Path().string() +
           "' F.AddSearchPath(dir, false) F.AddLuaSearchPath(dir, true)");
    // A lookup that finds nothing gives nil and raises no error. TailRead returns lines from the
    // end, newest first, and copes with a file shorter than the 5 lines asked for; the final
    // newline adds no empty line. GetLuaFilePath accepts the name with or without ".lua".
    ExpectAll({
        {"F.Md5Path('data/cfg.txt', '.ast')", FileUtils::Md5Path("data/cfg.txt", ".ast")},
        {"F.GetFileName('ui/icon.png', true)", FileUtils::GetFileName("ui/icon.png", true)},
        {"F.GetFilePath('data/cfg.txt', false)", data},
        {"F.GetFilePath('data/none.txt', false)", "nil"},
        {"F.ReadAllText('data/cfg.txt', false, false)", "first\nsecond\n"},
        {"table.concat(F.TailRead('data/cfg.txt', 5, false), ',')", "second,first"},
        {"F.TailRead('data/none.txt', 5, false)", "nil"},
        {"F.GetLuaFilePath('util', false)", script},
        {"F.GetLuaFilePath('util.lua', false) == F.GetLuaFilePath('util', false)", "true"},
        {"#F.ReadLuaFileBytes('util')", "9"},
        {"F.ReadLuaFileBytes('none')", "nil"},
        {"F.getFileContent(F.GetLuaFilePath('util', false)) == F.ReadLuaFileBytes('util')", "true"},
        {"F.IsFileExists(F.GetFilePath('data/cfg.txt', false))", "true"},
        {"F.IsDirectoryExists(dir)", "true"},
        {"F.GetObbPath()", ""},
    });
    // CreateDirectory makes both missing levels in one call, and the copy must include the
    // subdirectory even though it holds no files.
    RunLua(
        "F.CreateDirectory(dir .. '/made/deep') copied = F.CopyDirectory(dir .. '/made', dir .. '/copy', "
        "false)");
    EXPECT_EQ(Eval("copied"), "true");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "copy" / "deep"));
    // The directory still contains `deep`, so this needs the removal to take the contents along.
    RunLua("F.RemoveDirectory(dir .. '/copy', true)");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "copy"));
    // Failures are logged, not raised.
    EXPECT_EQ(ErrorOf("F.RemoveFile(dir .. '/none')"), "");
    EXPECT_EQ(Eval("F.CopyDirectory(dir .. '/none', dir .. '/x', true)"), "false");
}

TEST_F(BindingsTest, ZipArchivesFromScripts) {
    ScratchDir dir("bind-zip");
    dir.Write("src/a.txt", "alpha");
    dir.Write("src/b.meta", "skip");
    RunLua("Z = TesselFramework.ZipUtil dir = '" + dir.Path().string() + "'");
    // The third argument lists file endings to leave out, so some.zip holds only a.txt while
    // all.zip holds both files.
    RunLua(
        "Z.Compress(dir .. '/src', dir .. '/all.zip') Z.Compress(dir .. '/src', dir .. '/some.zip', "
        "{'.meta'})");
    // Run unpacks on the calling thread, so the result is there when it returns.
    RunLua(R"(
        z = TesselFramework.ZipFile.New(dir .. '/some.zip', dir .. '/out', nil)
        z:Run()
        bad = TesselFramework.ZipFile.New('', dir .. '/out2', nil)
        bad:Run())");
    // Status is 1 after success and -1 after failure, with the reason in Error. The empty archive
    // path makes Run fail without raising a script error.
    ExpectAll({{"z.Status", "1"},
               {"z.Progress", "1"},
               {"z.TotalFileNum", "1"},
               {"bad.Status", "-1"},
               {"bad.Error", "no such file"}});
    std::ifstream in(dir.Path() / "out" / "a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alpha");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "b.meta"));
    RunLua("all = TesselFramework.ZipFile.New(dir .. '/all.zip', dir .. '/all', nil) all:Run()");
    EXPECT_EQ(Eval("all.TotalFileNum"), "2");
    // Error is an ordinary writable property for scripts, not just a result to read.
    RunLua("bad.Error = 'changed'");
    EXPECT_EQ(Eval("bad.Error"), "changed");

    // On a worker thread, with the script callback polled once per frame.
    AddManager<MultiThreadManager>(ManagerName::MultiThread);
    // The callback reads the global `task`, which is assigned only when UnCompress returns. This
    // works because the callback runs from Step, after the assignment, and not from the worker.
    RunLua(R"(
        seen = {}
        task = Z.UnCompress(dir .. '/all.zip', dir .. '/async', function() seen[#seen + 1] = task.Status end))");
    // A limit in real time, so a worker that never finishes makes the checks below fail and does
    // not hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // While `seen` is empty, seen[#seen] is seen[0], which is nil, so the loop keeps going until a
    // first status arrives.
    while (Eval("seen[#seen] == 1") != "true" && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's time, not the frame's
    }
    // A quick worker may be finished before the first poll, so a single entry is accepted;
    // otherwise the entry before the final 1 must be 0, still in progress.
    ExpectAll(
        {{"seen[#seen]", "1"}, {"#seen == 1 or seen[#seen - 1] == 0", "true"}, {"task.TotalFileNum", "2"}});
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "async" / "b.meta"));
}

TEST_F(BindingsTest, EngineSurface) {
    // Two frames of 0.1 s on a fresh engine give the frame count of 2 and the total time of 0.2
    // expected below.
    Step(0.1);
    Step(0.1);
    ExpectAll({
        {"Engine.Application.platform", "LinuxPlayer"},
        {"Engine.Application.dataPath", ""},
        {"Engine.Time.frameCount", "2"},
        {"Engine.Time.deltaTime", "0.1"},
        {"math.abs(Engine.Time.time - 0.2) < 1e-9", "true"},
        {"Engine.Time.timeScale", "1"},
        {"Engine.Screen.width .. 'x' .. Engine.Screen.height", "1280x720"},
        {"Engine.SleepTimeout.NeverSleep", "-1"},
    });
    RunLua(R"(
        Engine.Application.targetFrameRate = 30
        Engine.Time.timeScale = 0.5
        Engine.Screen.SetResolution(640, 360, false)
        Engine.Screen.sleepTimeout = Engine.SleepTimeout.NeverSleep)");
    // The values set from Lua are read back through the engine's C++ objects, so a binding that
    // only remembered them itself would fail.
    EXPECT_EQ(engine->GetApplication().GetTargetFrameRate(), 30);
    EXPECT_EQ(engine->GetTime().timeScale, 0.5);
    EXPECT_EQ(engine->GetScreen().GetWidth(), 640);
    EXPECT_EQ(engine->GetScreen().GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);

    RunLua(R"(
        S = Engine.StoredSettings
        S.SetInt('n', 3) S.SetFloat('f', 0.5) S.SetString('s', 'text') S.SetInt('gone', 1) S.DeleteKey('gone')
        S.Save())");
    // A key that was never set gives the default passed to the getter, and a deleted key counts as
    // not present.
    ExpectAll({{"S.GetInt('n')", "3"},
               {"S.GetInt('missing', 7)", "7"},
               {"S.GetFloat('f')", "0.5"},
               {"S.GetString('s')", "text"},
               {"S.GetString('missing', 'd')", "d"},
               {"S.HasKey('n')", "true"},
               {"S.HasKey('gone')", "false"}});

    // Any value is printed as text here, even nil, whereas the framework's own L:info(nil) raises
    // an error.
    EXPECT_EQ(ConsoleOf("Engine.Debug.Log('hi') Engine.Debug.LogWarning(3) Engine.Debug.LogError(nil)"),
              (std::vector<std::string>{"Log:hi", "Warning:3", "Error:nil"}));

    // Quit only records the request and the exit code; the engine and the script go on running, so
    // both can be inspected.
    RunLua("Engine.Application.Quit(3)");
    EXPECT_TRUE(engine->GetApplication().IsQuitRequested());
    EXPECT_EQ(engine->GetApplication().GetExitCode(), 3);
}

TEST_F(BindingsTest, SceneObjectsAndTransforms) {
    // The arm's local position is set after it gets its parent, so (0, 1, 0) is an offset from the
    // hero: (1, 2, 3) + (0, 1, 0) gives the world position (1, 3, 3) checked below.
    RunLua(R"(
        hero = Engine.SceneObject.New('Hero')
        hero.tag = 'Player'
        hero.transform.localPosition = Engine.Vector3.New(1, 2, 3)
        arm = Engine.SceneObject.New('Arm')
        arm.parent = hero
        arm.transform.localPosition = Engine.Vector3.New(0, 1, 0))");
    ExpectAll({
        {"Engine.SceneObject.Find('Hero') == hero", "true"},
        {"Engine.SceneObject.FindWithTag('Player') == hero", "true"},
        {"#Engine.SceneObject.FindObjectsWithTag('Player')", "1"},
        {"hero.transform.localPosition", "(1.0, 2.0, 3.0)"},
        {"arm.transform.position", "(1.0, 3.0, 3.0)"},
        {"hero.childCount .. ',' .. hero.transform.childCount", "1,1"},
        {"hero:GetChild(0) == arm and hero:FindChild('Arm') == arm", "true"},
        {"arm.transform.parent == hero.transform and hero.transform:GetChild(0) == arm.transform", "true"},
        {"hero.transform:Find('Arm') == arm.transform", "true"},
        {"hero:GetComponent('Transform') == hero.transform", "true"},
        {"hero.transform.sceneObject == hero and hero.transform.className", "Transform"},
        {"hero:GetComponent('Nope')", "nil"},
    });
    // Child indices start at 0, unlike Lua arrays, so with one child index 1 is already out of
    // range.
    EXPECT_EQ(ErrorOf("hero:GetChild(1)"), "test.lua:1: child index 1 is out of range");
    // Toggling the arm under an inactive parent restores its own flag but does not make it active
    // in the hierarchy. Find skips inactive objects, so the hero is no longer found.
    RunLua("hero:SetActive(false) arm.active = false arm.active = true");
    ExpectAll({{"hero.activeSelf and hero.active", "false"},
               {"arm.activeSelf and not arm.activeInHierarchy", "true"},
               {"Engine.SceneObject.Find('Hero')", "nil"}});
    // The arm is detached first so that it does not go down with its parent; the Step afterwards
    // lets the destruction take effect.
    RunLua("arm.parent = nil Engine.Object.Destroy(hero)");
    Step();
    ExpectAll({{"Engine.Object.IsNull(hero) and Engine.Object.IsNull(nil)", "true"},
               {"Engine.Object.IsNull(arm)", "false"},
               {"arm.transform.parent", "nil"}});
    // The Lua variable still holds a handle after the object is gone. IsNull accepts such a
    // handle, but reading a property through it raises an error.
    EXPECT_EQ(ErrorOf("local n = hero.name"), "test.lua:1: attempt to use a destroyed Engine.SceneObject");
}

// docs/lua-api.md (with docs/lua-api/*.md) and the bindings agree: every documented class and
// operation exists, and every static operation of a documented class is
// documented.
TEST_F(BindingsTest, TheApiDocumentMatchesTheBindings) {
    // The environment variable wins; otherwise the root is found from this source file, four
    // levels up from script through framework, unit and tests.
    const char* source = std::getenv("TESSEL_SOURCE_DIR");
    const std::filesystem::path root = source ? std::filesystem::path(source)
                                              : std::filesystem::path(__FILE__).parent_path() / "../../../..";
    // The main page, then the pages of the further modules.
    std::vector<std::filesystem::path> pages{root / "docs" / "lua-api.md"};
    std::vector<std::filesystem::path> more;
    if (std::filesystem::is_directory(root / "docs" / "lua-api")) {
        for (const auto& entry : std::filesystem::directory_iterator(root / "docs" / "lua-api"))
            if (entry.path().extension() == ".md") more.push_back(entry.path());
    }
    // directory_iterator promises no order, so the pages are sorted to give the same sequence of
    // checks and messages on each machine.
    std::sort(more.begin(), more.end());
    pages.insert(pages.end(), more.begin(), more.end());
    // Matches a backtick, an optional colon and a name directly before an opening bracket, so both
    // `Find(...)` and `:Play(...)` yield the bare name.
    const std::regex operation("`:?([A-Za-z_]\\w*)\\(");
    std::map<std::string, std::set<std::string>> documented;
    for (const std::filesystem::path& page : pages) {
        std::ifstream in(page);
        ASSERT_TRUE(in) << page << " not found";
        std::string space, line;
        std::vector<std::string> classes;
        while (std::getline(in, line)) {
            // A "## " heading names the namespace for the classes that follow. "### " does not
            // match it, since its third character is not a space.
            if (line.starts_with("## ")) {
                space = line.substr(3);
                classes.clear();
            } else if (line.starts_with("### ")) {
                classes.clear();
                // Cuts off a note in brackets. For "### Foo, Bar (note)" the " (" is at index 12,
                // so 12 - 4 = 8 characters remain: "Foo, Bar".
                std::string names = line.substr(
                    4, line.find(" (") == std::string::npos ? std::string::npos : line.find(" (") - 4);
                // Splits at ", ". With "Foo, Bar" the first pass takes 3 characters and moves to
                // 5; the second finds no comma, takes the rest and moves to 10, past the end.
                for (size_t start = 0; start < names.size();) {
                    const size_t comma = std::min(names.find(", ", start), names.size());
                    classes.push_back(space + "." + names.substr(start, comma - start));
                    start = comma + 2;
                }
                for (const std::string& cls : classes) EXPECT_EQ(Eval("type(" + cls + ")"), "table") << cls;
            } else if (line.starts_with("- ") && classes.size() == 1) {
                // Bullets count only under a heading with a single class, because with several
                // names the operation could not be assigned to one. One bullet may name several
                // operations, and methods called with a colon are looked up in the class table as
                // well.
                for (std::sregex_iterator it(line.begin(), line.end(), operation), end; it != end; ++it) {
                    const std::string name = (*it)[1];
                    documented[classes.front()].insert(name);
                    EXPECT_EQ(Eval("type(" + classes.front() + "." + name + ")"), "function")
                        << classes.front() << "." << name;
                }
            }
        }
    }
    ASSERT_GT(documented.size(), 25u);  // the parse found the sections
    // pairs does not follow __index, so this lists the functions held by the class table itself
    // and not names reached through a metatable. They are joined with spaces for the stream below
    // to split.
    RunLua(
        "function __statics(cls) local out = {} for k, v in pairs(cls) do if type(v) == 'function' then "
        "out[#out + 1] = k end end return table.concat(out, ' ') end");
    for (const auto& [cls, names] : documented) {
        std::istringstream statics(Eval("__statics(" + cls + ")"));
        for (std::string name; statics >> name;)
            EXPECT_TRUE(names.count(name)) << cls << "." << name << " is not documented";
    }
}

}  // namespace
}  // namespace TesselFramework
