#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/TesselManager.h"

namespace TesselLua {
class ScriptFunction;
}

namespace TesselFramework {

class SocketClient;
class HTTPRequest;
class HTTPDownLoad;
class HTTPUpload;

// Keeps the live socket clients and delivers their events once per frame;
// makes the scripts' HTTP requests, downloads and uploads.
class NetworkManager : public TesselManager {
public:
    NetworkManager() { clientList.reserve(2); }
    const char* ClassName() const override { return "NetworkManager"; }

    // Socket clients register themselves when made and leave on CloseSocket.
    void AddSocketClient(std::shared_ptr<SocketClient> client);
    void RemoveSocketClient(const SocketClient* client);
    // Delivers every client's queued events; a client added during the pass
    // is served in it too.
    void Update() override;
    // Drops every client's connection; also the scripts' clean-up.
    void OnDestroy() override;

    // HTTP factories (NetworkManagerHttp.cpp). The request is not started:
    // the script sets its body, proxy or content type and calls Start; its
    // completion calls `callback(response)` unless the callback is null.
    std::shared_ptr<HTTPRequest> CreateHTTPRequest(const std::string& url, const std::string& method,
                                                   const TesselLua::ScriptFunction& callback,
                                                   std::int32_t timeout);
    // Started download; its callback (required) runs each frame and once at the end.
    std::shared_ptr<HTTPDownLoad> DownLoadFile(const std::string& url, const std::string& savePath,
                                               const TesselLua::ScriptFunction& callback,
                                               std::int32_t timeout);
    // The same download, left for the script to Start.
    std::shared_ptr<HTTPDownLoad> CreateDownLoadFileRequest(const std::string& url,
                                                            const std::string& savePath,
                                                            const TesselLua::ScriptFunction& callback,
                                                            std::int32_t timeout);
    // Started upload; its callback (required) runs each frame and once at the end.
    std::shared_ptr<HTTPUpload> UploadFile(const std::string& url, const std::string& fileName,
                                           const std::string& filePath,
                                           const TesselLua::ScriptFunction& callback, std::int32_t timeout);
    // The same upload, left for the script to Start.
    std::shared_ptr<HTTPUpload> CreateUploadFileRequest(const std::string& url, const std::string& fileName,
                                                        const std::string& filePath,
                                                        const TesselLua::ScriptFunction& callback,
                                                        std::int32_t timeout);

private:
    std::vector<std::shared_ptr<SocketClient>> clientList;
};

}  // namespace TesselFramework
