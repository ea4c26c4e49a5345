#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/net/SocketEventQueue.h"
#include "framework/net/cluster/Request.h"
#include "framework/net/cluster/Response.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

class NativeManager;
class NetworkManager;
class SocketTcp;

// A script's connection to a game server: connects, sends Cluster requests
// and reports every event (Protocal codes) to one script function on the
// main thread, once per frame, in the order the events happened. The
// network manager keeps the client (and delivers to it) from Create until
// CloseSocket. Visible to scripts; main thread only, apart from AddEvent.
class SocketClient : public std::enable_shared_from_this<SocketClient> {
    struct Token {};

public:
    static constexpr std::int32_t Version = 1;

    // A new client, registered with the network manager. Scripts call it as
    // SocketClient.New(). Raises Engine::NullObjectError when no network
    // manager is registered.
    static std::shared_ptr<SocketClient> Create();
    explicit SocketClient(Token);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Receives (code, response): the response for Message, nil otherwise.
    void SetOnSocketCallFunc(TesselLua::ScriptFunction func) { onSocketCallFunc = std::move(func); }
    // Drops the current connection without an event and starts a new one
    // (IPv4) on the network the native manager reports now.
    void Connect(const std::string& host, std::int32_t port);
    void SendConnect(const std::string& host, std::int32_t port) { Connect(host, port); }
    // False without a connection (the request is left as it is); otherwise
    // sends it as one frame and clears it, true when the socket took it.
    bool SendMessage(Network::Cluster::Request& request);
    // Drops the connection and leaves the network manager: no more
    // deliveries; scripts make a new client to connect again.
    void CloseSocket();
    // A Protocal CONN_ result.
    std::int32_t CheckNetwork();
    // Any thread.
    void AddEvent(std::int32_t protoId, std::shared_ptr<Network::Cluster::Response> response);
    // Calls the script function with every queued event; with no function
    // set the events wait.
    void Update();
    // Drops the connection, if any.
    void OnDestroy();

    // Where this client's connections put their events.
    const std::shared_ptr<SocketEventQueue>& Events() const { return mEvents; }

private:
    void DisposeSocket();
    NativeManager& Native();

    TesselLua::ScriptFunction onSocketCallFunc;
    std::shared_ptr<SocketTcp> socket;
    std::shared_ptr<SocketEventQueue> mEvents = std::make_shared<SocketEventQueue>();
    std::deque<SocketEventBatch> m_delivering;  // taken from mEvents, not yet delivered
    std::deque<SocketEventBatch> m_delivered;   // delivered, handed back to be reused
    Engine::Ref<NativeManager> nativeMgr;
    Engine::Ref<NetworkManager> networkMgr;
};

}  // namespace TesselFramework
