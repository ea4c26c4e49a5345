#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/host/PackageSource.h"

namespace Engine {

class Engine;

// Device facts the host reports. Any of them may change while a game runs.
enum class HostSetting { DeviceId, DeviceSSID, NetworkName, DeviceInfo, ObbPath };

// A command a script handed to the host.
struct NativeCall {
    std::string method;  // "callNativeMethod" or "callNativeMethodWithReturn"
    std::string data;
};

// Stands in for the game's Android host application. It answers the activity
// methods the framework calls by name, serves the application package (a
// folder or an archive) under a location only it can read, keeps the
// commands scripts send it, and sends host messages to the scene object and
// method that the "init" command names. Calls may come from any thread;
// messages are delivered on the main thread by Pump.
class AndroidHost {
public:
    using Value = std::variant<std::monostate, bool, std::string, std::vector<std::uint8_t>>;
    using Args = std::vector<std::string>;
    // Answers "callNativeMethodWithReturn"; without one the answer is "".
    using ReturnHandler = std::function<std::string(const std::string& data)>;

    explicit AndroidHost(std::unique_ptr<PackageSource> package);
    ~AndroidHost();
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // The streaming data folder inside the package, "jar:file://PACKAGE!/assets";
    // its entries are the package's files. Only the host can read below it.
    std::string GetDataPath() const;

    // Calls an activity method by name. An unknown method raises
    // InvalidOperationError, a wrong argument count ArgumentError, a read of
    // a missing file IoError.
    Value Call(std::string_view method, const Args& args = {});
    // The same for a method whose result has the named type; another result
    // type raises InvalidOperationError.
    std::string CallString(std::string_view method, const Args& args = {});
    bool CallBool(std::string_view method, const Args& args = {});
    std::vector<std::uint8_t> CallBytes(std::string_view method, const Args& args = {});

    void Set(HostSetting setting, std::string value);
    std::string Get(HostSetting setting) const;
    // "deviceId", "deviceSSID", "networkName", "deviceInfo", "obbPath".
    static std::optional<HostSetting> SettingByName(std::string_view name);
    // Whether the process counts as 64-bit ("isUsing64Bit"); by default the real word size.
    void SetUsing64Bit(bool is64Bit);
    void SetReturnHandler(ReturnHandler handler);

    // Every command received so far, oldest first.
    std::vector<NativeCall> GetNativeCalls() const;
    // The receiver named by the "init" command; empty names before it.
    std::string GetReceiverObject() const;
    std::string GetReceiverMethod() const;

    // Queues a host message; any thread. Messages wait for the receiver.
    void PostMessage(std::string text);
    // Main thread, once per frame before Engine::Frame: sends every queued
    // message to the receiver in order.
    void Pump(Engine& engine);

private:
    struct Method;
    static const Method* FindMethod(std::string_view name);

    Value GetSetting(HostSetting setting) const;
    bool FileExists(const std::string& path) const;
    std::vector<std::uint8_t> ReadFile(const std::string& path) const;
    void ReceiveCommand(const std::string& data);
    std::string AnswerCommand(const std::string& data);

    // The package entry an archive path names; none when it names no file of the package.
    std::optional<std::string> PackageEntry(std::string_view path) const;
    void Record(std::string method, const std::string& data);
    template <class T>
    T CallAs(std::string_view method, const Args& args, const char* typeName);

    std::unique_ptr<PackageSource> m_package;
    std::string m_packagePrefix;  // GetDataPath() + "/"

    mutable std::mutex m_mutex;
    std::map<HostSetting, std::string> m_settings;
    bool m_using64Bit;
    ReturnHandler m_returnHandler;
    std::vector<NativeCall> m_calls;
    std::string m_receiverObject;
    std::string m_receiverMethod;
    std::deque<std::string> m_messages;
};

}  // namespace Engine
