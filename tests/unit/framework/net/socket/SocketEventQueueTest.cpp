// The queue between a connection's reads and the main thread, without a
// socket: batches of cut messages and single events keep their order, and
// batches come back to be filled again.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/Protocal.h"
#include "framework/net/SocketEventQueue.h"
#include "unit/framework/net/WireBytes.h"

namespace {

using namespace TesselFramework;
using namespace TesselFramework::Network::WireBytes;

constexpr std::uint64_t kConnection = 7;

// Appends one framed Cluster message to the batch's bytes and adds its event.
void AddFrame(SocketEventBatch& batch, std::int32_t id, const std::string& content) {
    const Bytes frame = Concat({Int32(static_cast<std::int32_t>(37 + content.size())),
                                {1},
                                Field("cmd" + std::to_string(id)),
                                Int32(id),
                                Text(content)});
    Bytes& bytes = batch.Bytes();
    const std::size_t at = bytes.size();
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    batch.AddMessage(at + 4);
}

// (code, request id or -1, content) of every event, taking them all.
using Seen = std::vector<std::tuple<std::int32_t, std::int32_t, std::string>>;
Seen TakeEverything(SocketEventQueue& queue, std::size_t stopAfter = SIZE_MAX) {
    Seen seen;
    std::deque<SocketEventBatch> batches;
    queue.TakeAll(batches);
    for (SocketEventBatch& batch : batches) {
        while (batch.Count() > 0 && seen.size() < stopAfter) {
            const auto& event = batch.Take();
            const auto response = batch.ResponseOf(event);
            seen.emplace_back(event.code, response ? response->GetRequestId() : -1,
                              response ? response->GetContent() : "");
        }
    }
    std::erase_if(batches, [](const SocketEventBatch& b) { return b.Count() == 0; });
    queue.PutBack(batches);
    return seen;
}

TEST(SocketEventQueueTest, MessagesAndSingleEventsKeepTheirOrder) {
    SocketEventQueue queue;
    queue.Attach(kConnection);
    queue.AddFrom(kConnection, Protocal::Connect);
    SocketEventBatch batch;
    AddFrame(batch, 1, "one");
    AddFrame(batch, 2, "");
    EXPECT_TRUE(queue.AddFrom(kConnection, batch));
    EXPECT_EQ(batch.Count(), 0u);
    EXPECT_TRUE(batch.Bytes().empty());
    // A script's event with a response of its own, and one without.
    const Bytes scripted = Concat({{1}, Field("given"), Int32(9), Text("mine")});
    Network::BigEndianReader reader(scripted);
    queue.Add(Protocal::Message, std::make_shared<Network::Cluster::Response>(reader, 37 + 4));
    queue.Add(Protocal::Disconnect, nullptr);
    AddFrame(batch, 3, "three");
    queue.AddFrom(kConnection, batch);
    EXPECT_EQ(queue.Count(), 6u);

    const Seen expected{{Protocal::Connect, -1, ""},    {Protocal::Message, 1, "one"},
                        {Protocal::Message, 2, ""},     {Protocal::Message, 9, "mine"},
                        {Protocal::Disconnect, -1, ""}, {Protocal::Message, 3, "three"}};
    // Taken in two goes: what was not taken goes back in front.
    Seen seen = TakeEverything(queue, 2);
    EXPECT_EQ(queue.Count(), 4u);
    AddFrame(batch, 4, "later");
    queue.AddFrom(kConnection, batch);
    const Seen rest = TakeEverything(queue);
    seen.insert(seen.end(), rest.begin(), rest.end());
    Seen all = expected;
    all.emplace_back(Protocal::Message, 4, "later");
    EXPECT_EQ(seen, all);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(SocketEventQueueTest, ADetachedConnectionAddsNothing) {
    SocketEventQueue queue;
    queue.Attach(kConnection);
    queue.Detach(kConnection);
    queue.AddFrom(kConnection, Protocal::Disconnect);
    SocketEventBatch batch;
    AddFrame(batch, 1, "late");
    queue.AddFrom(kConnection, batch);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(batch.Count(), 0u);
}

TEST(SocketEventQueueTest, DeliveredBatchesAreFilledAgain) {
    SocketEventQueue queue;
    queue.Attach(kConnection);
    SocketEventBatch batch;
    for (int id = 0; id < 300; ++id) AddFrame(batch, id, "x");
    const std::size_t capacity = batch.Capacity();
    queue.AddFrom(kConnection, batch);
    std::deque<SocketEventBatch> taken;
    ASSERT_TRUE(queue.TakeAll(taken));
    queue.Recycle(taken);
    EXPECT_TRUE(taken.empty());
    // The next hand-over gives the emptied batch back, buffers and all.
    AddFrame(batch, 1, "y");
    queue.AddFrom(kConnection, batch);
    EXPECT_EQ(batch.Count(), 0u);
    EXPECT_EQ(batch.Capacity(), capacity);
}

}  // namespace
