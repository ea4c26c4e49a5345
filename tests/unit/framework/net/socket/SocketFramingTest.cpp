// Frames cut from a real loopback stream, whatever the reads look like.
#include <gtest/gtest.h>

#include "framework/net/Protocal.h"
#include "framework/net/SocketEventQueue.h"
#include "unit/framework/net/socket/SocketFixture.h"

namespace SocketTest {
namespace {

using TesselFramework::Protocal;

// Starts each test on an open connection with the Connect event already checked and removed, so
// index 0 of `delivered` is the first event the test itself causes.
class SocketFramingTest : public SocketFixture {
protected:
    void SetUp() override {
        SocketFixture::SetUp();
        client = NewClient();
        peer = ConnectAndAccept(*client, listener);
        ASSERT_NE(peer, nullptr);
        ASSERT_EQ(Codes(), std::vector<std::int32_t>{Protocal::Connect});
        delivered.clear();
    }

    using Messages = std::vector<std::pair<std::int32_t, std::string>>;

    // The (request id, content) of every Message delivered so far.
    Messages MessagesDelivered() const {
        Messages messages;
        for (const Delivered& d : delivered) {
            // Any other event, such as a Disconnect, fails the test here instead of being silently
            // passed over.
            EXPECT_EQ(d.code, Protocal::Message);
            if (d.response) messages.emplace_back(d.response->GetRequestId(), d.response->GetContent());
        }
        return messages;
    }

    Listener listener;
    std::shared_ptr<TesselFramework::SocketClient> client;
    std::unique_ptr<Peer> peer;
};

TEST_F(SocketFramingTest, TwoFramesInOneReadArriveInOrderInOneFrame) {
    ASSERT_TRUE(peer->Send(Concat({ResponseFrame("login", 1, "first"), ResponseFrame("chat", 2, "second")})));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }));
    EXPECT_EQ(MessagesDelivered(), (Messages{{1, "first"}, {2, "second"}}));
    // Both events come out in the same step: one frame empties the queue rather than taking a
    // single event.
    EXPECT_EQ(delivered[0].frame, delivered[1].frame);
    EXPECT_EQ(delivered[0].response->GetCommand(), "login");
    EXPECT_EQ(delivered[1].response->GetCommand(), "chat");
}

// However the stream is cut, each frame is decoded once and whole, and
// the bytes left over wait at the start of the buffer for the next read.
TEST_F(SocketFramingTest, FramesCutAcrossReads) {
    // This frame is 4 + 37 + 28 = 69 bytes and the next one 4 + 37 + 8 = 49. Cuts are offsets into
    // the bytes sent, so {10, 50} ends the first read inside the command field and the second
    // inside the content, which starts at 41.
    const Bytes one = ResponseFrame("split", 7, "a frame that comes in pieces");
    const Bytes two = ResponseFrame("next", 8, "after it");
    const Bytes both = Concat({one, two});
    std::vector<std::size_t> everyByte;
    // Offsets 1 to 48 split the 49 bytes into reads of one byte each.
    for (std::size_t i = 1; i < two.size(); ++i) everyByte.push_back(i);
    const Messages oneMessage{{7, "a frame that comes in pieces"}};
    const Messages bothMessages{{7, "a frame that comes in pieces"}, {8, "after it"}};
    const struct {
        const char* name;
        const Bytes& bytes;
        std::vector<std::size_t> cuts;
        Messages expected;
    } cases[] = {
        {"one frame over three reads", one, {10, 50}, oneMessage},
        {"a read ending inside the second length field", both, {one.size() + 2}, bothMessages},
        {"a read ending inside the first length field", both, {3, one.size() + 1}, bothMessages},
        {"a read ending right after a length field", both, {one.size() + 4}, bothMessages},
        {"a read ending inside the header", both, {20}, bothMessages},
        {"byte by byte", two, everyByte, {{8, "after it"}}},
    };
    // The cases share one connection, so a byte left over or lost in one of them would also spoil
    // the framing of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        ASSERT_TRUE(peer->SendInReads(c.bytes, c.cuts));
        ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= c.expected.size(); }));
        // The wait above ends as soon as enough messages have come. Letting the client read
        // everything and running one more frame also exposes a message delivered twice.
        ASSERT_TRUE(peer->WaitUntilClientRead());
        Frame();
        EXPECT_EQ(MessagesDelivered(), c.expected);
    }
}

TEST_F(SocketFramingTest, NothingIsDeliveredBeforeTheFrameIsComplete) {
    const Bytes frame = ResponseFrame("slow", 3, "late");
    // The frame has 45 bytes; 44 go out in pieces of 2, 28 and 14, the first ending inside the
    // length field.
    ASSERT_TRUE(peer->SendInReads(Bytes(frame.begin(), frame.end() - 1), {2, 30}));
    // Makes sure that the empty result below is due to the missing byte and not to bytes still on
    // their way.
    ASSERT_TRUE(peer->WaitUntilClientRead());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(peer->Send({frame.back()}));
    ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
    EXPECT_EQ(MessagesDelivered(), (Messages{{3, "late"}}));
}

