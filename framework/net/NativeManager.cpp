/*
 * Carries text both ways between the scripts and the Android host activity. Outgoing calls take
 * the activity from GetHostActivity and run inside Guarded, which turns a thrown std::exception
 * into a log entry and an empty optional. Incoming text enters at ReceiveMessage, is parsed only
 * to choose its route, and ends in the game manager's application-state function or in this
 * object's native-call function.
 */
#include "framework/net/NativeManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "framework/core/GameManager.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"

namespace TesselFramework {

// Read when Awake builds the "init" message; a later assignment does not alter what was sent.
std::string NativeManager::PublicHostName = "game.example.com";

namespace {

constexpr const char* kReceiverObject = "GameManager";
// Awake announces this name to the host and ReceiveMessage compares against it, so the two must
// stay one constant.
constexpr const char* kReceiverMethod = "HandleNativeMessage";
constexpr const char* kUnknownNetwork = "unknow";

// The separator depends on the text so far, not on the position: {"a", "", "b"} gives "a, , b",
// while {"", "a"} gives "a".
std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : ", ") + arg;
    return text;
}

// Runs one host call; a failure (no activity included) is logged and yields null.
template <class Call>
auto Guarded(const std::shared_ptr<Engine::AndroidHost>& host, const char* methodName,
             const std::vector<std::string>& args, Call call) -> std::optional<decltype(call(*host))> {
    try {
        // Thrown inside the try so that a missing activity takes the same path as a failed call:
        // logged, then null.
        if (!host) throw Engine::NullObjectError("no host activity is attached");
        return call(*host);
    } catch (const std::exception& e) {
        Log::Instance().errorFormat("call android error, methodName:{0}, args:{1}", e, methodName,
                                    Join(args));
        return std::nullopt;
    }
}

}  // namespace

void NativeManager::Awake() {
    // ordered_json keeps members in insertion order, so the text begins with "action".
    nlohmann::ordered_json init;
    init["action"] = "init";
    init["gameObjectName"] = kReceiverObject;
    init["functionName"] = kReceiverMethod;
    init["host"] = PublicHostName;
    callNative(init.dump());
}

// Returns true only once HandleNativeMessage has returned; its FormatError passes through to the
// caller.
bool NativeManager::ReceiveMessage(std::string_view method, const std::string& argument) {
    if (method != kReceiverMethod) return false;
    HandleNativeMessage(argument);
    return true;
}

std::shared_ptr<Engine::AndroidHost> NativeManager::GetHostActivity() {
    // A null result is not remembered as an answer: the next call asks again until an activity is
    // attached.
    if (!m_HostActivity) m_HostActivity = Engine::AndroidPlayer::currentActivity();
    return m_HostActivity;
}

std::optional<std::string> NativeManager::CallHostString(const char* methodName, const Args& args) {
    return Guarded(GetHostActivity(), methodName, args,
                   [&](Engine::AndroidHost& host) { return host.CallString(methodName, args); });
}

void NativeManager::CallHostVoid(const char* methodName, const Args& args) {
    // The lambda returns the result of Call although it is dropped here, because Guarded wraps it
    // in std::optional, which cannot hold void.
    Guarded(GetHostActivity(), methodName, args,
            [&](Engine::AndroidHost& host) { return host.Call(methodName, args); });
}

std::optional<std::string> NativeManager::DeviceId() {
    // A failed call overwrites the stored id as well, so null is returned rather than an older
    // value.
    if (Engine::AndroidPlayer::IsAndroid()) deviceId = CallHostString("getDeviceId");
    return deviceId;
}

std::optional<std::string> NativeManager::DeviceSSID() {
    if (!Engine::AndroidPlayer::IsAndroid()) return std::string();
    return CallHostString("getDeviceSSID");
}

std::optional<std::string> NativeManager::NetworkName() {
    if (!Engine::AndroidPlayer::IsAndroid()) return std::string(kUnknownNetwork);
    return CallHostString("getNetworkName");
}

std::optional<std::string> NativeManager::DeviceInfo() {
    // Only an answer ends the asking; after a failed call the member is still null and the next
    // read tries again.
    if (!deviceInfo && Engine::AndroidPlayer::IsAndroid()) deviceInfo = CallHostString("getDeviceInfo");
    return deviceInfo;
}

std::string NativeManager::GetIPv6(const std::string& host, const std::string& /*port*/) const {
    return host + "&&ipv4";
}

void NativeManager::callNative(const std::string& data) {
    if (Engine::AndroidPlayer::IsAndroid()) CallHostVoid("callNativeMethod", {data});
}

std::optional<std::string> NativeManager::callNativeWithReturn(const std::string& data) {
    if (!Engine::AndroidPlayer::IsAndroid()) return std::string();
    return CallHostString("callNativeMethodWithReturn", {data});
}

void NativeManager::AppStateLocalHandler(const std::string& eventName) {
    appStateCallFunc.Call(eventName);
}

void NativeManager::HandleNativeMessage(const std::string& data) {
    Log::Instance().infoFormat("native message data {0}", data);
    // With exceptions switched off, malformed text parses to a discarded value, which is not an
    // object and so fails the check below.
    const auto message = nlohmann::json::parse(data, nullptr, false);
    const auto action = message.is_object() ? message.find("action") : message.end();
    // The order matters: `action` may be dereferenced only after the end() test has ruled out a
    // missing member.
    if (!message.is_object() || action == message.end() || !action->is_string())
        throw Engine::FormatError("a native message is a JSON object with a string \"action\", not: " + data);
    const auto& name = action->get_ref<const std::string&>();
    if (name == "memoryWarning" || name == "networkChanged") return ForwardToGameManager(name.c_str());
    nativeCallFunc.Call(data);
}

void NativeManager::ForwardToGameManager(const char* eventName) {
    // Looked up now: the game manager is made after this one.
    if (GameManager* game = facade().GetManager<GameManager>(ManagerName::Game))
        game->GetAppStateCallFunc().Call(std::string(eventName));
}

}  // namespace TesselFramework
