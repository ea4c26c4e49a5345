// Connecting, sending, closing and checking a socket client on loopback.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/core/Errors.h"
#include "engine/device/Application.h"
#include "framework/net/Protocal.h"
#include "framework/net/SocketTcp.h"
#include "framework/net/cluster/Request.h"
#include "unit/framework/net/socket/SocketFixture.h"

namespace SocketTest {
namespace {

using TesselFramework::Protocal;
using TesselFramework::SocketTcp;
using TesselFramework::Network::Cluster::Request;
using CodeList = std::vector<std::int32_t>;

class SocketConnectionTest : public SocketFixture {
protected:
    void SetUp() override {
        SocketFixture::SetUp();
        Frame();  // the timer manager starts ticking
    }

    double GameTime() const { return engine->GetTime().time; }

    // A few more frames with short pauses, for the checks that nothing else
    // arrives (an "exactly one" has no event to wait for).
    void Settle() {
        // The pauses give work outside this thread real time to queue an event that a later frame
        // would deliver.
        for (int i = 0; i < 5; ++i) {
            Frame();
            std::this_thread::sleep_for(milliseconds(2));
        }
    }
};

// The full accept queue leaves the handshake unanswered, so the connect neither succeeds nor fails
// by itself. The time-out reports ConnectFail but does not give up the attempt, which can still
// succeed later and then works normally.
TEST_F(SocketConnectionTest, AConnectThatHangsFailsAtTheTimeOutTickAndConnectsWhenItCompletes) {
    Listener listener(0);
    ASSERT_TRUE(listener.FillAcceptQueue());
    auto client = NewClient();
    client->Connect("127.0.0.1", listener.Port());
    const double start = GameTime();

    // Ticks come every second of game time; a 2-second task fires at the
    // second tick after it was added.
    ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
    // Added 0.3 seconds after a tick, for example, the task sees ticks 0.7 and 1.7 seconds later
    // and fires at the second. The wait is thus between 1 and 2 seconds, with 0.2 to spare for the
    // length of a frame.
    const double failedAfter = GameTime() - start;
    EXPECT_GE(failedAfter, 1.0);
    EXPECT_LE(failedAfter, 2.0 + 0.2);
    EXPECT_EQ(Codes(), CodeList{Protocal::ConnectFail});
    ASSERT_TRUE(FramesUntil([&] { return HasError("connect server timeout"); }));

    // Room in the accept queue: the client's next handshake attempt gets through.
    ASSERT_NE(listener.Accept(), nullptr);
    // The first Accept took the filling connection, this one takes the client's. The kernel
    // repeats an unanswered handshake after growing pauses, hence the longer limit.
    auto peer = listener.Accept(std::chrono::seconds(10));
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }));
    ASSERT_TRUE(peer->Send(ResponseFrame("late", 1, "still works")));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 3; }));
    Settle();
    EXPECT_EQ(Codes(), (CodeList{Protocal::ConnectFail, Protocal::Connect, Protocal::Message}));
}

// The time-out told the scripts already; the attempt failing later is only logged.
TEST_F(SocketConnectionTest, AConnectThatFailsAfterTheTimeOutIsNotReportedTwice) {
    auto listener = std::make_unique<Listener>(0);
    ASSERT_TRUE(listener->FillAcceptQueue());
    auto client = NewClient();
    client->Connect("127.0.0.1", listener->Port());
    ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
    listener.reset();  // the next handshake attempt is refused
    // The refusal shows when the kernel next repeats the handshake, so the wait is long; the log
    // is awaited because no further event is expected.
    ASSERT_TRUE(FramesUntil([&] { return HasError("connect error"); }, std::chrono::seconds(15)));
    Settle();
    EXPECT_EQ(Codes(), CodeList{Protocal::ConnectFail});
}

