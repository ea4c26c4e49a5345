// Script surface of HTTP: requests, responses, downloads, uploads, the
// certificate check, the blocking helpers and the network manager's HTTP
// factories. Byte arrays cross as binary-safe Lua strings; form fields as a
// table of string keys and string values.
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/net/HTTPDownLoad.h"
#include "framework/net/HTTPRequest.h"
#include "framework/net/HTTPResponse.h"
#include "framework/net/HTTPSCertificateHandler.h"
#include "framework/net/HTTPUpload.h"
#include "framework/net/NetworkManager.h"
#include "framework/net/NetworkUtil.h"
#include "lua/BindingRegistry.h"
#include "lua/CallFrame.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptTable.h"

namespace {

using namespace TesselFramework;
using TesselLua::Bind;
using TesselLua::ClassBinder;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;
using TesselLua::ScriptTable;

// Copies by length rather than up to a terminator, so zero bytes inside a Lua string survive. An
// empty string gives an empty vector, not a missing one.
std::vector<std::uint8_t> AsBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// nil gives no map; anything but string keys and string values is refused,
// as the binding layer refuses numbers for string parameters.
std::optional<NetworkUtil::Params> ParamsOf(const ScriptTable& table) {
    // Nil and an empty table stay distinct: the first gives no map, the second a map without
    // entries.
    if (table.IsNull()) return std::nullopt;
    TesselLua::CallFrame frame(table.Handle()->Vm());
    lua_State* L = frame.L();
    frame.PushRef(table.Handle()->Id());
    // The absolute index keeps pointing at the table while lua_next pushes keys and values above
    // it; a relative index would shift.
    const int map = lua_gettop(L);
    NetworkUtil::Params params;
    // A nil key asks lua_next for the first entry. For {a = "1"} the first call leaves "a" and "1"
    // above the table, the pop leaves "a", and the second call removes it and returns 0, ending
    // the loop.
    lua_pushnil(L);
    while (lua_next(L, map) != 0) {
        // The type check must come before lua_tolstring, which turns a number into a string in
        // place. Done to a key, that would confuse the next lua_next call. An entry such as [1] =
        // "x" is refused here, and the whole conversion ends with it.
        if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING)
            throw Engine::ArgumentError("paramsMap: string keys with string values expected, got " +
                                        std::string(luaL_typename(L, -2)) + " = " + luaL_typename(L, -1));
        size_t keySize = 0, valueSize = 0;
        // The lengths are fetched along with the pointers so that embedded zero bytes are kept.
        // Both strings are copied before the pop, since Lua guarantees the value's pointer only
        // while the value is still reachable.
        const char* key = lua_tolstring(L, -2, &keySize);
        const char* value = lua_tolstring(L, -1, &valueSize);
        params.emplace(std::string(key, keySize), std::string(value, valueSize));
        // Removes the value only. The key has to stay on top because lua_next uses it to find the
        // following entry.
        lua_pop(L, 1);
    }
    return params;
}

// Nil becomes an empty std::function, which the request treats as "drop the result". Otherwise the
// lambda keeps its own copy of the script function, because the parameter is gone long before the
// response arrives.
HTTPRequest::Completion ResponseCallback(const ScriptFunction& callback) {
    if (callback.IsNull()) return {};
    return [callback](std::shared_ptr<HTTPResponse> response) { callback.Call(response); };
}

// Unlike a request's completion, this one passes no argument: the script reads the outcome from
// the task's properties, such as Status and Error. Nil again gives an empty callback.
Http::HttpTransferTask::Callback TaskCallback(const ScriptFunction& callback) {
    if (callback.IsNull()) return {};
    return [callback] { callback.Call(); };
}

// Registers the request, the response it delivers and the certificate check. Where a script value
// needs converting, a lambda stands between script and class; the other entries are bound directly
// to the members.
void BindRequests(ScriptState& state) {
    Bind<HTTPRequest>(state, "TesselFramework.HTTPRequest")
        .Base<AsyncTask>()
        .Static("New",
                [](const std::string& url, const std::string& method, std::int32_t timeout,
                   const ScriptFunction& callback) {
                    return std::make_shared<HTTPRequest>(url, method, timeout, ResponseCallback(callback));
                })
        .Constant("ERR_EXCEPTION", HTTPRequest::ERR_EXCEPTION)
        .Method("SetPostData", &HTTPRequest::SetPostData)
        .Method("AddPostData", &HTTPRequest::AddPostData)
        .Static("UrlEncode", &HTTPRequest::UrlEncode)
        .Method("SetProxy", &HTTPRequest::SetProxy)
        .Method("SetHost", &HTTPRequest::SetHost)
        // Write-only: the request keeps its content type to itself.
        .Property(
            "ContentType",
            [](const HTTPRequest&) -> std::string {
                // Throwing makes a script that reads the property fail visibly instead of
                // receiving an empty string that looks like a real value.
                throw Engine::InvalidOperationError(
                    "property 'ContentType' of TesselFramework.HTTPRequest is write-only");
            },
            &HTTPRequest::SetContentType)
        .Method("Start", &HTTPRequest::Start)
        .Method("Run", &HTTPRequest::Run)
        .Method("RunHttpsProxy", &HTTPRequest::RunHttpsProxy)
        .Method("Close", &HTTPRequest::Close);

    // The plain constructor makes a response with status 0 and no body, whereas New always sets a
    // body, even from an empty string. ResponseBytes is not bound here; scripts get the same bytes
    // from GetResponseText, since Lua strings can hold binary data.
    Bind<HTTPResponse>(state, "TesselFramework.HTTPResponse")
        .Constructor<>()
        .Static("New",
                [](const std::string& bytes) { return std::make_shared<HTTPResponse>(AsBytes(bytes)); })
        .Property("StatusCode", &HTTPResponse::StatusCode, &HTTPResponse::SetStatusCode)
        .Property("Error", &HTTPResponse::Error, &HTTPResponse::SetError)
        .Method("GetResponseText", &HTTPResponse::GetResponseText)
        .Method("SaveResponseToFile", &HTTPResponse::SaveResponseToFile);

    // HostName is not bound here, so a script names the server through the one-string constructor.
    // A handler made without a name rejects every certificate in ValidateCertificate.
    Bind<HTTPSCertificateHandler>(state, "TesselFramework.HTTPSCertificateHandler")
        .Constructor<>()
        .Constructor<std::string>()
        .Property("PublicKey", &HTTPSCertificateHandler::PublicKey, &HTTPSCertificateHandler::SetPublicKey)
        .Method("ValidateCertificate",
                [](HTTPSCertificateHandler& handler, const std::string& certificateData) {
                    return handler.ValidateCertificate(AsBytes(certificateData));
                });
}

