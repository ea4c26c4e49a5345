/*
 * Gives a script one connection at a time and delivers its events on the main thread. Connect
 * replaces the SocketTcp, whose completion threads write only to the shared event queue and not to
 * this object. Update drains that queue batch by batch into the script function, then recycles the
 * batches and lets a paused connection read on. Create has to come first, because it is what
 * registers the client with the network manager.
 */
#include "framework/net/SocketClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/net/Protocal.h"
#include "framework/net/SocketTcp.h"

namespace TesselFramework {

std::shared_ptr<SocketClient> SocketClient::Create() {
    auto client = std::make_shared<SocketClient>(Token{});
    // Registration waits until make_shared has returned: inside the constructor no shared_ptr owns
    // the client yet, so there would be nothing to hand to the manager.
    NetworkManager* network = client->networkMgr.Get();
    if (!network) throw Engine::NullObjectError("SocketClient: no network manager is registered");
    network->AddSocketClient(client);
    return client;
}

SocketClient::SocketClient(Token) {
    auto& facade = TesselAppFacade::Instance();
    nativeMgr = facade.GetManager<NativeManager>(ManagerName::Native);
    networkMgr = facade.GetManager<NetworkManager>(ManagerName::Network);
}

SocketClient::~SocketClient() {
    DisposeSocket();
}

NativeManager& SocketClient::Native() {
    // Repeats the constructor's lookup when that found no manager, so a native manager registered
    // later is still picked up.
    if (!nativeMgr) nativeMgr = TesselAppFacade::Instance().GetManager<NativeManager>(ManagerName::Native);
    NativeManager* native = nativeMgr.Get();
    if (!native) throw Engine::NullObjectError("SocketClient: no native manager is registered");
    return *native;
}

void SocketClient::DisposeSocket() {
    if (!socket) return;
    // Dispose returns only once no handler of the old connection is running. The object itself may
    // live longer, since completions not yet run still hold it.
    socket->Dispose();
    socket.reset();
}

void SocketClient::Connect(const std::string& host, std::int32_t port) {
    DisposeSocket();
    socket = std::make_shared<SocketTcp>(Native().NetworkName(), *this);
    socket->ConnectServer(host, port, false);
}

bool SocketClient::SendMessage(Network::Cluster::Request& request) {
    return socket && socket->SendMessage(request);
}

void SocketClient::CloseSocket() {
    if (!socket) return;
    DisposeSocket();
    // The manager's list may hold the last reference.
    const auto self = shared_from_this();
    if (NetworkManager* network = networkMgr.Get()) network->RemoveSocketClient(this);
}

std::int32_t SocketClient::CheckNetwork() {
    std::int32_t result;
    Engine::Engine* engine = Engine::Engine::Instance();
    if (!socket) {
        result = Protocal::CONN_NoTcpClient;
    } else if (engine && engine->GetApplication().GetInternetReachability() ==
                             Engine::NetworkReachability::NotReachable) {
        result = Protocal::CONN_NoNetwork;
    } else {
        result = socket->CheckSocketState(Native().NetworkName());
    }
    Log::Instance().infoFormat("check network rtn:{0}", result);
    return result;
}

void SocketClient::AddEvent(std::int32_t protoId, std::shared_ptr<Network::Cluster::Response> response) {
    mEvents->Add(protoId, std::move(response));
}

void SocketClient::Update() {
    if (onSocketCallFunc.IsNull()) return;
    // However the loop ends (a failing callback included), the events not
    // delivered go back to the front of the queue, and a connection that
    // stopped reading for a full queue reads again once there is room.
    struct OnExit {
        SocketClient& client;
        ~OnExit() {
            if (!client.m_delivering.empty()) client.mEvents->PutBack(client.m_delivering);
            if (!client.m_delivered.empty()) client.mEvents->Recycle(client.m_delivered);
            if (client.socket) client.socket->ResumeReading();
        }
    } onExit{*this};
    // Events queued while these are delivered are taken in the next round.
    while (mEvents->TakeAll(m_delivering)) {
        // A batch leaves m_delivering only when it is drained. One that is interrupted keeps its
        // read position, so a later Update goes on with the next event instead of starting the
        // batch again.
        while (!m_delivering.empty()) {
            SocketEventBatch& batch = m_delivering.front();
            while (batch.Count() > 0) {
                // A callback that clears itself leaves the rest of the events waiting.
                if (onSocketCallFunc.IsNull()) return;
                // The event counts as taken before the callback runs, so one whose callback throws
                // is not delivered a second time.
                const SocketEventBatch::Event& event = batch.Take();
                onSocketCallFunc.Call(event.code, batch.ResponseOf(event));
            }
            m_delivered.push_back(std::move(batch));
            m_delivering.pop_front();
        }
    }
}

void SocketClient::OnDestroy() {
    // Unlike CloseSocket, this leaves the client registered with the manager, and events already
    // queued stay there.
    DisposeSocket();
}

}  // namespace TesselFramework
