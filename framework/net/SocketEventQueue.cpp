/*
 * Passes batches of events from the connection to the main thread and sends emptied ones back for
 * reuse. AddFrom accepts a batch only from the attached source, TakeAll moves everything out under
 * one short lock, and PutBack or Recycle returns what the consumer is done with. m_bytes tracks
 * the weight of what is queued and decides whether a connection may go on reading.
 */
#include "framework/net/SocketEventQueue.h"

#include <iterator>
#include <utility>

namespace TesselFramework {

namespace {
// Delivered batches kept for reuse, at most, and the largest one kept: a
// batch that held one long message is dropped rather than kept that big.
constexpr std::size_t kSpareBatches = 8;
constexpr std::size_t kSpareCapacity = std::size_t{256} << 10;
}  // namespace

void SocketEventQueue::Added(std::size_t events, std::size_t bytes) {
    m_bytes += bytes;
    // A relaxed load is enough because every writer of the count holds the lock.
    m_count.store(m_count.load(std::memory_order_relaxed) + events, std::memory_order_release);
}

void SocketEventQueue::Push(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response) {
    // The last batch is the queue's until it is taken; a message-less
    // event does not need a batch of its own.
    if (m_batches.empty()) m_batches.emplace_back();
    // The event may join a batch a connection handed over, which keeps it behind that batch's
    // messages.
    m_batches.back().Add(code, std::move(response));
    Added(1, sizeof(SocketEventBatch::Event));
}

void SocketEventQueue::Add(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response) {
    std::lock_guard lock(m_lock);
    Push(code, std::move(response));
}

void SocketEventQueue::AddFrom(std::uint64_t source, std::int32_t code) {
    std::lock_guard lock(m_lock);
    if (source == m_source) Push(code, nullptr);
}

bool SocketEventQueue::AddFrom(std::uint64_t source, SocketEventBatch& batch) {
    SocketEventBatch::Publish();
    std::lock_guard lock(m_lock);
    if (source == m_source) {
        Added(batch.Count(), batch.Weight());
        // The batch is taken even when it crosses the high-water mark. The limit only shows in the
        // return value, so the queue can exceed it by what was handed over last.
        m_batches.push_back(std::move(batch));
        batch = SocketEventBatch{};
        if (!m_spare.empty()) {
            std::swap(batch, m_spare.back());
            m_spare.pop_back();
        }
    } else {
        // A detached connection's events are dropped here, while the batch keeps its buffers.
        batch.Clear();
    }
    return m_bytes < kHighWaterBytes;
}

void SocketEventQueue::Attach(std::uint64_t source) {
    std::lock_guard lock(m_lock);
    m_source = source;
}

void SocketEventQueue::Detach(std::uint64_t source) {
    std::lock_guard lock(m_lock);
    // A late Detach from an older connection must not cut off the one attached since.
    if (m_source == source) m_source = 0;
}

bool SocketEventQueue::TakeAll(std::deque<SocketEventBatch>& out) {
    // An event being added at this moment may be missed; it stays queued for the next call.
    if (m_count.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(m_lock);
    if (m_batches.empty()) return false;
    if (out.empty()) {
        out.swap(m_batches);
    } else {
        std::move(m_batches.begin(), m_batches.end(), std::back_inserter(out));
        m_batches.clear();
    }
    m_bytes = 0;
    m_count = 0;
    return true;
}

void SocketEventQueue::PutBack(std::deque<SocketEventBatch>& batches) {
    std::lock_guard lock(m_lock);
    // Walking backwards keeps the order: for A, B in front of C, B is pushed first and then A,
    // giving A, B, C.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        Added(it->Count(), it->Weight());
        m_batches.push_front(std::move(*it));
    }
    batches.clear();
}

void SocketEventQueue::Recycle(std::deque<SocketEventBatch>& batches) {
    // Clearing before the lock is taken keeps the release of responses out of the locked section.
    for (SocketEventBatch& batch : batches) batch.Clear();
    {
        std::lock_guard lock(m_lock);
        for (SocketEventBatch& batch : batches) {
            if (m_spare.size() == kSpareBatches) break;
            if (batch.Capacity() <= kSpareCapacity) m_spare.push_back(std::move(batch));
        }
    }
    batches.clear();  // the rest is freed outside the lock
}

std::size_t SocketEventQueue::Count() const {
    return m_count;
}

bool SocketEventQueue::HasRoom() const {
    std::lock_guard lock(m_lock);
    return m_bytes < kHighWaterBytes;
}

}  // namespace TesselFramework
