// The native bridge: host calls, the "init" handshake and host messages.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "framework/core/GameManager.h"
#include "unit/framework/net/socket/SocketFixture.h"

namespace SocketTest {
namespace {

using Engine::HostSetting;
using TesselFramework::NativeManager;

class NativeManagerTest : public SocketFixture {
protected:
    // gtest runs the constructor before SetUp, so the flag is in place when set-up begins.
    NativeManagerTest() { onAndroid = true; }

    // Hands `text` to the host and lets it send it on, as a frame of the app does.
    void HostSends(const std::string& text) {
        host->PostMessage(text);
        host->Pump(*engine);
        Frame();
    }
};

class NativeManagerOffAndroidTest : public SocketFixture {};

// DeviceId and DeviceInfo fall back to null, the other getters to a string, and "unknow" is the
// exact spelling expected.
TEST_F(NativeManagerOffAndroidTest, EveryCallHasItsFallbackAndNoneReachesTheHost) {
    // An activity is there, but the platform is not Android.
    auto activity = AttachHost();
    // With an activity attached, the platform name alone has to keep the calls away from the host.
    engine->GetApplication().SetPlatform("LinuxPlayer");

    EXPECT_EQ(native->NetworkName(), "unknow");
    EXPECT_EQ(native->DeviceSSID(), "");
    EXPECT_EQ(native->DeviceId(), std::nullopt);
    EXPECT_EQ(native->DeviceInfo(), std::nullopt);
    EXPECT_EQ(native->callNativeWithReturn("ask"), "");
    native->callNative("tell");
    EXPECT_TRUE(activity->GetNativeCalls().empty());
    EXPECT_EQ(activity->GetReceiverObject(), "");
}

TEST_F(NativeManagerOffAndroidTest, GetIPv6AppendsTheSuffixWhateverThePort) {
    const struct {
        const char* host;
        const char* port;
        const char* expected;
    } cases[] = {
        {"10.0.0.1", "8080", "10.0.0.1&&ipv4"},
        {"game.example.com", "", "game.example.com&&ipv4"},
        {"", "not a port", "&&ipv4"},
    };
    for (const auto& c : cases) EXPECT_EQ(native->GetIPv6(c.host, c.port), c.expected) << c.host;
}

TEST_F(NativeManagerTest, TheInitHandshakeNamesTheReceiverAndTheHostName) {
    // The fixture's own manager has sent its handshake by now, and nothing else has called the
    // host.
    const auto calls = host->GetNativeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "callNativeMethod");
    EXPECT_EQ(calls[0].data,
              R"({"action":"init","gameObjectName":"GameManager","functionName":"HandleNativeMessage",)"
              R"("host":"game.example.com"})");
    EXPECT_EQ(host->GetReceiverObject(), "GameManager");
    EXPECT_EQ(host->GetReceiverMethod(), "HandleNativeMessage");

