#include "framework/net/NetworkManager.h"

#include <algorithm>

#include "framework/log/Log.h"
#include "framework/net/SocketClient.h"

namespace TesselFramework {

void NetworkManager::AddSocketClient(std::shared_ptr<SocketClient> client) {
    clientList.push_back(std::move(client));
}

void NetworkManager::RemoveSocketClient(const SocketClient* client) {
    const auto it =
        std::find_if(clientList.begin(), clientList.end(),
                     [client](const std::shared_ptr<SocketClient>& c) { return c.get() == client; });
    if (it != clientList.end()) clientList.erase(it);
}

void NetworkManager::Update() {
    // The count is read again at every step: scripts called from a client's
    // delivery may add clients (served in this pass) or close them.
    for (std::size_t i = 0; i < clientList.size(); ++i) {
        const std::shared_ptr<SocketClient> client = clientList[i];  // alive through its own CloseSocket
        client->Update();
    }
}

void NetworkManager::OnDestroy() {
    for (const std::shared_ptr<SocketClient>& client : clientList) client->OnDestroy();
    Log::Instance().info("~NetworkManager was destroy");
}

}  // namespace TesselFramework
