// The network manager's list of socket clients and its per-frame delivery.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/net/Protocal.h"
#include "unit/framework/net/socket/SocketFixture.h"

namespace SocketTest {
namespace {

using TesselFramework::Protocal;
using TesselFramework::SocketClient;

class NetworkManagerTest : public SocketFixture {};

TEST_F(NetworkManagerTest, AClientMadeDuringThePassIsServedInThatPass) {
    auto first = NewClient();
    // AddEvent queues an event without any socket; the manager delivers it at the next Frame.
    first->AddEvent(Protocal::Message, nullptr);
    std::shared_ptr<SocketClient> second;
    whenDelivered = [&](const Delivered&) {
        // The hook runs again for the second client's event and must not make a third.
        if (second) return;
        second = NewClient();
        second->AddEvent(Protocal::Disconnect, nullptr);
    };
    Frame();
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{Protocal::Message, Protocal::Disconnect}));
    EXPECT_EQ(delivered[0].frame, delivered[1].frame);
}

TEST_F(NetworkManagerTest, AClosedClientIsDroppedAndNoLongerServed) {
    Listener listener;
    auto client = NewClient();
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);
    // A weak pointer shows when the manager lets go without keeping the client alive itself.
    const std::weak_ptr<SocketClient> watch = client;

    client->CloseSocket();
    EXPECT_TRUE(peer->WaitClientClosed());
    // Queued after the close, this event has to stay undelivered.
    client->AddEvent(Protocal::Message, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(delivered.size(), 1u);  // the Connect only
    client.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(NetworkManagerTest, ClosingFromTheCallbackDuringDeliveryIsSafe) {
    Listener listener;
    auto client = NewClient();
    auto peer = ConnectAndAccept(*client, listener);
    ASSERT_NE(peer, nullptr);
    const std::weak_ptr<SocketClient> watch = client;
    client.reset();  // only the manager holds it now
    whenDelivered = [&](const Delivered&) {
        // The lock keeps the client alive while it is being closed, since the test has given up
        // its own reference.
        if (auto c = watch.lock()) c->CloseSocket();
    };
    // One send carries both frames, so that they can be queued together before the first callback
    // closes the client.
    ASSERT_TRUE(peer->Send(Concat({ResponseFrame("a", 1, ""), ResponseFrame("b", 2, "")})));
    ASSERT_TRUE(FramesUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(peer->WaitClientClosed());
    // Both were queued before the close and go out in the same pass.
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{Protocal::Connect, Protocal::Message, Protocal::Message}));
}

TEST_F(NetworkManagerTest, AFailingCallbackEndsThePassAndLaterClientsGetTheNextFrame) {
    state.DoString("function failing(code, response) error('callback failed') end", "failing.lua");
    // false leaves out the recording callback, and the Lua function that raises an error takes its
    // place.
    auto failing = NewClient(false);
    failing->SetOnSocketCallFunc(state.GetFunction("failing"));
    auto later = NewClient();
    failing->AddEvent(Protocal::Message, nullptr);
    later->AddEvent(Protocal::Message, nullptr);

    // In frame 1 the error stops the pass before the later client's turn, so nothing is recorded;
    // its event stays queued and arrives in frame 2.
    Frame();
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(FramesUntil([&] { return HasError("uncatch error"); }));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].frame, 2);
}

TEST_F(NetworkManagerTest, DestroyingTheManagerDropsEveryConnectionBeforeItsLastLine) {
    Listener listener;
    auto a = NewClient();
    auto b = NewClient();
    auto peerA = ConnectAndAccept(*a, listener);
    auto peerB = ConnectAndAccept(*b, listener);
    ASSERT_NE(peerA, nullptr);
    ASSERT_NE(peerB, nullptr);
    // Both connections are idle: only this thread logs now.
    TesselFramework::Log::Instance().SetLogConsole(true);
    // Earlier connection lines go, so the comparison below starts with the destruction.
    lines.clear();
    // DestroyImmediate finishes before it returns, so its log lines fall between the two console
    // switches.
    engine->DestroyImmediate(network);
    TesselFramework::Log::Instance().SetLogConsole(false);

    EXPECT_TRUE(peerA->WaitClientClosed());
    EXPECT_TRUE(peerB->WaitClientClosed());
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    // Each client logs its pair before the manager's own last line; the odd spelling is the logged
    // text and must match.
    EXPECT_EQ(texts, (std::vector<std::string>{"destory connect", "close connect", "destory connect",
                                               "close connect", "~NetworkManager was destroy"}));
}

}  // namespace
}  // namespace SocketTest