TEST_F(SocketConnectionTest, ConnectingAgainDropsTheOldConnectionWithoutADisconnect) {
    Listener first, second;
    auto client = NewClient();
    auto old = ConnectAndAccept(*client, first);
    ASSERT_NE(old, nullptr);

    // The first connection is still open here. Its end must not reach the scripts, which could
    // take a Disconnect for the new connection's.
    client->Connect("127.0.0.1", second.Port());
    auto peer = second.Accept();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(old->WaitClientClosed());
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }));
    ASSERT_TRUE(peer->Send(ResponseFrame("fresh", 5, "new connection")));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 3; }));
    Settle();
    EXPECT_EQ(Codes(), (CodeList{Protocal::Connect, Protocal::Connect, Protocal::Message}));
    EXPECT_EQ(delivered.back().response->GetRequestId(), 5);
}

// The peer closing ends the connection with one Disconnect, a reset with
// one Exception; either way the socket is closed afterwards.
TEST_F(SocketConnectionTest, ThePeerEndingTheConnectionGivesExactlyOneEvent) {
    // Close ends the stream in order and the client reads end of data; Reset aborts it, so the
    // client's read fails with an error. That difference picks Disconnect or Exception.
    const struct {
        const char* name;
        void (Peer::*end)();
        std::int32_t expected;
    } cases[] = {
        {"closed", &Peer::Close, Protocal::Disconnect},
        {"reset", &Peer::Reset, Protocal::Exception},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listener listener;
        auto client = NewClient();
        auto peer = ConnectAndAccept(*client, listener);
        ASSERT_NE(peer, nullptr);
        delivered.clear();
        ((*peer).*c.end)();
        ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
        Settle();
        EXPECT_EQ(Codes(), CodeList{c.expected});
        EXPECT_EQ(delivered.back().response, nullptr);
        // Nothing to check, nothing to send on.
        EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_NoTcpClient);
        Request request("after", "");
        EXPECT_FALSE(client->SendMessage(request));
        client->CloseSocket();
    }
}

// The generator's sequence is fixed by the standard, so a seed gives the same bytes on each run;
// the cast keeps the low eight bits of each number.
Bytes Garbage(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Frames that cannot hold a Cluster message end the connection with one
// Exception, after the good frames before them; nothing is read afterwards.
TEST_F(SocketConnectionTest, BadFrameLengthsGiveExactlyOneException) {
    const Bytes good = ResponseFrame("ok", 1, "fine");
    // A message has 37 bytes before its content, so 36 is the largest length that is too short.
    // The other lengths probe zero, negative values, the largest integer and one step past
    // MAX_FRAME. Bytes follow each length, so rejection has to come from the length and not from a
    // stream that ended.
    const struct {
        const char* name;
        Bytes bytes;
        CodeList expected;
    } cases[] = {
        {"length 36", Concat({Int32(36), Bytes(36, 0)}), {Protocal::Exception}},
        {"length 0 with a byte after it", Concat({Int32(0), {9}}), {Protocal::Exception}},
        {"length -1", Concat({Int32(-1), Bytes(40, 1)}), {Protocal::Exception}},
        {"the most negative length",
         Concat({Int32(std::numeric_limits<std::int32_t>::min()), {1}}),
         {Protocal::Exception}},
        {"one byte above the maximum",
         Concat({Int32(SocketTcp::MAX_FRAME + 1), Bytes(64, 2)}),
         {Protocal::Exception}},
        {"the largest length",
         Concat({Int32(std::numeric_limits<std::int32_t>::max()), {3}}),
         {Protocal::Exception}},
        {"a good frame, then length 36",
         Concat({good, Int32(36), Bytes(36, 0)}),
         {Protocal::Message, Protocal::Exception}},
        {"random bytes", Garbage(1, 3000), {Protocal::Exception}},
        {"more random bytes", Garbage(2, 20000), {Protocal::Exception}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listener listener;
        auto client = NewClient();
        auto peer = ConnectAndAccept(*client, listener);
        ASSERT_NE(peer, nullptr);
        delivered.clear();
        errors.clear();

        ASSERT_TRUE(peer->Send(c.bytes));
        ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= c.expected.size(); }));
        EXPECT_TRUE(peer->WaitClientClosed());
        peer->Send(good);  // never read
        Settle();
        EXPECT_EQ(Codes(), c.expected);
        EXPECT_TRUE(HasError("read data error, connect"));
        client->CloseSocket();
    }
}

