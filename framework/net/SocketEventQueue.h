#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/net/cluster/Response.h"

namespace TesselFramework {

// A socket client's events: filled by completion threads (and the timer),
// drained on the main thread. Every operation takes the queue's one lock,
// and none is called while another lock is held.
//
// Connections add through AddFrom with their id; only the attached
// connection gets through, so a connection that was disposed cannot report
// anything afterwards, whatever its completion threads were doing.
class SocketEventQueue {
public:
    struct Event {
        std::int32_t code = 0;
        std::shared_ptr<Network::Cluster::Response> response;  // for Message only
        std::size_t bytes = 0;                                 // the frame size it stands for
    };

    // Received messages past this many bytes make the connection stop
    // reading until the main thread has taken some: a peer cannot fill
    // memory faster than the scripts take its messages.
    static constexpr std::size_t kHighWaterBytes = std::size_t{16} << 20;

    // Adds whoever asks (scripts).
    void Add(Event event);
    // Adds for connection `source` when it is the attached one (dropped otherwise).
    void AddFrom(std::uint64_t source, Event event);
    // Moves `events` in, in order, the same way, and leaves `events` empty.
    // Hands the delivered events waiting to be dropped (see Recycle) over
    // to `spent`. Returns whether the queue still has room.
    bool AddFrom(std::uint64_t source, std::vector<Event>& events, std::deque<Event>& spent);
    void Attach(std::uint64_t source);
    // Only when `source` is the attached one.
    void Detach(std::uint64_t source);

    // Moves every queued event, oldest first, to the end of `out`; false when there was none.
    bool TakeAll(std::deque<Event>& out);
    // Puts events back at the front, before anything queued since they were taken.
    void PutBack(std::deque<Event>& events);
    // Hands delivered events over to be dropped by the attached
    // connection's read thread at its next read: memory goes back to the
    // thread that allocates it, which keeps the allocator's per-thread
    // caches warm. Without a connection, or past a few MiB waiting, the
    // caller's thread drops them. `events` is left empty.
    void Recycle(std::deque<Event>& events);
    std::size_t Count() const;
    bool HasRoom() const;

private:
    static std::size_t Weight(const Event& event);

    // Lets the main thread see an empty queue without taking the lock.
    std::atomic<std::size_t> m_count{0};
    mutable std::mutex m_lock;
    std::deque<Event> m_events;
    std::deque<Event> m_spent;  // delivered, dropped by the next AddFrom
    std::size_t m_spentBytes = 0;
    std::size_t m_bytes = 0;
    std::uint64_t m_source = 0;
};

}  // namespace TesselFramework
