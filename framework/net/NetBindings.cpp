// Script surface of the game-server protocol: the Standard and Cluster
// codecs, the socket client with its event codes, the network manager's
// socket side and the native bridge. Byte arrays cross as binary-safe Lua
// strings.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/AndroidHost.h"
#include "framework/net/BigEndianReader.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/net/Protocal.h"
#include "framework/net/SocketClient.h"
#include "framework/net/cluster/Request.h"
#include "framework/net/cluster/Response.h"
#include "framework/net/standard/Request.h"
#include "framework/net/standard/Response.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using namespace TesselFramework;
using Network::MessageRequest;
using Network::MessageResponse;
using TesselLua::Bind;
using TesselLua::ClassBinder;
using TesselLua::ScriptState;

// Copies by length rather than up to a terminator, so zero bytes inside an encoded message reach
// Lua intact.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A view, not a copy: it is valid only while `text` lives unchanged. The callers here use it on a
// string parameter and finish with it before that parameter goes away.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The members of MessageRequest, under the derived class's name.
template <class R>
void BindRequestBase(ClassBinder<R>& binder) {
    // Lambdas stand where a plain member pointer would not do. In Encode the two arguments settle
    // which overload is meant, since Cluster::Request also has one with four; WriteBytes and
    // ToBytes convert between Lua strings and byte arrays. The `template` keyword is needed
    // because the binder's type depends on R; without it the `<` after Constructor would be read
    // as a comparison.
    binder.template Constructor<>()
        .template Constructor<std::string, std::string>()
        .Method("Encode", [](R& r, const std::string& command,
                             const std::string& content) { r.Encode(command, content); })
        .Method("WriteByte", &MessageRequest::WriteByte)
        .Method("WriteShort", &MessageRequest::WriteShort)
        .Method("WriteUShort", &MessageRequest::WriteUShort)
        .Method("WriteInt", &MessageRequest::WriteInt)
        .Method("WriteLong", &MessageRequest::WriteLong)
        .Method("WriteFloat", &MessageRequest::WriteFloat)
        .Method("WriteDouble", &MessageRequest::WriteDouble)
        .Method("WriteBytes", [](R& r, const std::string& bytes) { r.WriteBytes(AsBytes(bytes)); })
        .Method("WriteString", [](R& r, const std::string& text) { r.WriteString(text); })
        .Method("ToBytes", [](R& r) { return AsText(r.ToBytes()); })
        .Method("Flush", &MessageRequest::Flush)
        .Method("Clear", &MessageRequest::Clear)
        .Method("GetRequestId", &MessageRequest::GetRequestId)
        .Method("GetCommand", &MessageRequest::GetCommand);
}

// The members of MessageResponse, under the derived class's name. `New`
// decodes one whole message (without the frame's length field), so scripts
// can read messages that did not come through a socket client.
template <class R>
void BindResponseBase(ClassBinder<R>& binder) {
    // R must be constructible from a reader and a length, as the TaggedResponse forms are. The
    // remaining entries are inherited getters, so a new getter in MessageResponse has to be added
    // here once to appear on both codecs.
    binder
        .Static("New",
                [](const std::string& message) {
                    // The reader looks into `message`, which outlives it. The response copies the
                    // command and content, so the object handed to the script does not depend on
                    // the string afterwards.
                    Network::BigEndianReader reader(AsBytes(message));
                    // The whole string counts as one message, so everything after the header
                    // becomes content. A string of exactly TagBytes + CommandField::Size + 4 bytes
                    // gives empty content; one byte fewer raises Engine::ArgumentError.
                    return std::make_shared<R>(reader, static_cast<std::int32_t>(message.size()));
                })
        .Method("GetContent", &MessageResponse::GetContent)
        .Method("GetUnCompressContent", &MessageResponse::GetUnCompressContent)
        .Method("GetCommand", &MessageResponse::GetCommand)
        .Method("GetRequestId", &MessageResponse::GetRequestId)
        .Method("Print", &MessageResponse::Print);
}

// Binds the four codec classes, two for each protocol. Each binder is kept in a named local
// because the shared helpers take it by non-const reference and add their members to it.
void BindCodecs(ScriptState& state) {
    auto standardRequest =
        Bind<Network::Standard::Request>(state, "TesselFramework.Network.Standard.Request");
    BindRequestBase(standardRequest);
    auto standardResponse =
        Bind<Network::Standard::Response>(state, "TesselFramework.Network.Standard.Response");
    BindResponseBase(standardResponse);

    using ClusterRequest = Network::Cluster::Request;
    auto clusterRequest = Bind<ClusterRequest>(state, "TesselFramework.Network.Cluster.Request");
    BindRequestBase(clusterRequest);
    // Adds what only the Cluster request has: server type and server id ahead of the command and
    // content, in the constructor and in Encode. The helper has already registered the name
    // `Encode` with two arguments just above, so this is its second registration.
    clusterRequest.Constructor<std::int32_t, std::int32_t, std::string, std::string>().Method(
        "Encode",
        [](ClusterRequest& r, std::int32_t serverType, std::int32_t serverId, const std::string& command,
           const std::string& content) { r.Encode(serverType, serverId, command, content); });
    auto clusterResponse =
        Bind<Network::Cluster::Response>(state, "TesselFramework.Network.Cluster.Response");
    BindResponseBase(clusterResponse);
}

