#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/net/MessageView.h"
#include "framework/net/Protocal.h"
#include "framework/net/cluster/Response.h"

namespace TesselFramework {

// Socket events in the order they happened, together with the received
// bytes the messages among them were cut from. A connection fills one
// batch over the reads of a completion and hands it to its client's queue
// whole: one lock for many messages, and no allocation once batches come
// back to be reused.
//
// What crosses between the threads for every message is one event of two
// words: its code and where the message lies. The message is decoded where
// it lies when a script receives it (its length was checked when it was
// cut, so it always decodes).
class SocketEventBatch {
public:
    struct Event {
        std::int32_t code = 0;
        // Where the message a connection cut lies in Bytes(), after its
        // 4-byte length field (so never 0); 0 when the event has none.
        std::uint32_t message = 0;
    };

    SocketEventBatch() = default;
    SocketEventBatch(SocketEventBatch&& other) noexcept { *this = std::move(other); }
    SocketEventBatch& operator=(SocketEventBatch&& other) noexcept;
    SocketEventBatch(const SocketEventBatch&) = delete;
    SocketEventBatch& operator=(const SocketEventBatch&) = delete;

    // The received bytes: what the connection reads is appended here and
    // the messages are cut from it. Bytes a message was cut from do not
    // change until the batch is cleared.
    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

    void Add(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response = nullptr);
    // A Message event for the message at `offset` in Bytes(). Inline: the
    // socket threads add every received message with it.
    void AddMessage(std::size_t offset) {
        if (m_size == m_capacity) Grow();
        Stream(m_events.get() + m_size, {Protocal::Message, static_cast<std::uint32_t>(offset)});
        ++m_size;
    }
    // Makes the events added on this thread visible to the thread the
    // batch is handed to; before handing it over.
    static void Publish();

    // The events not taken yet.
    std::size_t Count() const { return m_size - m_next; }
    // The oldest event not taken yet, which counts as taken from now on.
    // Only while Count() > 0.
    const Event& Take() { return m_events[m_next++]; }
    // The decoded message an event carries, in Bytes().
    std::optional<Network::MessageView> MessageOf(const Event& event) const;
    // What scripts receive with an event: the response given with it, or
    // one made from its message; null when there is neither.
    std::shared_ptr<Network::Cluster::Response> ResponseOf(const Event& event) const;

    // The memory the batch keeps busy, for the queue's limit.
    std::size_t Weight() const { return m_bytes.size() + Count() * sizeof(Event); }
    std::size_t Capacity() const { return m_bytes.capacity() + m_capacity * sizeof(Event); }
    // Empties the batch and keeps its buffers for the next use.
    void Clear();

private:
    // Writes an event past the cache where the processor can: the main
    // thread reads the events of a batch, and an ordinary store into a
    // reused batch would first take every line back from that thread's
    // cache, one at a time.
    static void Stream(Event* slot, Event event) {
#if defined(__x86_64__)
        long long word;
        std::memcpy(&word, &event, sizeof word);
        __builtin_ia32_movnti64(reinterpret_cast<long long*>(slot), word);
#else
        *slot = event;
#endif
    }
    void Grow();

    std::vector<std::uint8_t> m_bytes;
    std::unique_ptr<Event[]> m_events;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_next = 0;
    // The responses given with events, by event index, in order.
    std::vector<std::pair<std::size_t, std::shared_ptr<Network::Cluster::Response>>> m_given;
};

static_assert(sizeof(SocketEventBatch::Event) == 8, "an event is streamed as one word");

}  // namespace TesselFramework