// A frame may announce up to the maximum and is then read whole.
TEST_F(SocketConnectionTest, AFrameOfTheLargestLengthIsDelivered) {
    Listener listener;
    auto client = NewClient();
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);
    // The length counts the 37 bytes before the content but not its own four, so this content
    // makes a message of exactly MAX_FRAME.
    const Bytes content(SocketTcp::MAX_FRAME - 37, 'x');
    ASSERT_TRUE(peer->Send(ResponseFrame("big", 9, content)));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }, std::chrono::seconds(20)));
    EXPECT_EQ(delivered.back().code, Protocal::Message);
    EXPECT_EQ(delivered.back().response->GetContent().size(), content.size());
}

TEST_F(SocketConnectionTest, SendingBeforeAndWhileConnectingFails) {
    auto client = NewClient();
    Request request("hello", "早上好");
    const std::int32_t id = request.GetRequestId();
    EXPECT_FALSE(client->SendMessage(request));
    // 37 bytes come before the content, and the three characters take three bytes each in UTF-8.
    // The command does not add to the size because its field is fixed.
    EXPECT_EQ(request.ToBytes().size(), 37u + 9u);  // left as it was

    Listener listener(0);
    ASSERT_TRUE(listener.FillAcceptQueue());
    client->Connect("127.0.0.1", listener.Port());
    // Once a connect is under way, a failed send still uses the request up: its body is gone, its
    // id remains.
    EXPECT_FALSE(client->SendMessage(request));
    EXPECT_THROW(request.ToBytes(), Engine::InvalidOperationError);  // cleared
    EXPECT_EQ(request.GetRequestId(), id);
    Settle();
    EXPECT_TRUE(errors.empty());
}

TEST_F(SocketConnectionTest, RequestsLeaveAsFramesInOrderAndAreCleared) {
    Listener listener;
    auto client = NewClient();
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);

    std::vector<Bytes> sent;
    for (int i = 0; i < 200; ++i) {
        Request request("move", "step " + std::to_string(i));
        request.WriteInt(i);
        // Copied before sending, because SendMessage clears the request.
        sent.push_back(request.ToBytes());
        ASSERT_TRUE(client->SendMessage(request));
        EXPECT_THROW(request.Flush(), Engine::InvalidOperationError);
    }
    // ReadFrame takes off the four length bytes, so what remains must equal ToBytes, in the order
    // of sending.
    for (const Bytes& bytes : sent) ASSERT_EQ(peer->ReadFrame(), bytes);

    // A request that was cleared cannot be sent; the failure is logged.
    Request spent("spent", "");
    spent.Clear();
    EXPECT_FALSE(client->SendMessage(spent));
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }));
    EXPECT_TRUE(HasError("write message error, requestId:" + std::to_string(spent.GetRequestId()) +
                         ", command:spent"));
}

// Requests do not pile up without bound behind a peer that stopped reading.
TEST_F(SocketConnectionTest, SendingFailsOnceTooMuchWaitsToBeWritten) {
    Listener listener;
    auto client = NewClient();
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);
    // Each request carries one MiB, and the peer does not read until the loop has ended, so the
    // data piles up on the client's side.
    const std::string block(1 << 20, 'b');
    int sent = 0;
    for (; sent < 64; ++sent) {
        Request request("bulk", block);
        if (!client->SendMessage(request)) break;
    }
    EXPECT_LT(sent, 64);
    // A refusal may not come before about MAX_PENDING_WRITE bytes were taken. More can be taken,
    // since the kernel's buffers hold part of the data.
    EXPECT_GE(static_cast<std::size_t>(sent), SocketTcp::MAX_PENDING_WRITE / block.size());
    ASSERT_TRUE(FramesUntil([&] { return HasError("write message error"); }));
    // The connection itself is fine: what was taken still arrives, in order.
    for (int i = 0; i < sent; ++i) {
        const auto frame = peer->ReadFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->size(), 37 + block.size());
    }
}