// Constants are taken from Protocal itself, so a changed value reaches scripts without an edit
// here, while a new code needs its own entry. In the NetworkManager part, RemoveSocketClient gets
// the client by reference and passes on its address, because the manager finds entries by pointer
// identity. AddSocketClient appends without looking for an existing entry, and each removal erases
// at most one.
void BindSocketClient(ScriptState& state) {
    Bind<Protocal>(state, "TesselFramework.Protocal")
        .Constant("Connect", Protocal::Connect)
        .Constant("Exception", Protocal::Exception)
        .Constant("Disconnect", Protocal::Disconnect)
        .Constant("Message", Protocal::Message)
        .Constant("ConnectFail", Protocal::ConnectFail)
        .Constant("CONN_OK", Protocal::CONN_OK)
        .Constant("CONN_NoTcpClient", Protocal::CONN_NoTcpClient)
        .Constant("CONN_NoNetwork", Protocal::CONN_NoNetwork)
        .Constant("CONN_NotConnected", Protocal::CONN_NotConnected);

    // Scripts obtain a client through `New`, which is SocketClient::Create; no constructor is
    // bound. Update and OnDestroy are the same calls NetworkManager makes on its listed clients,
    // so a script calling them acts in addition to the manager's own pass.
    Bind<SocketClient>(state, "TesselFramework.SocketClient")
        .Static("New", &SocketClient::Create)
        .Constant("Version", SocketClient::Version)
        .Method("SetOnSocketCallFunc", &SocketClient::SetOnSocketCallFunc)
        .Method("Connect", &SocketClient::Connect)
        .Method("SendConnect", &SocketClient::SendConnect)
        .Method("SendMessage", &SocketClient::SendMessage)
        .Method("CloseSocket", &SocketClient::CloseSocket)
        .Method("CheckNetwork", &SocketClient::CheckNetwork)
        .Method("AddEvent", &SocketClient::AddEvent)
        .Method("Update", &SocketClient::Update)
        .Method("OnDestroy", &SocketClient::OnDestroy);

    // The socket side; the HTTP factories are bound with the HTTP classes.
    Bind<NetworkManager>(state, "TesselFramework.NetworkManager")
        .Base<Engine::Component>()
        .Method("AddSocketClient", &NetworkManager::AddSocketClient)
        .Method("RemoveSocketClient",
                [](NetworkManager& manager, SocketClient& client) { manager.RemoveSocketClient(&client); })
        .Method("OnDestroy", &NetworkManager::OnDestroy);
}

void BindNativeManager(ScriptState& state) {
    // The host activity is a handle scripts only hold and compare.
    Bind<Engine::AndroidHost>(state, "Engine.AndroidHost");

    // The four device facts are bound with a getter alone. On Android, reading DeviceId,
    // DeviceSSID or NetworkName makes a host call each time, so a script that needs one often
    // should keep the value; DeviceInfo calls only until it has an answer. PublicHostName has to
    // be assigned before Awake to appear in the "init" message. HandleNativeMessage is open to
    // scripts too and routes their text just like the host's, with the same FormatError for text
    // that does not fit.
    Bind<NativeManager>(state, "TesselFramework.NativeManager")
        .Base<Engine::Component>()
        .StaticProperty("PublicHostName", &NativeManager::PublicHostName, &NativeManager::PublicHostName)
        .Property("DeviceId", &NativeManager::DeviceId)
        .Property("DeviceSSID", &NativeManager::DeviceSSID)
        .Property("NetworkName", &NativeManager::NetworkName)
        .Property("DeviceInfo", &NativeManager::DeviceInfo)
        .Method("GetIPv6", &NativeManager::GetIPv6)
        .Method("callNative", &NativeManager::callNative)
        .Method("callNativeWithReturn", &NativeManager::callNativeWithReturn)
        .Method("SetNativeCallFunc", &NativeManager::SetNativeCallFunc)
        .Method("SetAppStateCallFunc", &NativeManager::SetAppStateCallFunc)
        .Method("AppStateLocalHandler", &NativeManager::AppStateLocalHandler)
        .Method("HandleNativeMessage", &NativeManager::HandleNativeMessage)
        .Method("GetHostActivity", &NativeManager::GetHostActivity);
}

}  // namespace

// `state` is supplied by the macro. The three functions called here sit in the unnamed namespace,
// so a new group of bindings is reachable only if it is called from this body.
TESSEL_LUA_BINDINGS(NetBindings) {
    BindCodecs(state);
    BindSocketClient(state);
    BindNativeManager(state);
}
