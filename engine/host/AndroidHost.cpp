/*
 * Scripts reach the host through Call, which finds a name in one static table, checks the argument
 * count and runs the entry's function; from there control goes to a setting, a file read or a
 * command. Paths with the archive scheme are served by the package source, other paths by the file
 * system. Posted messages queue until an "init" command has named a receiver, and Pump then sends
 * them. One mutex guards this shared state and is released before the return handler or the engine
 * is called.
 */
#include "engine/host/AndroidHost.h"

#include <sys/utsname.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::pair<std::string_view, HostSetting>, 5> kSettingNames{{
    {"deviceId", HostSetting::DeviceId},
    {"deviceSSID", HostSetting::DeviceSSID},
    {"networkName", HostSetting::NetworkName},
    {"deviceInfo", HostSetting::DeviceInfo},
    {"obbPath", HostSetting::ObbPath},
}};

// Paths inside an archive, as the platform writes them; never a file-system path.
constexpr std::string_view kArchiveScheme = "jar:";

std::string DefaultDeviceInfo() {
    utsname u{};
    // A failed uname gives "unknown" for the system and the ABI instead of an error.
    const bool known = uname(&u) == 0;
    nlohmann::json info = {{"brand", "Tessel"},
                           {"model", "substitute Android host"},
                           {"system", known ? std::string(u.sysname) + " " + u.release : "unknown"},
                           {"abi", known ? u.machine : "unknown"}};
    return info.dump();
}