// Functions taking form fields go through lambdas, because ParamsOf must first turn the script
// table into a native map. A bad table therefore raises before any request is sent, and the call
// works on a copy of the fields.
void BindNetworkUtil(ScriptState& state) {
    Bind<NetworkUtil>(state, "TesselFramework.NetworkUtil")
        .Static("UrlEncode", &NetworkUtil::UrlEncode)
        .Static("BuildURL",
                [](const std::string& url, const ScriptTable& paramsMap) {
                    return NetworkUtil::BuildURL(url, ParamsOf(paramsMap));
                })
        .Static("SendRequest",
                [](const std::string& url, const std::string& method, const ScriptTable& paramsMap,
                   std::int32_t timeout) {
                    return NetworkUtil::SendRequest(url, method, ParamsOf(paramsMap), timeout);
                })
        .Static("DownLoadFile", &NetworkUtil::DownLoadFile)
        .Static("UploadFile", [](const std::string& url, const std::string& fileName,
                                 const std::string& filePath, const ScriptTable& paramsMap) {
            return NetworkUtil::UploadFile(url, fileName, filePath, ParamsOf(paramsMap));
        });
}

// What downloads and uploads share.
template <class Task>
void BindTransferTask(ClassBinder<Task>& binder) {
    // The template keyword is required because the binder's type depends on Task. The properties
    // below are given a getter and no setter, so scripts can read a transfer's state but not
    // assign it.
    binder.template Base<AsyncTask>()
        .Method("SetProxy", &Task::SetProxy)
        .Method("Start", &Task::Start)
        .Method("Run", &Task::Run)
        .Method("Close", &Task::Close)
        .Property("Progress", &Task::Progress)
        .Property("Status", &Task::Status)
        .Property("HttpStatusCode", &Task::HttpStatusCode)
        .Property("Error", &Task::Error)
        .Property("TotalLength", &Task::TotalLength)
        .Property("TotalLengthString", &Task::TotalLengthString);
}

// Each class first registers its own New and extra members, then the finished binder goes to
// BindTransferTask, which deduces Task from it and adds the shared part. A member common to both
// transfers belongs there, so that the two script classes stay alike.
void BindTransfers(ScriptState& state) {
    BindTransferTask(Bind<HTTPDownLoad>(state, "TesselFramework.HTTPDownLoad")
                         .Static("New",
                                 [](const std::string& url, const std::string& savePath, std::int32_t timeout,
                                    const ScriptFunction& callback) {
                                     return std::make_shared<HTTPDownLoad>(url, savePath, timeout,
                                                                           TaskCallback(callback));
                                 })
                         .Method("GetDownLoadFileSize", &HTTPDownLoad::GetDownLoadFileSize));

    BindTransferTask(
        Bind<HTTPUpload>(state, "TesselFramework.HTTPUpload")
            .Static("New",
                    [](const std::string& url, const std::string& fileName, const std::string& filePath,
                       std::int32_t timeout, const ScriptFunction& callback) {
                        return std::make_shared<HTTPUpload>(url, fileName, filePath, timeout,
                                                            TaskCallback(callback));
                    })
            .Method("AddPostData", &HTTPUpload::AddPostData)
            .Property("ResponseText", &HTTPUpload::ResponseText));
}

// Only the HTTP factories: the manager's socket side is bound with the
// socket client, and binding a class again adds to it.
void BindFactories(ScriptState& state) {
    // These are bound as plain member pointers, without ParamsOf or the callback wrappers above,
    // so converting their arguments is left to the binding layer. A change to one of these
    // signatures changes what scripts must pass.
    Bind<NetworkManager>(state, "TesselFramework.NetworkManager")
        .Base<Engine::Component>()
        .Method("CreateHTTPRequest", &NetworkManager::CreateHTTPRequest)
        .Method("DownLoadFile", &NetworkManager::DownLoadFile)
        .Method("CreateDownLoadFileRequest", &NetworkManager::CreateDownLoadFileRequest)
        .Method("UploadFile", &NetworkManager::UploadFile)
        .Method("CreateUploadFileRequest", &NetworkManager::CreateUploadFileRequest);
}

}  // namespace

// The macro supplies state, which all four groups register into. A new group of bindings takes
// effect only once it is called from here.
TESSEL_LUA_BINDINGS(HttpBindings) {
    BindRequests(state);
    BindNetworkUtil(state);
    BindTransfers(state);
    BindFactories(state);
}
