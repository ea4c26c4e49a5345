/*
 * Makes the HTTP request, download and upload objects that scripts use and ties each to its Lua
 * callback. The Create methods only construct the object and leave Start to the caller;
 * DownLoadFile and UploadFile build through them and start the result, so both routes share the
 * same arguments and callback rule. The manager keeps no reference to what it returns.
 */
#include "engine/core/Errors.h"
#include "framework/net/HTTPDownLoad.h"
#include "framework/net/HTTPRequest.h"
#include "framework/net/HTTPUpload.h"
#include "framework/net/NetworkManager.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

namespace {

// Download and upload callbacks are required: a null one fails on the main
// thread as an uncaught null-object error, each time the task would call it.
Http::HttpTransferTask::Callback RequiredCallback(const TesselLua::ScriptFunction& callback) {
    // Captured by copy, because the lambda outlives the reference passed in. The null test runs
    // when the task calls back, so creating a task with a null callback succeeds.
    return [callback] {
        if (callback.IsNull()) throw Engine::NullObjectError("the HTTP task's callback is null");
        callback.Call();
    };
}

}  // namespace

std::shared_ptr<HTTPRequest> NetworkManager::CreateHTTPRequest(const std::string& url,
                                                               const std::string& method,
                                                               const TesselLua::ScriptFunction& callback,
                                                               std::int32_t timeout) {
    return std::make_shared<HTTPRequest>(url, method, timeout,
                                         [callback](std::shared_ptr<HTTPResponse> response) {
                                             // Here the callback is optional: a null one lets the
                                             // request complete without a script call. Unlike the
                                             // transfer callbacks, it receives the response as an
                                             // argument.
                                             if (!callback.IsNull()) callback.Call(response);
                                         });
}

std::shared_ptr<HTTPDownLoad> NetworkManager::DownLoadFile(const std::string& url,
                                                           const std::string& savePath,
                                                           const TesselLua::ScriptFunction& callback,
                                                           std::int32_t timeout) {
    auto download = CreateDownLoadFileRequest(url, savePath, callback, timeout);
    // Started before the script sees the object; a script that must adjust the download first uses
    // CreateDownLoadFileRequest.
    download->Start();
    return download;
}

std::shared_ptr<HTTPDownLoad> NetworkManager::CreateDownLoadFileRequest(
    const std::string& url, const std::string& savePath, const TesselLua::ScriptFunction& callback,
    std::int32_t timeout) {
    return std::make_shared<HTTPDownLoad>(url, savePath, timeout, RequiredCallback(callback));
}

std::shared_ptr<HTTPUpload> NetworkManager::UploadFile(const std::string& url, const std::string& fileName,
                                                       const std::string& filePath,
                                                       const TesselLua::ScriptFunction& callback,
                                                       std::int32_t timeout) {
    auto upload = CreateUploadFileRequest(url, fileName, filePath, callback, timeout);
    // As with downloads, settings made on the returned object come after the start;
    // CreateUploadFileRequest leaves room for them.
    upload->Start();
    return upload;
}

std::shared_ptr<HTTPUpload> NetworkManager::CreateUploadFileRequest(const std::string& url,
                                                                    const std::string& fileName,
                                                                    const std::string& filePath,
                                                                    const TesselLua::ScriptFunction& callback,
                                                                    std::int32_t timeout) {
    return std::make_shared<HTTPUpload>(url, fileName, filePath, timeout, RequiredCallback(callback));
}

}  // namespace TesselFramework
