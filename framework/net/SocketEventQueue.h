#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/net/SocketEventBatch.h"
#include "framework/net/cluster/Response.h"

namespace TesselFramework {

// A socket client's events: filled by completion threads (and the timer),
// drained on the main thread, in batches. Every operation takes the
// queue's one lock, and none is called while another lock is held.
//
// Connections add through AddFrom with their id; only the attached
// connection gets through, so a connection that was disposed cannot report
// anything afterwards, whatever its completion threads were doing.
class SocketEventQueue {
public:
    // Received messages past this many bytes make the connection stop
    // reading until the main thread has taken some: a peer cannot fill
    // memory faster than the scripts take its messages.
    static constexpr std::size_t kHighWaterBytes = std::size_t{16} << 20;

    // Adds whoever asks (scripts).
    void Add(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response);
    // Adds for connection `source` when it is the attached one (dropped otherwise).
    void AddFrom(std::uint64_t source, std::int32_t code);
    // Moves `batch` in the same way, and leaves in it an emptied batch
    // delivered earlier (its buffers are reused) or an empty one. Returns
    // whether the queue still has room.
    bool AddFrom(std::uint64_t source, SocketEventBatch& batch);
    void Attach(std::uint64_t source);
    // Only when `source` is the attached one.
    void Detach(std::uint64_t source);

    // Moves every queued batch, oldest first, to the end of `out`; false when there was none.
    bool TakeAll(std::deque<SocketEventBatch>& out);
    // Puts batches whose events were not all taken back at the front,
    // before anything queued since they were taken.
    void PutBack(std::deque<SocketEventBatch>& batches);
    // Keeps delivered batches for the connection to fill again (a few, of
    // a modest size) and drops the others. `batches` is left empty.
    void Recycle(std::deque<SocketEventBatch>& batches);
    // Events queued.
    std::size_t Count() const;
    bool HasRoom() const;

private:
    // Appends one event; the caller holds the lock.
    void Push(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response);
    // Counts what was added; the caller holds the lock.
    void Added(std::size_t events, std::size_t bytes);

    // Lets the main thread see an empty queue without taking the lock; on
    // a line of its own, so that looking does not slow the lock down.
    alignas(64) std::atomic<std::size_t> m_count{0};
    alignas(64) mutable std::mutex m_lock;
    std::deque<SocketEventBatch> m_batches;
    std::vector<SocketEventBatch> m_spare;  // delivered, emptied, to be filled again
    std::size_t m_bytes = 0;
    std::uint64_t m_source = 0;
};

}  // namespace TesselFramework
