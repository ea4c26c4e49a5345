// The protocol's script surface, driven from a real VM with every binding:
// codecs, the socket client's queue and delivery, the native bridge.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Each test works in one script VM, and globals set by one RunLua call stay visible to the later
// RunLua, Eval and ErrorOf calls.
class NetBindingsTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Short names used by the scripts below. bytes turns a string into comma-separated decimal
        // values, so zero and non-text bytes can be compared as plain text.
        RunLua(
            "S = TesselFramework.Network.Standard C = TesselFramework.Network.Cluster "
            "P = TesselFramework.Protocal "
            "function bytes(s) return table.concat({s:byte(1, -1)}, ',') end");
    }
    void TearDown() override {
        // The VM goes first, while the framework that its bindings refer to is still up.
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    // Kept out of SetUp because one test must first see a socket client refused while no network
    // manager is registered.
    void AddNetworkManagers() {
        TesselAppFacade::Instance().AddManager<NetworkManager>(ManagerName::Network);
        TesselAppFacade::Instance().AddManager<NativeManager>(ManagerName::Native);
    }
};

TEST_F(NetBindingsTest, ScriptsBuildRequestsAndDecodeResponsesOfBothCodecs) {
    // Responses are built straight from request bytes, so a round trip checks encoder and decoder
    // together without a connection.
    RunLua(R"(
        a = S.Request.New('hello', '')
        routed = C.Request.New(2, 7, 'hello', '')
        b = S.Request.New('b', 'x')
        grown = C.Request.New('n', '') grown:WriteInt(1) grown:WriteShort(-2) grown:WriteBytes('\0\255')
        echoed = C.Response.New(C.Request.New('cmd', '内容'):ToBytes())
        plain = S.Response.New(S.Request.New('cmd', 'text'):ToBytes())
        cleared = C.Request.New('gone', '') cleared:Clear())");
    // A Standard header is 32 command bytes plus a 4-byte id, 36 in total. Cluster adds a leading
    // 1 for 37, and two routing integers make it 45. The bytes written to grown therefore start at
    // position 38, as Lua counts from 1: four for the integer, 255,254 for -2, then the two raw
    // bytes.
    ExpectAll({
        {"#a:ToBytes()", "36"},
        {"bytes(a:ToBytes():sub(1, 6))", "104,101,108,108,111,0"},
        {"b:GetRequestId() - a:GetRequestId()", "1"},  // the Cluster request between does not count
        {"#routed:ToBytes()", "45"},
        {"bytes(routed:ToBytes():sub(1, 9))", "1,0,0,0,2,0,0,0,7"},
        {"bytes(grown:ToBytes():sub(38))", "0,0,0,1,255,254,0,255"},
        {"echoed:GetCommand() .. '|' .. echoed:GetContent()", "cmd|内容"},
        {"plain:GetCommand() .. '|' .. plain:GetContent()", "cmd|text"},
        {"S.Request.New():GetRequestId()", "-1"},
        {"cleared:GetCommand()", "gone"},
    });
    // Clear gives up the buffer but not the command, so GetCommand works above while ToBytes
    // raises here. A request made without arguments has no buffer either.
    EXPECT_NE(ErrorOf("cleared:ToBytes()"), "");
    EXPECT_NE(ErrorOf("S.Request.New():WriteInt(1)"), "");
    EXPECT_NE(ErrorOf("C.Request.New(string.rep('x', 33), '')"), "");
    // A short ends at 32767; a larger number raises an error instead of being cut to 16 bits.
    EXPECT_NE(ErrorOf("grown:WriteShort(40000)").find("out of range"), std::string::npos);
    EXPECT_NE(ErrorOf("C.Response.New(string.rep('\\0', 36))"), "");  // shorter than the header
    // Not zlib: logged, and "" to the script.
    EXPECT_EQ(Eval("echoed:GetUnCompressContent()"), "");
}