    // PublicHostName is static, so it is put back as soon as the new manager has used it for its
    // handshake; otherwise later tests would see the changed name.
    const std::string saved = NativeManager::PublicHostName;
    NativeManager::PublicHostName = "play.tessel.test";
    gameManager->AddComponent<NativeManager>();
    NativeManager::PublicHostName = saved;
    EXPECT_NE(host->GetNativeCalls().back().data.find(R"("host":"play.tessel.test")"), std::string::npos);
}

TEST_F(NativeManagerTest, HostValuesAreAskedEveryTimeExceptTheDeviceInfo) {
    host->Set(HostSetting::DeviceId, "id-1");
    host->Set(HostSetting::DeviceInfo, "phone one");
    host->Set(HostSetting::DeviceSSID, "Office");
    host->Set(HostSetting::NetworkName, "WIFI");
    EXPECT_EQ(native->DeviceId(), "id-1");
    EXPECT_EQ(native->DeviceInfo(), "phone one");
    EXPECT_EQ(native->DeviceSSID(), "Office");
    EXPECT_EQ(native->NetworkName(), "WIFI");

    // The second round shows which answers are cached: the id and network name change at once,
    // while the device info stays until a new manager asks for itself.
    host->Set(HostSetting::DeviceId, "id-2");
    host->Set(HostSetting::DeviceInfo, "phone two");
    host->Set(HostSetting::NetworkName, "4G");
    EXPECT_EQ(native->DeviceId(), "id-2");
    EXPECT_EQ(native->DeviceInfo(), "phone one");  // asked once per manager
    EXPECT_EQ(native->NetworkName(), "4G");
    EXPECT_EQ(gameManager->AddComponent<NativeManager>()->DeviceInfo(), "phone two");

    host->SetReturnHandler([](const std::string& data) { return "answer to " + data; });
    EXPECT_EQ(native->callNativeWithReturn("question"), "answer to question");
    native->callNative("command");
    const auto calls = host->GetNativeCalls();
    // The handshakes are in the list too, so the two calls are found from its end; the size check
    // keeps the index from wrapping below zero.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].data, "question");
    EXPECT_EQ(calls.back().data, "command");
}

TEST_F(NativeManagerTest, FailingHostCallsAreLoggedAndYieldNull) {
    // On Android a failed call gives null, unlike the empty string returned off Android.
    host->SetReturnHandler([](const std::string&) -> std::string { throw std::runtime_error("host broke"); });
    EXPECT_EQ(native->callNativeWithReturn("question"), std::nullopt);
    Engine::AndroidPlayer::Detach();  // still Android, but no activity
    // Adding the manager already makes one failing call, its handshake, which is the second of the
    // three errors awaited below.
    auto* fresh = gameManager->AddComponent<NativeManager>();
    EXPECT_EQ(fresh->DeviceSSID(), std::nullopt);
    EXPECT_EQ(fresh->GetHostActivity(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return errors.size() >= 3; }));
    EXPECT_TRUE(HasError("call android error, methodName:callNativeMethodWithReturn, args:question"));
    EXPECT_TRUE(HasError("call android error, methodName:callNativeMethod, args:{\"action\":\"init\""));
    EXPECT_TRUE(HasError("call android error, methodName:getDeviceSSID, args:"));
}

TEST_F(NativeManagerTest, HostMessagesReachTheNativeFunctionUnchanged) {
    native->SetNativeCallFunc(onNative);
    // The uneven spacing would be lost if the message were parsed and written out again, so
    // equality shows that the original text is passed on.
    const std::string message = R"({"action":"openUrl", "url":"https://example.com/a?b=1",  "n":[1,2]})";
    HostSends(message);
    EXPECT_EQ(texts, std::vector<std::string>{"native: " + message});
}

// The game manager is made after the native manager and found when a message comes.
TEST_F(NativeManagerTest, MemoryAndNetworkMessagesGoToTheGameManagersFunction) {
    // With this function set, a message sent the wrong way would show up in texts with the
    // "native: " prefix.
    native->SetNativeCallFunc(onNative);
    HostSends(R"({"action":"networkChanged","type":"4G"})");  // no game manager yet: dropped
    auto* game = TesselFramework::TesselAppFacade::Instance().AddManager<TesselFramework::GameManager>(
        TesselFramework::ManagerName::Game);
    HostSends(R"({"action":"memoryWarning"})");  // no function set: dropped
    game->SetAppStateCallFunc(onText);
    HostSends(R"({"action":"networkChanged","type":"4G"})");
    HostSends(R"({"action":"memoryWarning"})");
    // The function gets the action name alone, without the type field.
    EXPECT_EQ(texts, (std::vector<std::string>{"networkChanged", "memoryWarning"}));
}

TEST_F(NativeManagerTest, MalformedHostMessagesReachNoScriptAndAreLogged) {
    native->SetNativeCallFunc(onNative);
    // The cases go from text that is no JSON to JSON without a string under "action": an array, a
    // number as action, no action, a bare string.
    for (const char* text : {"not json", "", "[1,2]", R"({"action":5})", R"({"type":"x"})", R"("action")"}) {
        SCOPED_TRACE(text);
        // Cleared each round, so an error from the previous message cannot satisfy the wait.
        errors.clear();
        HostSends(text);
        ASSERT_TRUE(FramesUntil([&] { return HasError("uncatch error"); }));
    }
    EXPECT_TRUE(texts.empty());
}

TEST_F(NativeManagerTest, TheLocalAppStateHandlerCallsItsFunctionWhenSet) {
    // No function is set yet, so "pause" is dropped and not kept for later.
    native->AppStateLocalHandler("pause");
    native->SetAppStateCallFunc(onText);
    native->AppStateLocalHandler("resume");
    EXPECT_EQ(texts, std::vector<std::string>{"resume"});
}

}  // namespace
}  // namespace SocketTest