TEST_F(SocketConnectionTest, PrintBytesShowsTheReadBufferInHexadecimal) {
    Listener listener;
    auto client = NewClient(false);
    // The socket is made directly, not through client->Connect, so the test can call PrintBytes on
    // it.
    auto socket = std::make_shared<SocketTcp>(std::string("WIFI"), *client);
    socket->ConnectServer("127.0.0.1", listener.Port(), false);
    auto peer = listener.Accept();
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(peer->Send(ResponseFrame("hex", 0x0A0B0C0D, "\xff")));
    // The events are counted in the client's queue, where they stay because no frame delivers
    // them.
    ASSERT_TRUE(WaitUntil([&] { return client->Events()->Count() == 2; }));  // Connect, Message
    socket->Dispose();  // nothing of the connection runs any more

    TesselFramework::Log::Instance().SetLogConsole(true);
    lines.clear();
    socket->PrintBytes();
    TesselFramework::Log::Instance().SetLogConsole(false);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0].text;
    const std::string start = "buff bytes:0000002601686578";
    // PrintBytes writes out the whole buffer, two digits a byte, however little was read.
    ASSERT_EQ(text.size(), std::string("buff bytes:").size() + 2 * SocketTcp::MAX_READ);
    EXPECT_EQ(text.substr(0, start.size()), start);
    // The start covers the length 0x26 (38: 37 bytes plus one of content), the byte 01 and "hex".
    // The command field is 32 bytes, so 29 bytes of padding follow, 58 digits, and then come the
    // request id and the content byte FF.
    EXPECT_EQ(text.substr(start.size() + 58, 10), "0A0B0C0DFF");
}

TEST_F(SocketConnectionTest, CheckNetworkFollowsTheSocketAndTheDevicesNetwork) {
    auto host = AttachHost();
    host->Set(Engine::HostSetting::NetworkName, "WIFI");
    auto client = NewClient();
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_NoTcpClient);

    Listener listener;
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_OK);

    // The device moved to another network: the old socket may look open, but is not usable.
    host->Set(Engine::HostSetting::NetworkName, "4G");
    // The current network name is held against the one the connection was made on, so going back
    // to WIFI makes the same socket usable again.
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_NotConnected);
    host->Set(Engine::HostSetting::NetworkName, "WIFI");
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_OK);

    // An unreachable network outranks the socket's state: the connection is still open, yet the
    // answer is CONN_NoNetwork.
    engine->GetApplication().SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_NoNetwork);
    // Put back, or the last check would report the missing network instead of the missing socket.
    engine->GetApplication().SetInternetReachability(
        Engine::NetworkReachability::ReachableViaCarrierDataNetwork);

    peer->Close();
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }));
    EXPECT_EQ(client->CheckNetwork(), Protocal::CONN_NoTcpClient);
}

TEST_F(SocketConnectionTest, ARefusedConnectFails) {
    std::uint16_t port;
    {
        // Borrows a port the system considers free; closing the listener at the end of the block
        // leaves nobody listening, so the connect is refused.
        Listener closed;
        port = closed.Port();
    }
    auto client = NewClient();
    client->Connect("127.0.0.1", port);
    ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
    Settle();
    EXPECT_EQ(Codes(), CodeList{Protocal::ConnectFail});
    EXPECT_TRUE(HasError("connect error"));
}

}  // namespace
}  // namespace SocketTest
