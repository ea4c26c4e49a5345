#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TesselManager.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class AndroidHost;
}

namespace TesselFramework {

// The door to the Android host application: device and network facts,
// text commands to the host, and the host's messages, which arrive as
// "HandleNativeMessage" on this object and become script calls. Off
// Android no host call is made and each operation has its fallback.
// Host calls that fail are logged and yield null. Visible to scripts.
class NativeManager : public TesselManager {
public:
    // The "host" member of the "init" message: the public host name the
    // host side is told about. A setting; a game sets it before start-up.
    static std::string PublicHostName;

    const char* ClassName() const override { return "NativeManager"; }
    // Sends the "init" message naming the object and method that receive
    // host messages.
    void Awake() override;
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

    // Asked on every read on Android; elsewhere the last value read (null if none).
    std::optional<std::string> DeviceId();
    // "" off Android.
    std::optional<std::string> DeviceSSID();
    // Changes when the device changes networks; "unknow" off Android.
    std::optional<std::string> NetworkName();
    // Asked once and kept; null off Android.
    std::optional<std::string> DeviceInfo();
    // `host` followed by "&&ipv4"; `port` is not used.
    std::string GetIPv6(const std::string& host, const std::string& port) const;
    // Passes a command to the host; nothing off Android.
    void callNative(const std::string& data);
    // The host's answer; "" off Android.
    std::optional<std::string> callNativeWithReturn(const std::string& data);

    void SetNativeCallFunc(TesselLua::ScriptFunction func) { nativeCallFunc = std::move(func); }
    void SetAppStateCallFunc(TesselLua::ScriptFunction func) { appStateCallFunc = std::move(func); }
    // Calls the application-state function, when set, with `eventName`.
    void AppStateLocalHandler(const std::string& eventName);
    // A host message: a JSON object with a string "action". "memoryWarning"
    // and "networkChanged" go to the game manager's application-state
    // function; any other message goes, as the unchanged text, to the
    // native-call function. Anything else raises Engine::FormatError and
    // reaches no script.
    void HandleNativeMessage(const std::string& data);
    // The host's current activity, fetched on first use and kept; null
    // while none is attached.
    std::shared_ptr<Engine::AndroidHost> GetHostActivity();

private:
    using Args = std::vector<std::string>;

    // Host calls: a failing one is logged and yields null.
    std::optional<std::string> CallHostString(const char* methodName, const Args& args = {});
    void CallHostVoid(const char* methodName, const Args& args);
    void ForwardToGameManager(const char* eventName);

    std::shared_ptr<Engine::AndroidHost> m_HostActivity;
    TesselLua::ScriptFunction appStateCallFunc;
    TesselLua::ScriptFunction nativeCallFunc;
    std::optional<std::string> deviceId;
    std::optional<std::string> deviceInfo;
};

}  // namespace TesselFramework