TEST_F(NetBindingsTest, SocketClientsQueueAndDeliverEventsToTheirScriptFunction) {
    // ErrorOf gives "" when the script succeeds, so a non-empty text means the call raised.
    EXPECT_NE(ErrorOf("TesselFramework.SocketClient.New()"), "");  // no network manager yet
    AddNetworkManagers();
    // Both events are queued before a function is set, and the second carries no response.
    RunLua(R"(
        client = TesselFramework.SocketClient.New()
        seen = {}
        client:AddEvent(P.Message, C.Response.New(C.Request.New('hi', 'there'):ToBytes()))
        client:AddEvent(P.Disconnect, nil)
        request = C.Request.New('unsent', 'x'))");
    // There is no connection, so sending reports false rather than raising. Joining the five event
    // codes with .. checks each of them in one row.
    ExpectAll({
        {"client:SendMessage(request)", "false"},
        {"#request:ToBytes() > 0", "true"},  // left as it was
        {"client:CheckNetwork() == P.CONN_NoTcpClient", "true"},
        {"TesselFramework.SocketClient.Version", "1"},
        {"P.Connect .. P.Exception .. P.Disconnect .. P.Message .. P.ConnectFail", "101102103104105"},
        {"P.CONN_OK + P.CONN_NoNetwork + P.CONN_NotConnected", "30005"},
    });
    // Were the events dropped here, the list checked after Step would be empty.
    RunLua("client:Update()");  // no function yet: the events wait
    RunLua(
        "client:SetOnSocketCallFunc(function(code, r) seen[#seen + 1] = code .. ':' .. (r and r:GetContent() "
        "or "
        "'nil') end)");
    Step();  // the network manager delivers
    // Delivery follows the order of AddEvent, not of the codes: Message is 104 and comes first,
    // Disconnect is 103 and hands nil to the function.
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "104:there,103:nil");
    // The socket client takes Cluster requests only; a Standard one is refused as a wrong argument
    // type before anything is sent.
    EXPECT_NE(ErrorOf("client:SendMessage(S.Request.New('std', ''))").find("bad argument #1"),
              std::string::npos);
}

TEST_F(NetBindingsTest, TheNativeBridgeOffAndroidGivesItsFallbacks) {
    AddNetworkManagers();
    // Both functions append to one list, so its order also shows that each call ran its own
    // function. An action the bridge does not handle itself reaches the script as the unchanged
    // JSON text.
    RunLua(R"(
        native = TesselFramework.TesselAppFacade.Instance:GetManager('NativeManager')
        got = {}
        native:SetNativeCallFunc(function(text) got[#got + 1] = text end)
        native:SetAppStateCallFunc(function(name) got[#got + 1] = 'state ' .. name end)
        native:HandleNativeMessage('{"action":"custom","n":1}')
        native:AppStateLocalHandler('resumed'))");
    ExpectAll({
        {"native.NetworkName", "unknow"},
        {"native.DeviceSSID", ""},
        {"native.DeviceInfo", "nil"},
        {"native:GetIPv6('game.example.com', '80')", "game.example.com&&ipv4"},
        {"native:callNativeWithReturn('ask')", ""},
        {"native:GetHostActivity()", "nil"},
        {"table.concat(got, '|')", "{\"action\":\"custom\",\"n\":1}|state resumed"},
    });
    // PublicHostName is static and outlives the test, so its value is saved and put back. The
    // check in between does not leave the test on failure, which keeps the restore certain to run.
    const std::string before = NativeManager::PublicHostName;
    RunLua("TesselFramework.NativeManager.PublicHostName = 'play.example.org'");
    EXPECT_EQ(NativeManager::PublicHostName, "play.example.org");
    NativeManager::PublicHostName = before;
    // Text that does not parse as JSON raises an error in the calling script.
    EXPECT_NE(ErrorOf("native:HandleNativeMessage('not json')"), "");
}

}  // namespace
}  // namespace TesselFramework