TEST_F(SocketFramingTest, EventsWaitForTheCallbackAndArriveInOrder) {
    // With no callback set, events stay in the client's queue even though frames run.
    client->SetOnSocketCallFunc({});
    for (std::int32_t id = 1; id <= 3; ++id)
        ASSERT_TRUE(peer->Send(ResponseFrame("push", id, std::to_string(id))));
    peer->Close();
    // Three messages and the Disconnect wait in the queue.
    ASSERT_TRUE(WaitUntil([&] { return client->Events()->Count() == 4; }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(delivered.empty());

    client->SetOnSocketCallFunc(onSocket);
    Frame();
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{Protocal::Message, Protocal::Message, Protocal::Message,
                                                  Protocal::Disconnect}));
    for (std::int32_t id = 1; id <= 3; ++id) EXPECT_EQ(delivered[id - 1].response->GetRequestId(), id);
    // The whole backlog is delivered in the first frame after the callback is back.
    EXPECT_EQ(delivered.front().frame, delivered.back().frame);
    EXPECT_EQ(delivered.back().response, nullptr);
}

// A peer sending faster than the scripts take its messages makes the
// connection stop reading; nothing is lost when reading resumes.
TEST_F(SocketFramingTest, AFullQueuePausesReadingWithoutLosingMessages) {
    using TesselFramework::SocketEventQueue;
    client->SetOnSocketCallFunc({});
    const std::string payload(64 * 1024, 'p');
    // How many payloads fill the queue up to its limit in bytes. Sending twice that many makes
    // sure the limit is reached with plenty still to send.
    const std::size_t mark = SocketEventQueue::kHighWaterBytes / payload.size();
    const int count = static_cast<int>(2 * mark);
    // Ends the thread on every way out of the test, including a failed ASSERT, since destroying a
    // thread that is still joinable terminates the process. It is declared after `payload` and
    // `count`, which the thread uses by reference, so it is destroyed before them.
    struct Sender {
        Peer& peer;
        std::thread thread;
        ~Sender() {
            // Comes before the join because the thread may be blocked in Send while the client
            // isn't reading, and joining first could then wait forever.
            peer.Shutdown();
            thread.join();
        }
    } sender{*peer, std::thread([&] {
                 for (int id = 1; id <= count; ++id)
                     if (!peer->Send(ResponseFrame("bulk", id, payload))) return;
             })};

    ASSERT_TRUE(WaitUntil([&] { return client->Events()->Count() >= mark - 1; }));
    // The client leaves the rest in its socket, and the queue stays at its mark.
    ASSERT_TRUE(WaitUntil([&] { return peer->ClientUnread().value_or(0) > 0; }));
    // The limit is in bytes and a read can end anywhere in a frame, so the count is allowed to lie
    // a little to either side of `mark`.
    EXPECT_LE(client->Events()->Count(), mark + 2);

    client->SetOnSocketCallFunc(onSocket);
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= static_cast<std::size_t>(count); },
                            std::chrono::seconds(30)));
    // Request ids run from 1 in sending order, so comparing each with its index finds a lost,
    // repeated or reordered message.
    for (int id = 1; id <= count; ++id) {
        ASSERT_EQ(delivered[id - 1].response->GetRequestId(), id);
        ASSERT_EQ(delivered[id - 1].response->GetContent().size(), payload.size());
    }
}

TEST_F(SocketFramingTest, CompressedContentInflatesAndCorruptContentYieldsEmpty) {
    Bytes corrupt = Deflate("a compressed payload, long enough to be worth it");
    // XOR with a nonzero value always changes the byte, so the stream is damaged in the middle
    // while its length and the frame around it stay valid.
    corrupt[corrupt.size() / 2] ^= 0x5A;
    ASSERT_TRUE(
        peer->Send(Concat({ResponseFrame("zip", 1, Deflate("你好, world")), ResponseFrame("bad", 2, corrupt),
                           ResponseFrame("plain", 3, "not compressed")})));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 3; }));
    EXPECT_EQ(delivered[0].response->GetUnCompressContent(), "你好, world");
    EXPECT_EQ(delivered[1].response->GetUnCompressContent(), "");
    // Content that was never compressed is treated like damaged content: the result is empty and
    // an error line names the command.
    EXPECT_EQ(delivered[2].response->GetUnCompressContent(), "");
    // Frames are run while waiting, so the check holds even if the log hands its lines over later
    // than the calls above.
    ASSERT_TRUE(FramesUntil([&] { return errors.size() >= 2; }));
    EXPECT_TRUE(HasError("uncompress error, command:bad, content:"));
    EXPECT_TRUE(HasError("uncompress error, command:plain, content:"));
    // The connection is unaffected.
    ASSERT_TRUE(peer->Send(ResponseFrame("after", 4, "ok")));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 4; }));
    EXPECT_EQ(delivered[3].response->GetContent(), "ok");
}

}  // namespace
}  // namespace SocketTest