// Copies byte for byte with no check of the encoding, so zero bytes and malformed UTF-8 reach the
// caller unchanged.
std::string Text(std::vector<std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// One row of the method table. The argument count is exact, and Call checks it before fn runs,
// which is why the functions below can index a[0] without a test of their own.
struct AndroidHost::Method {
    std::string_view name;
    size_t argc;
    Value (*fn)(AndroidHost& host, const Args& args);
};

// The table is static, so the returned pointer stays valid after the call. Names must match
// exactly, including case.
const AndroidHost::Method* AndroidHost::FindMethod(std::string_view name) {
    static const std::array<Method, 11> methods{{
        {"getDeviceId", 0, [](AndroidHost& h, const Args&) { return h.GetSetting(HostSetting::DeviceId); }},
        {"getDeviceSSID", 0,
         [](AndroidHost& h, const Args&) { return h.GetSetting(HostSetting::DeviceSSID); }},
        {"getNetworkName", 0,
         [](AndroidHost& h, const Args&) { return h.GetSetting(HostSetting::NetworkName); }},
        {"getDeviceInfo", 0,
         [](AndroidHost& h, const Args&) { return h.GetSetting(HostSetting::DeviceInfo); }},
        {"getObbPath", 0, [](AndroidHost& h, const Args&) { return h.GetSetting(HostSetting::ObbPath); }},
        {"isUsing64Bit", 0,
         [](AndroidHost& h, const Args&) {
             // The flag is not in the settings map, so it takes the lock here rather than through
             // Get.
             std::lock_guard lock(h.m_mutex);
             return Value(h.m_using64Bit);
         }},
        {"isFileExists", 1, [](AndroidHost& h, const Args& a) { return Value(h.FileExists(a[0])); }},
        {"getFileText", 1, [](AndroidHost& h, const Args& a) { return Value(Text(h.ReadFile(a[0]))); }},
        {"getFileContent", 1, [](AndroidHost& h, const Args& a) { return Value(h.ReadFile(a[0])); }},
        {"callNativeMethod", 1,
         [](AndroidHost& h, const Args& a) {
             h.ReceiveCommand(a[0]);
             return Value();
         }},
        {"callNativeMethodWithReturn", 1,
         [](AndroidHost& h, const Args& a) { return Value(h.AnswerCommand(a[0])); }},
    }};
    for (const Method& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

AndroidHost::AndroidHost(std::unique_ptr<PackageSource> package)
    : m_package(std::move(package)), m_using64Bit(sizeof(void*) == 8) {
    // This test must come before GetDataPath, which dereferences the package.
    if (!m_package) throw NullObjectError("AndroidHost needs an application package");
    // The closing slash is part of the prefix, so a sibling such as "!/assets2/x" does not match
    // it.
    m_packagePrefix = GetDataPath() + "/";
    // Gives each HostSetting a value, as Get relies on: a new enumerator without an entry here
    // would make Get throw std::out_of_range until Set is called for it.
    m_settings = {{HostSetting::DeviceId, "tessel-device-0001"},
                  {HostSetting::DeviceSSID, "TesselWiFi"},
                  {HostSetting::NetworkName, "WIFI"},
                  {HostSetting::DeviceInfo, DefaultDeviceInfo()},
                  {HostSetting::ObbPath, ""}};
}

AndroidHost::~AndroidHost() = default;

std::string AndroidHost::GetDataPath() const {
    return std::string(kArchiveScheme) + "file://" + m_package->GetLocation() + "!/assets";
}

AndroidHost::Value AndroidHost::Call(std::string_view method, const Args& args) {
    const Method* m = FindMethod(method);
    if (!m) throw InvalidOperationError("the host activity has no method " + std::string(method));
    if (args.size() != m->argc)
        throw ArgumentError("host method " + std::string(method) + " takes " + std::to_string(m->argc) +
                            " argument(s), not " + std::to_string(args.size()));
    return m->fn(*this, args);
}

template <class T>
T AndroidHost::CallAs(std::string_view method, const Args& args, const char* typeName) {
    // The result type is checked after the method has run, so its effects remain even if this
    // throws. CallString("callNativeMethod", ...) records the command first and then raises, as
    // that method yields an empty Value.
    Value v = Call(method, args);
    if (auto* t = std::get_if<T>(&v)) return std::move(*t);
    throw InvalidOperationError("host method " + std::string(method) + " does not return a " + typeName);
}

std::string AndroidHost::CallString(std::string_view method, const Args& args) {
    return CallAs<std::string>(method, args, "string");
}
bool AndroidHost::CallBool(std::string_view method, const Args& args) {
    return CallAs<bool>(method, args, "bool");
}
std::vector<std::uint8_t> AndroidHost::CallBytes(std::string_view method, const Args& args) {
    return CallAs<std::vector<std::uint8_t>>(method, args, "byte array");
}

void AndroidHost::Set(HostSetting setting, std::string value) {
    std::lock_guard lock(m_mutex);
    m_settings[setting] = std::move(value);
}

std::string AndroidHost::Get(HostSetting setting) const {
    std::lock_guard lock(m_mutex);
    // at() is used because operator[] would insert a missing key and cannot be called on a const
    // map.
    return m_settings.at(setting);
}

AndroidHost::Value AndroidHost::GetSetting(HostSetting setting) const {
    return Get(setting);
}

std::optional<HostSetting> AndroidHost::SettingByName(std::string_view name) {
    for (const auto& [n, s] : kSettingNames)
        if (n == name) return s;
    return std::nullopt;
}

void AndroidHost::SetUsing64Bit(bool is64Bit) {
    std::lock_guard lock(m_mutex);
    m_using64Bit = is64Bit;
}

void AndroidHost::SetReturnHandler(ReturnHandler handler) {
    std::lock_guard lock(m_mutex);
    m_returnHandler = std::move(handler);
}

// Returns a copy made under the lock, so a caller can walk it while further commands arrive.
std::vector<NativeCall> AndroidHost::GetNativeCalls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::string AndroidHost::GetReceiverObject() const {
    std::lock_guard lock(m_mutex);
    return m_receiverObject;
}

std::string AndroidHost::GetReceiverMethod() const {
    std::lock_guard lock(m_mutex);
    return m_receiverMethod;
}

// Works on the text alone, without touching the disk. After the prefix, "a/../b.txt" becomes
// "b.txt", while "../b.txt", "a/" and "/b.txt" give nothing. An absolute name has to be refused
// because joining it to a folder with the path operator would replace that folder.
std::optional<std::string> AndroidHost::PackageEntry(std::string_view path) const {
    if (!path.starts_with(m_packagePrefix)) return std::nullopt;
    const fs::path entry = fs::path(path.substr(m_packagePrefix.size())).lexically_normal();
    const std::string text = entry.generic_string();
    // Names that leave the package or name a folder are no package files.
    if (text.empty() || entry.is_absolute() || text == "." || text.starts_with("..") || text.ends_with("/"))
        return std::nullopt;
    return text;
}

bool AndroidHost::FileExists(const std::string& path) const {
    if (!path.starts_with(kArchiveScheme)) {
        std::error_code ec;
        // The error_code overload turns a failed lookup into false instead of an exception.
        return fs::is_regular_file(path, ec);
    }
    const auto entry = PackageEntry(path);
    return entry && m_package->Exists(*entry);
}

std::vector<std::uint8_t> AndroidHost::ReadFile(const std::string& path) const {
    if (!path.starts_with(kArchiveScheme)) return ReadFileBytes(path);
    const auto entry = PackageEntry(path);
    // A name that PackageEntry refuses raises the same error type as a missing file; FileExists
    // answers false for it.
    if (!entry) throw IoError("no such file: " + path);
    return m_package->Read(*entry);
}

void AndroidHost::Record(std::string method, const std::string& data) {
    // The console is called before the lock is taken, so none of its work runs under m_mutex. The
    // move of the method name must stay after this line, which still needs the text.
    Console::Instance().Log("[android host] " + method + ": " + data);
    std::lock_guard lock(m_mutex);
    m_calls.push_back({std::move(method), data});
}

void AndroidHost::ReceiveCommand(const std::string& data) {
    // Recorded before parsing, so text that is not JSON is kept too.
    Record("callNativeMethod", data);
    // Commands are free text; only the "init" object matters to the host itself.
    const auto doc = nlohmann::json::parse(data, nullptr, false);
    // The parse above reports bad text as a discarded value, which is not an object. That test
    // must come first because value() throws on anything but an object. A missing "action" reads
    // as null and so differs from "init".
    if (!doc.is_object() || doc.value("action", nlohmann::json()) != "init") return;
    const auto object = doc.find("gameObjectName");
    const auto method = doc.find("functionName");
    // Both names are checked before either is stored, so an incomplete "init" leaves an earlier
    // receiver in place.
    if (object == doc.end() || method == doc.end() || !object->is_string() || !method->is_string()) {
        Console::Instance().Warning("[android host] init without gameObjectName and functionName: " + data);
        return;
    }
    // Both names change under one lock, so Pump cannot pair the object of one "init" with the
    // method of another.
    std::lock_guard lock(m_mutex);
    m_receiverObject = object->get<std::string>();
    m_receiverMethod = method->get<std::string>();
}

std::string AndroidHost::AnswerCommand(const std::string& data) {
    Record("callNativeMethodWithReturn", data);
    ReturnHandler handler;
    {
        std::lock_guard lock(m_mutex);
        // The handler is copied and called after the lock is gone. The mutex is not recursive, so
        // a handler that called PostMessage or Get under it would deadlock.
        handler = m_returnHandler;
    }
    return handler ? handler(data) : std::string();
}

void AndroidHost::PostMessage(std::string text) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(std::move(text));
}

void AndroidHost::Pump(Engine& engine) {
    std::deque<std::string> batch;
    std::string object, method;
    {
        std::lock_guard lock(m_mutex);
        // Returns before the swap, so messages posted ahead of "init" stay queued in their order.
        if (m_receiverObject.empty()) return;
        batch.swap(m_messages);
        object = m_receiverObject;
        method = m_receiverMethod;
    }
    // Sent without the lock, so code reached from here can call the host. A message posted
    // meanwhile lands in the emptied queue and waits for the next Pump, and a new "init" likewise
    // affects only later batches.
    for (const std::string& text : batch) engine.SendMessage(object, method, text);
}

}  // namespace Engine
