#include "framework/net/SocketEventQueue.h"

#include <algorithm>
#include <iterator>

namespace TesselFramework {

namespace {
// What an event costs beyond its frame bytes: the response object, its
// shared owner and the queue slot.
constexpr std::size_t kEventOverhead = 128;
// Delivered events kept for the read thread to drop, at most.
constexpr std::size_t kSpentLimitBytes = std::size_t{4} << 20;
}  // namespace

std::size_t SocketEventQueue::Weight(const Event& event) {
    return event.response ? event.bytes + kEventOverhead : 0;
}

void SocketEventQueue::Add(Event event) {
    std::lock_guard lock(m_lock);
    m_bytes += Weight(event);
    m_events.push_back(std::move(event));
    m_count = m_events.size();
}

void SocketEventQueue::AddFrom(std::uint64_t source, Event event) {
    std::lock_guard lock(m_lock);
    if (source != m_source) return;
    m_bytes += Weight(event);
    m_events.push_back(std::move(event));
    m_count = m_events.size();
}

bool SocketEventQueue::AddFrom(std::uint64_t source, std::vector<Event>& events, std::deque<Event>& spent) {
    bool room;
    {
        std::lock_guard lock(m_lock);
        if (source == m_source) {
            for (Event& event : events) {
                m_bytes += Weight(event);
                m_events.push_back(std::move(event));
            }
            m_count = m_events.size();
        }
        if (!m_spent.empty()) {
            spent.swap(m_spent);
            m_spentBytes = 0;
        }
        room = m_bytes < kHighWaterBytes;
    }
    events.clear();
    return room;
}

void SocketEventQueue::Attach(std::uint64_t source) {
    std::lock_guard lock(m_lock);
    m_source = source;
}

void SocketEventQueue::Detach(std::uint64_t source) {
    std::lock_guard lock(m_lock);
    if (m_source == source) m_source = 0;
}

bool SocketEventQueue::TakeAll(std::deque<Event>& out) {
    if (m_count == 0) return false;
    std::lock_guard lock(m_lock);
    if (m_events.empty()) return false;
    if (out.empty()) {
        out.swap(m_events);
    } else {
        std::move(m_events.begin(), m_events.end(), std::back_inserter(out));
        m_events.clear();
    }
    m_bytes = 0;
    m_count = 0;
    return true;
}

void SocketEventQueue::PutBack(std::deque<Event>& events) {
    std::lock_guard lock(m_lock);
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        m_bytes += Weight(*it);
        m_events.push_front(std::move(*it));
    }
    m_count = m_events.size();
    events.clear();
}

void SocketEventQueue::Recycle(std::deque<Event>& events) {
    std::size_t bytes = 0;
    for (const Event& event : events) bytes += Weight(event);
    {
        std::lock_guard lock(m_lock);
        if (m_source != 0 && m_spentBytes < kSpentLimitBytes) {
            m_spentBytes += bytes;
            if (m_spent.empty()) {
                m_spent.swap(events);
            } else {
                std::move(events.begin(), events.end(), std::back_inserter(m_spent));
            }
        }
    }
    events.clear();
}

std::size_t SocketEventQueue::Count() const {
    return m_count;
}

bool SocketEventQueue::HasRoom() const {
    std::lock_guard lock(m_lock);
    return m_bytes < kHighWaterBytes;
}

}  // namespace TesselFramework
