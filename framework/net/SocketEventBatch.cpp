/*
 * Stores socket events as a growing array and turns each back into a response when it is
 * delivered. An event either points at message bytes in the batch or has its response in m_given,
 * found by the event's index.
 */
#include "framework/net/SocketEventBatch.h"

#include <algorithm>
#include <span>

namespace TesselFramework {

namespace {
constexpr std::size_t kFirstCapacity = 256;
}  // namespace

// The counters of the source are zeroed along with its array, so a moved-from batch counts no
// events and its next Add allocates again.
SocketEventBatch& SocketEventBatch::operator=(SocketEventBatch&& other) noexcept {
    m_bytes = std::move(other.m_bytes);
    m_events = std::move(other.m_events);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_next = std::exchange(other.m_next, 0);
    m_given = std::move(other.m_given);
    return *this;
}

void SocketEventBatch::Add(std::int32_t code, std::shared_ptr<Network::Cluster::Response> response) {
    // The index is noted before m_size grows, so m_given stays sorted by index, which the binary
    // search in ResponseOf needs.
    if (response) m_given.emplace_back(m_size, std::move(response));
    if (m_size == m_capacity) Grow();
    m_events[m_size++] = {code, 0};
}

void SocketEventBatch::Publish() {
#if defined(__x86_64__)
    // Non-temporal stores are weakly ordered, so releasing a mutex would not by itself guarantee
    // that they are seen first.
    __builtin_ia32_sfence();  // streamed stores get a fence of their own
#endif
}

void SocketEventBatch::Grow() {
    const std::size_t capacity = m_capacity == 0 ? kFirstCapacity : 2 * m_capacity;
    auto events = std::make_unique_for_overwrite<Event[]>(capacity);
    std::copy(m_events.get(), m_events.get() + m_size, events.get());
    m_events = std::move(events);
    m_capacity = capacity;
}

std::optional<Network::MessageView> SocketEventBatch::MessageOf(const Event& event) const {
    if (event.message == 0) return std::nullopt;
    // Steps back to the length field: a first message of 40 bytes lies at 4 with its length at 0,
    // and the next lies at 48 with its length at 44.
    Network::BigEndianReader reader(std::span<const std::uint8_t>(m_bytes).subspan(event.message - 4));
    const std::int32_t length = reader.ReadInt32();
    return Network::Cluster::Response::DecodeView(reader, length);
}

std::shared_ptr<Network::Cluster::Response> SocketEventBatch::ResponseOf(const Event& event) const {
    if (const auto message = MessageOf(event)) return std::make_shared<Network::Cluster::Response>(*message);
    // The index comes from the event's address, so `event` must be a reference into this batch,
    // not a copy.
    const std::size_t index = static_cast<std::size_t>(&event - m_events.get());
    const auto given = std::lower_bound(m_given.begin(), m_given.end(), index,
                                        [](const auto& entry, std::size_t i) { return entry.first < i; });
    return given != m_given.end() && given->first == index ? given->second : nullptr;
}

void SocketEventBatch::Clear() {
    m_bytes.clear();
    m_size = 0;
    m_next = 0;
    m_given.clear();
}

}  // namespace TesselFramework
