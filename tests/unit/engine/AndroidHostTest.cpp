/*
 * Drives AndroidHost from both sides: calls by name, as a game makes them, and messages or
 * settings that arrive from outside, also from other threads. Posted messages wait in the host
 * until an init command has named a scene object and method; Pump then delivers them, so tests
 * create a Receiver, send kInit and Poll. HostControlFile turns the lines of a growing text file
 * into settings, messages, and application and input events, and works with or without a host.
 * AndroidPlayer attaches a host to an engine and makes the application report itself as Android.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Application.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "engine/host/FolderPackage.h"
#include "engine/host/HostControlFile.h"
#include "engine/input/Input.h"

namespace {

namespace fs = std::filesystem;
using Engine::AndroidHost;
using Engine::HostSetting;

// Takes the host messages sent to its object.
class Receiver : public Engine::Component {
public:
    const char* ClassName() const override { return "Receiver"; }
    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        // Returning false reports the method as not handled, and nothing is recorded for it.
        if (method != expected) return false;
        got.push_back(argument);
        return true;
    }
    std::string expected = "HandleNativeMessage";
    std::vector<std::string> got;
};

// Messages arrive only if the scene has an object of this name with a component that accepts this
// method, which is what Receiver expects by default.
const std::string kInit =
    R"({"action":"init","gameObjectName":"GameManager","functionName":"HandleNativeMessage"})";

class AndroidHostTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scratch.Write("pkg/a.ast", "abc");
        // The length is given because the text starts with a zero byte; without it the string
        // would end there and be empty.
        scratch.Write("pkg/sub/b.ast", std::string("\x00\x01\xff", 3));
        // This file lies next to the package folder, where paths that climb out with ".." would
        // find it.
        scratch.Write("outside.txt", "out");
        host = std::make_shared<AndroidHost>(std::make_unique<Engine::FolderPackage>(scratch / "pkg"));
        data = host->GetDataPath();
    }

    // Converts char by char, so "\xff" becomes 255 even where char is signed.
    std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    // One frame as the app runs it: the host first, then the engine.
    void Poll() {
        host->Pump(*engine);
        Step();
    }

    ScratchDir scratch{"host"};
    std::shared_ptr<AndroidHost> host;
    std::string data;
};

TEST_F(AndroidHostTest, FileCallsReadThePackageOnlyBelowItsDataPath) {
    // The package path is resolved to its canonical form, so a temporary folder reached through a
    // symbolic link still compares equal.
    EXPECT_EQ(data, "jar:file://" + fs::canonical(scratch / "pkg").string() + "!/assets");
    struct Case {
        std::string path;
        bool exists;
    };
    // "/../outside.txt" names a file that does exist beside the package, so false there means
    // refused and not merely absent. The path without a slash after the data path shows that a
    // bare prefix match is not enough.
    const Case cases[] = {
        {data + "/a.ast", true},
        {data + "/sub/b.ast", true},
        {data + "/./sub//b.ast", true},
        {data + "/sub", false},  // a folder is no file
        {data + "/", false},
        {data + "/missing.ast", false},
        {data + "/../outside.txt", false},  // cannot leave the package
        {data + "/../../outside.txt", false},
        {"jar:file:///elsewhere.apk!/assets/a.ast", false},
        {data + "a.ast", false},
        {scratch / "outside.txt", true},  // plain paths are the device's file system
        {scratch / "pkg", false},
        {scratch / "none.txt", false},
    };
    for (const Case& c : cases) {
        // isFileExists and the read calls must agree: a path reported as present yields content,
        // and any other throws. This needs the present files to be non-empty.
        EXPECT_EQ(host->CallBool("isFileExists", {c.path}), c.exists) << c.path;
        if (c.exists)
            EXPECT_FALSE(host->CallBytes("getFileContent", {c.path}).empty()) << c.path;
        else
            EXPECT_THROW(host->Call("getFileText", {c.path}), Engine::IoError) << c.path;
    }
    EXPECT_EQ(host->CallString("getFileText", {data + "/a.ast"}), "abc");
    EXPECT_EQ(host->CallBytes("getFileContent", {data + "/sub/b.ast"}),
              Bytes(std::string("\x00\x01\xff", 3)));
    EXPECT_EQ(host->CallString("getFileText", {scratch / "outside.txt"}), "out");
    // The data path is no place the file system can read.
    EXPECT_FALSE(fs::exists(data + "/a.ast"));
}

TEST_F(AndroidHostTest, CallsByNameCheckTheirSignature) {
    // An unknown method and a result read as the wrong type are both InvalidOperationError, while
    // a wrong number of arguments is ArgumentError. A call without a result gives std::monostate.
    EXPECT_THROW(host->Call("getBatteryLevel"), Engine::InvalidOperationError);
    EXPECT_THROW(host->Call("getDeviceId", {"extra"}), Engine::ArgumentError);
    EXPECT_THROW(host->Call("isFileExists"), Engine::ArgumentError);
    EXPECT_THROW(host->CallString("isUsing64Bit"), Engine::InvalidOperationError);
    EXPECT_THROW(host->CallBool("getFileContent", {data + "/a.ast"}), Engine::InvalidOperationError);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host->Call("callNativeMethod", {"x"})));
}

TEST_F(AndroidHostTest, SettingsAnswerTheDeviceCallsAndChangeWhileRunning) {
    EXPECT_FALSE(host->CallString("getDeviceId").empty());
    EXPECT_FALSE(host->CallString("getDeviceInfo").empty());
    // Unlike the device id and info, the obb path is empty until it is set.
    EXPECT_EQ(host->CallString("getObbPath"), "");
    EXPECT_EQ(host->CallBool("isUsing64Bit"), sizeof(void*) == 8);
    struct Case {
        const char* name;
        const char* method;
    };
    const Case cases[] = {{"deviceId", "getDeviceId"},
                          {"deviceSSID", "getDeviceSSID"},
                          {"networkName", "getNetworkName"},
                          {"deviceInfo", "getDeviceInfo"},
                          {"obbPath", "getObbPath"}};
    for (const Case& c : cases) {
        const auto setting = AndroidHost::SettingByName(c.name);
        ASSERT_TRUE(setting) << c.name;
        const std::string value = std::string("new ") + c.name;
        // Set is called from another thread to show that settings are not tied to the main one.
        // The join makes the value certain to be there for the checks that follow.
        std::thread([&] { host->Set(*setting, value); }).join();
        EXPECT_EQ(host->CallString(c.method), value);
        EXPECT_EQ(host->Get(*setting), value);
    }
    // The lookup takes setting names such as "deviceId", not the names of the methods that read
    // them.
    EXPECT_FALSE(AndroidHost::SettingByName("getDeviceId"));
    // This value is a bool with its own setter; until it is called, the answer follows the pointer
    // size of the running process.
    host->SetUsing64Bit(false);
    EXPECT_FALSE(host->CallBool("isUsing64Bit"));
}

TEST_F(AndroidHostTest, CommandsAreRecordedAndInitNamesTheReceiver) {
    // Without a return handler the answer is empty, but the call is still recorded.
    EXPECT_EQ(host->CallString("callNativeMethodWithReturn", {"ask"}), "");
    // Data that is not JSON is accepted and recorded, and leaves the receiver unset.
    host->Call("callNativeMethod", {"not json at all"});
    EXPECT_EQ(host->GetReceiverObject(), "");
    host->Call("callNativeMethod",
               {R"({"action":"init","gameObjectName":"Bridge","functionName":"OnHost"})"});
    host->SetReturnHandler([](const std::string& d) { return "answer to " + d; });
    EXPECT_EQ(host->CallString("callNativeMethodWithReturn", {"ping"}), "answer to ping");

    EXPECT_EQ(host->GetReceiverObject(), "Bridge");
    EXPECT_EQ(host->GetReceiverMethod(), "OnHost");
    const auto calls = host->GetNativeCalls();
    // The four calls are "ask", the text that is not JSON, the init command at index 2 and "ping",
    // so both kinds of call share one list in the order they were made.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "callNativeMethodWithReturn");
    EXPECT_EQ(calls[1].method, "callNativeMethod");
    EXPECT_EQ(calls[1].data, "not json at all");
    EXPECT_EQ(calls[3].data, "ping");
}

TEST_F(AndroidHostTest, MessagesWaitForInitThenReachTheReceiverInOrder) {
    auto* receiver = engine->CreateSceneObject("GameManager")->AddComponent<Receiver>();
    std::thread([&] {
        host->PostMessage(R"({"action":"networkChanged"})");
        // The join below makes sure both messages are queued, in this order, before the first
        // Poll.
        host->PostMessage(R"({"action":"pay","id":7})");
    }).join();
    // No receiver is known yet, so this Poll must keep the messages and not drop them.
    Poll();
    EXPECT_TRUE(receiver->got.empty());

    host->Call("callNativeMethod", {kInit});
    Poll();
    EXPECT_EQ(receiver->got,
              (std::vector<std::string>{R"({"action":"networkChanged"})", R"({"action":"pay","id":7})"}));
    Poll();
    EXPECT_EQ(receiver->got.size(), 2u);  // each message once
}

TEST_F(AndroidHostTest, ControlFileSetsSettingsAndSendsMessages) {
    auto* receiver = engine->CreateSceneObject("GameManager")->AddComponent<Receiver>();
    host->Call("callNativeMethod", {kInit});
    const std::string control = scratch / "control.txt";
    Engine::HostControlFile file(control);
    // Hides the fixture's Poll and reads the file before it, so a message line found now is pumped
    // to the receiver within the same frame.
    const auto Poll = [&] {
        file.Poll(*engine, host.get());
        AndroidHostTest::Poll();
    };
    Poll();  // no file yet

    const auto append = [&](const std::string& text) { std::ofstream(control, std::ios::app) << text; };
    // A value runs to the end of its line, so "4G LTE" keeps its space. The note and the blank
    // line are skipped, "reboot now" is reported, and the last line stops short of its line break.
    append(
        "set networkName 4G LTE\nmessage {\"action\":\"networkChanged\"}\n# note\n\nreboot now\nset deviceId "
        "dev-");
    Poll();
    EXPECT_EQ(host->CallString("getNetworkName"), "4G LTE");
    EXPECT_EQ(receiver->got, (std::vector<std::string>{R"({"action":"networkChanged"})"}));
    EXPECT_NE(host->CallString("getDeviceId"), "dev-");  // a line is read once it is complete
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("unknown control line: reboot now"), std::string::npos);

    // This completes the pending line to "set deviceId dev-2"; the carriage return must not end up
    // in the value.
    append("2\r\n");
    Poll();
    EXPECT_EQ(host->CallString("getDeviceId"), "dev-2");

    // The new text has 20 bytes, fewer than were already read, so the reader has to start again
    // from the beginning instead of waiting at its old position.
    std::ofstream(control, std::ios::trunc) << "set deviceSSID Cafe\n";  // rewritten shorter
    Poll();
    EXPECT_EQ(host->CallString("getDeviceSSID"), "Cafe");
    // The earlier message is not sent a second time by the restart.
    EXPECT_EQ(receiver->got.size(), 1u);
}

// Keeps the pause and focus callbacks in the order they arrive, so a repeated state would show up
// as an extra entry.
class StateProbe : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focused" : "unfocused"); }
    std::vector<std::string> events;
};

TEST_F(AndroidHostTest, ControlFileDrivesApplicationStateOnTheDesktopToo) {
    auto* probe = engine->CreateSceneObject("Probe")->AddComponent<StateProbe>();
    auto* receiver = engine->CreateSceneObject("GameManager")->AddComponent<Receiver>();
    const std::string control = scratch / "desktop.txt";
    Engine::HostControlFile file(control);
    std::ofstream(control) << "pause true\npause true\nfocus false\npause false\nmessage {\"a\":1}\n"
                              "pointer down 10 20.5\npointer up 12 20\npointer sideways 1 2\n"
                              "key down right\nkey down space\nkey up space\nkey sideways a\n"
                              "set deviceId x\nquit 4\n";
    // With no host, "message" lines still reach HandleNativeMessage on GameManager although no
    // init was sent, while "set" lines are refused with a console line.
    file.Poll(*engine, nullptr);
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"paused", "unfocused", "resumed"}));  // once per change
    EXPECT_EQ(receiver->got, (std::vector<std::string>{R"({"a":1})"}));
    // The last three console lines belong to the pointer, key and set lines, in file order, so
    // "quit" must not log anything after them.
    EXPECT_NE(lines.back().text.find("settings need --host android"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].text.find("unknown control line: key sideways a"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 3].text.find("unknown control line: pointer sideways 1 2"),
              std::string::npos);
    Engine::Input& input = engine->GetInput();
    // No Step runs in this test, so BeginFrame is called by hand to open the frame that the
    // queries below look at. A press and release read together both count in that frame: space is
    // down and up but no longer held. The position is that of the last pointer line, (12, 20).
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown() && input.GetMouseButtonUp());
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(12, 20));
    EXPECT_TRUE(input.GetKey("right"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetKeyDown("space") && input.GetKeyUp("space") && !input.GetKey("space"));
    EXPECT_TRUE(engine->GetApplication().IsQuitRequested());
    EXPECT_EQ(engine->GetApplication().GetExitCode(), 4);
}

TEST_F(AndroidHostTest, AttachingMakesTheApplicationAnAndroidOne) {
    EXPECT_FALSE(Engine::AndroidPlayer::IsAndroid());
    Engine::AndroidPlayer::Attach(*engine, host);
    EXPECT_TRUE(Engine::AndroidPlayer::IsAndroid());
    EXPECT_EQ(engine->GetApplication().GetPlatform(), "Android");
    EXPECT_EQ(Engine::AndroidPlayer::currentActivity(), host);
    Engine::AndroidPlayer::Detach();
    EXPECT_EQ(Engine::AndroidPlayer::currentActivity(), nullptr);
    // The platform is asked about again only after the engine is gone. The fixture's TearDown
    // resets the same pointer once more, which does nothing when it is already null.
    engine.reset();
    EXPECT_FALSE(Engine::AndroidPlayer::IsAndroid());
}

TEST(FolderPackageTest, RefusesWhatIsNoFolder) {
    ScratchDir scratch("pkgfile");
    EXPECT_THROW(Engine::FolderPackage(scratch / "missing"), Engine::IoError);
    // Write returns the path of the file it made, so this one exists but is an ordinary file.
    EXPECT_THROW(Engine::FolderPackage(scratch.Write("file", "x")), Engine::IoError);
}

}  // namespace
