/*
 * Runs one TCP connection: it resolves the host, tries the addresses in turn, then exchanges
 * frames made of a 4-byte big-endian length and a message. Handlers run on the pool's thread and
 * hold a shared_ptr to this object while they are pending. m_lock guards the socket, the resolver
 * and the write buffers; the receive buffers have no lock and belong to the one read in progress.
 * Results leave through the event queue, tagged with m_id, after m_lock is released. Dispose ends
 * the connection and waits for running handlers.
 */
#include "framework/net/SocketTcp.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <asio/buffer.hpp>
#include <asio/error.hpp>
#include <cerrno>
#include <iterator>
#include <limits>

#include "engine/core/Errors.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"
#include "framework/net/Protocal.h"
#include "framework/net/SocketClient.h"
#include "framework/net/SocketIoPool.h"
#include "framework/services/TimerManager.h"

namespace TesselFramework {

namespace {

using asio::ip::tcp;

// Starts at 1 because the event queue uses 0 for "no connection attached".
std::atomic<std::uint64_t> g_nextId{1};

constexpr int kSocketTimeoutMs = 5000;
// Tag byte, command field and request id: the shortest Cluster message.
constexpr std::int32_t kHeaderSize = 37;
// A frame is cut only once its length field and at least one more byte are there.
constexpr std::size_t kMinFrameBytes = 5;
// Reads one completion may do before it lets the other connections have the thread.
constexpr int kReadsPerCompletion = 16;

FormatArg NameArg(const std::optional<std::string>& name) {
    return name ? FormatArg(*name) : FormatArg();
}

void SetTimeouts(tcp::socket& socket) {
    // timeval wants seconds and microseconds, so 5000 ms becomes {5, 0}.
    const timeval limit{kSocketTimeoutMs / 1000, (kSocketTimeoutMs % 1000) * 1000};
    for (int option : {SO_SNDTIMEO, SO_RCVTIMEO}) {
        if (::setsockopt(socket.native_handle(), SOL_SOCKET, option, &limit, sizeof limit) != 0)
            throw std::system_error(errno, std::generic_category(), "setsockopt");
    }
}

// Most significant byte first, as OnDecodeMessage reads it: a length of 40 is written as 00 00 00
// 28.
void AppendLength(std::vector<std::uint8_t>& out, std::uint32_t length) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
}

}  // namespace

// Keeps the queue rather than the client, so a completion that outlives the client still has a
// valid place to report to. Attaching this id also shuts out whichever connection was attached
// before.
SocketTcp::SocketTcp(std::optional<std::string> name, SocketClient& socketClient)
    : m_id(g_nextId++), networkName(std::move(name)), m_events(socketClient.Events()) {
    Log::Instance().infoFormat("new tcp socket, networkName:{0}", NameArg(networkName));
    m_events->Attach(m_id);
    m_received.Bytes().reserve(MAX_READ);
}

SocketTcp::~SocketTcp() = default;

// Marks a handler as active for its scope. The check and the count share m_lock with Close, so a
// handler either finds the client gone and does nothing, or is counted and Dispose waits for it.
SocketTcp::Running::Running(SocketTcp& socket) : m_socket(socket) {
    std::lock_guard lock(socket.m_lock);
    m_entered = socket.client != nullptr;
    if (m_entered) ++socket.m_running;
}

SocketTcp::Running::~Running() {
    // The decision is remembered rather than checked again, because the handler may have closed
    // the client itself and its count must still be taken back.
    if (!m_entered) return;
    {
        std::lock_guard lock(m_socket.m_lock);
        --m_socket.m_running;
    }
    m_socket.m_idle.notify_all();
}

// The caller holds m_lock. The socket is fully set up before it replaces `client`, so a step that
// throws leaves the earlier one in place.
void SocketTcp::OpenClient(const tcp& protocol) {
    auto socket = std::make_unique<tcp::socket>(SocketIoPool::Context());
    socket->open(protocol);
    SetTimeouts(*socket);
    socket->set_option(tcp::no_delay(true));
    // Reads of what already arrived must not wait (see ReadAvailable).
    socket->non_blocking(true);
    client = std::move(socket);
}

// Needs an object owned by a shared_ptr and without an open client. A socket that cannot be opened
// throws to the caller; failures after that are logged and become a ConnectFail event.
void SocketTcp::ConnectServer(const std::string& host, std::int32_t port, bool isIPv6) {
    Log& log = Log::Instance();
    log.infoFormat("start connect server host:{0}, port:{1}, isIPv6:{2}", host, port, isIPv6);
    const tcp protocol = isIPv6 ? tcp::v6() : tcp::v4();
    {
        std::lock_guard lock(m_lock);
        if (client) throw Engine::InvalidOperationError("client exists already");
        OpenClient(protocol);
    }
    // Set before the resolve starts: a quick failure on the pool's thread clears the flag, and
    // setting it afterwards would make the time-out report a finished attempt.
    connectingFlag = true;
    m_isConnected = false;
    try {
        auto self = shared_from_this();
        {
            std::lock_guard lock(m_lock);
            m_resolver = std::make_unique<tcp::resolver>(SocketIoPool::Context());
            m_resolver->async_resolve(
                protocol, host, std::to_string(port), tcp::resolver::numeric_service,
                [self](const std::error_code& error, tcp::resolver::results_type endpoints) {
                    self->OnResolve(error, endpoints);
                });
        }
        m_timers = TesselAppFacade::Instance().GetManager<TimerManager>(ManagerName::Timer);
        TimerManager* timers = m_timers.Get();
        if (!timers) throw Engine::NullObjectError("no timer manager is registered as \"TimeManager\"");
        // The timer task holds only a weak reference, so waiting for the time-out does not keep a
        // dropped connection alive.
        std::weak_ptr<SocketTcp> weak = self;
        m_timeoutTask = timers->AddTask(
            [weak] {
                if (auto socket = weak.lock()) socket->OnConnectTimeout();
            },
            static_cast<float>(CONN_TIMEOUT));
    } catch (const std::exception& e) {
        log.error("connect server error", e);
        AddEvent(Protocal::ConnectFail);
        Close();
    }
}

void SocketTcp::OnResolve(const std::error_code& error, const tcp::resolver::results_type& endpoints) {
    const Running running(*this);
    if (!running) return;
    if (error) return OnConnect(error);
    if (endpoints.empty()) return OnConnect(asio::error::host_not_found);
    ConnectNext(endpoints, endpoints.begin());
}

// Tries one address and chains to the following one from the completion. With addresses A, B and C
// where A refuses, the handler calls back with B on a new socket, and only the result of the last
// address tried reaches OnConnect.
void SocketTcp::ConnectNext(tcp::resolver::results_type endpoints,
                            tcp::resolver::results_type::const_iterator next) {
    std::error_code failure;
    {
        std::lock_guard lock(m_lock);
        if (!client) return;  // closed meanwhile
        try {
            // A refused attempt leaves the socket unusable: the next address gets a fresh one.
            if (next != endpoints.begin()) OpenClient(next->endpoint().protocol());
            client->async_connect(
                next->endpoint(), [self = shared_from_this(), endpoints, next](const std::error_code& error) {
                    const Running running(*self);
                    if (!running) return;
                    const auto following = std::next(next);
                    // An aborted attempt means the socket was closed, so the remaining addresses
                    // must not be tried.
                    if (error && error != asio::error::operation_aborted && following != endpoints.end())
                        return self->ConnectNext(endpoints, following);
                    self->OnConnect(error);
                });
        } catch (const std::system_error& e) {
            failure = e.code();
        }
    }
    // Reported only here because OnConnect takes m_lock itself.
    if (failure) OnConnect(failure);
}

// Picks the outcome under the lock and acts on it after releasing it, since Close takes the same
// lock and the queue must not be called while another lock is held.
void SocketTcp::OnConnect(const std::error_code& error) {
    connectingFlag = false;
    if (error == asio::error::operation_aborted) return;  // closed meanwhile
    enum class Outcome { Closed, Failed, NotConnected, Connected } outcome = Outcome::Closed;
    {
        std::lock_guard lock(m_lock);
        std::error_code notConnected;
        if (!client) {
            outcome = Outcome::Closed;
        } else if (error) {
            // A connect without an error is still checked by asking for the peer's address, which
            // fails on a socket that is not connected.
            outcome = Outcome::Failed;
        } else if (client->remote_endpoint(notConnected); notConnected) {
            outcome = Outcome::NotConnected;
        } else {
            outcome = Outcome::Connected;
            // A non-owning pointer into `client`; being set is what allows reads and writes to
            // start.
            socketStream = client.get();
        }
    }
    Log& log = Log::Instance();
    switch (outcome) {
        case Outcome::Closed:
            return;
        case Outcome::Failed:
            log.error("connect error", std::system_error(error));
            return FailConnect();
        case Outcome::NotConnected:
            log.info("connect server failed");
            return FailConnect();
        case Outcome::Connected: {
            log.info("connect server succ");
            // Set before the event is queued, so the flag is already true when a script handles
            // Connect.
            m_isConnected = true;
            // Queued before the first read starts, so that no message can overtake it.
            AddEvent(Protocal::Connect);
            std::lock_guard lock(m_lock);
            BeginRead();
            return;
        }
    }
}

void SocketTcp::FailConnect() {
    Close();
    // After the time-out the scripts know already.
    if (!m_timedOut) AddEvent(Protocal::ConnectFail);
}

// Reports the failure but does not stop the attempt: if the connect still succeeds later,
// OnConnect queues Connect after this ConnectFail. Once an attempt has ended or was closed, the
// flag is false and nothing happens.
void SocketTcp::OnConnectTimeout() {
    if (!connectingFlag) return;
    Log::Instance().error("connect server timeout");
    m_timedOut = true;
    AddEvent(Protocal::ConnectFail);
}

bool SocketTcp::IsOpen() {
    std::lock_guard lock(m_lock);
    return client && socketStream;
}

// The caller holds m_lock, and no other read may be pending, because each read fills the same
// byteBuffer. Does nothing after Close.
void SocketTcp::BeginRead() {
    if (!socketStream) return;
    socketStream->async_read_some(
        asio::buffer(byteBuffer),
        [self = shared_from_this()](const std::error_code& error, std::size_t n) { self->OnRead(error, n); });
}

void SocketTcp::OnRead(const std::error_code& error, std::size_t bytesRead) {
    const Running running(*this);
    if (!running || error == asio::error::operation_aborted || !IsOpen()) return;
    std::error_code result = error;
    std::size_t length = bytesRead;
    try {
        // The first pass handles the bytes of the completed read, so at most 15 further reads
        // follow. An error from ReadAvailable is examined at the top of the next pass.
        for (int reads = 1;; ++reads) {
            if (result && result != asio::error::eof) throw std::system_error(result);
            if (length < 1) {
                // Complete messages are handed over before the end is reported, so scripts receive
                // them ahead of Disconnect.
                DeliverDecoded();
                Close();
                OnDisconnected(Protocal::Disconnect, "bytesRead < 1");
                return;
            }
            OnReceive({byteBuffer.data(), length});
            // Bytes that are already there are read at once, a few reads at
            // most, before waiting for the socket again; their messages go
            // to the queue together.
            if (reads == kReadsPerCompletion || !ReadAvailable(result, length))
                return ContinueReading(DeliverDecoded());
        }
    } catch (const std::exception& e) {
        DeliverDecoded();  // the good frames before the bad one
        Log::Instance().error("read data error, connect", e);
        Close();
        OnDisconnected(Protocal::Exception, e);
    }
}

// Returns false only when there is nothing to handle: the stream is closed or no bytes are
// waiting. End of stream and real errors return true, with `result` telling OnRead which it was.
bool SocketTcp::ReadAvailable(std::error_code& result, std::size_t& length) {
    std::lock_guard lock(m_lock);
    if (!socketStream) return false;
    length = socketStream->read_some(asio::buffer(byteBuffer), result);
    return result != asio::error::would_block;
}

void SocketTcp::OnReceive(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t>& stream = m_received.Bytes();
    // Appending may move the buffer, which is why events record offsets and not pointers.
    stream.insert(stream.end(), bytes.begin(), bytes.end());
    OnDecodeMessage();
}

// Cuts every complete frame from the buffer. With 54 bytes holding a 40-byte message and the start
// of a 50-byte one, the first frame takes 44 bytes and m_cut becomes 44. The second length is
// read, but only 6 bytes follow, so the method returns and reads that length again when more has
// arrived.
void SocketTcp::OnDecodeMessage() {
    Network::BigEndianReader reader(m_received.Bytes());
    reader.ReadBytes(m_cut);  // cut by an earlier read
    while (reader.Remaining() >= kMinFrameBytes) {
        const std::int32_t dataLen = reader.ReadInt32();
        // This also rejects negative lengths, so the conversion to size_t below cannot wrap.
        if (dataLen < kHeaderSize || dataLen > MAX_FRAME) {
            throw Engine::FormatError("frame length " + std::to_string(dataLen) + " is outside " +
                                      std::to_string(kHeaderSize) + ".." + std::to_string(MAX_FRAME));
        }
        if (reader.Remaining() < static_cast<std::size_t>(dataLen)) return;
        OnReceivedMessage(reader, dataLen);
        // Advanced only after a whole frame, so a partial one is always parsed again from its
        // length field.
        m_cut = reader.Position();
    }
}

// The reader stands just past the length field, so the recorded offset is at least 4 and cannot be
// mistaken for 0, which means no message. ReadExactly then skips the message to reach the next
// frame.
void SocketTcp::OnReceivedMessage(Network::BigEndianReader& reader, std::int32_t dataLen) {
    // The length was checked: a message that long always decodes, so its
    // fields are read where it lies once a script receives it.
    m_received.AddMessage(reader.Position());
    reader.ReadExactly(static_cast<std::size_t>(dataLen));
}

bool SocketTcp::DeliverDecoded() {
    // Without messages the bytes wait for the rest of their frame, and the
    // queue has as much room as when reading went on last.
    if (m_received.Count() == 0) return true;
    // Compaction: the partial frame moves to the start of the next buffer;
    // the messages keep theirs.
    std::vector<std::uint8_t>& stream = m_received.Bytes();
    // In a 54-byte buffer cut at 44, the last 10 bytes move to m_next and the first 44 stay with
    // their events. After the swap m_received holds the partial frame and m_next the batch to hand
    // over.
    m_next.Bytes().assign(stream.begin() + static_cast<std::ptrdiff_t>(m_cut), stream.end());
    stream.resize(m_cut);
    std::swap(m_received, m_next);
    m_cut = 0;
    // AddFrom leaves an emptied batch in m_next, ready for the next compaction.
    return m_events->AddFrom(m_id, m_next);
}

// The exchange lets only one of the two threads see true, so a pause is ended by a single new
// read. Room is checked first, so a full queue leaves the flag set.
bool SocketTcp::Unpause() {
    return m_events->HasRoom() && m_readPaused.exchange(false);
}

void SocketTcp::ContinueReading(bool queueHasRoom) {
    if (!queueHasRoom) {
        m_readPaused = true;
        // The main thread may have drained the queue before it could see the flag.
        if (!Unpause()) return;
    }
    std::lock_guard lock(m_lock);
    BeginRead();
}

void SocketTcp::ResumeReading() {
    // The flag is tested first, so a connection that is not paused costs no queue lock on each
    // Update.
    if (!m_readPaused || !Unpause()) return;
    std::lock_guard lock(m_lock);
    BeginRead();
}

bool SocketTcp::SendMessage(Network::Cluster::Request& request) {
    bool sent = false;
    try {
        sent = WriteMessage(request.ToBytes());
    } catch (const std::exception& e) {
        Log::Instance().errorFormat("write message error, requestId:{0}, command:{1}", e,
                                    request.GetRequestId(), request.GetCommand());
    }
    // Cleared last, whether or not it was sent, because the error log above still reads the id and
    // command from it.
    request.Clear();
    return sent;
}

// Queues the whole frame or nothing, and true means queued, not yet sent. The limit counts
// everything unsent: with 100 bytes pending, 600 of 1000 written and a 50-byte message, that is
// 100 + 400 + 54 = 554. Going over it throws, which SendMessage logs and turns into false.
bool SocketTcp::WriteMessage(std::span<const std::uint8_t> message) {
    if (message.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Engine::OverflowError("a message of " + std::to_string(message.size()) +
                                    " bytes cannot be framed");
    enum class Outcome { NotConnected, NoStream, Full, Queued } outcome;
    {
        std::lock_guard lock(m_lock);
        if (!client || !IsConnected()) {
            outcome = Outcome::NotConnected;
        } else if (!socketStream) {
            outcome = Outcome::NoStream;
        } else if (m_pending.size() + (m_writing.size() - m_written) + 4 + message.size() >
                   MAX_PENDING_WRITE) {
            outcome = Outcome::Full;
        } else {
            outcome = Outcome::Queued;
            AppendLength(m_pending, static_cast<std::uint32_t>(message.size()));
            m_pending.insert(m_pending.end(), message.begin(), message.end());
            // A non-empty m_writing means a write is in flight, and its completion will pick up
            // m_pending.
            if (m_writing.empty()) BeginWrite();
        }
    }
    switch (outcome) {
        case Outcome::NotConnected:
            return false;
        case Outcome::NoStream:
            Log::Instance().warn("write data, but socket not connected");
            return false;
        case Outcome::Full:
            throw Engine::IoError("the peer is not reading: " + std::to_string(MAX_PENDING_WRITE) +
                                  " bytes are waiting to be sent");
        case Outcome::Queued:
            break;
    }
    return true;
}

// The caller holds m_lock and no write is in flight. Two buffers are needed because the bytes asio
// is sending must not move, while new frames keep being appended to m_pending. The swap lets both
// keep their memory.
void SocketTcp::BeginWrite() {
    if (m_written == m_writing.size()) {
        m_writing.clear();
        m_written = 0;
        m_writing.swap(m_pending);
    }
    if (m_writing.empty() || !socketStream) return;
    // A write may take only part: after 600 of 1000 bytes the next one starts at 600 with 400
    // left, before any pending frame.
    socketStream->async_write_some(asio::buffer(m_writing.data() + m_written, m_writing.size() - m_written),
                                   [self = shared_from_this()](const std::error_code& error, std::size_t n) {
                                       self->OnWrite(error, n);
                                   });
}

void SocketTcp::OnWrite(const std::error_code& error, std::size_t bytesWritten) {
    const Running running(*this);
    if (!running || error == asio::error::operation_aborted) return;  // closed by us
    if (error) {
        const std::system_error failure(error);
        Log::Instance().error("write data error", failure);
        OnDisconnected(Protocal::Exception, failure);
        return;
    }
    std::lock_guard lock(m_lock);
    m_written += bytesWritten;
    BeginWrite();
}

void SocketTcp::AddEvent(std::int32_t code) {
    m_events->AddFrom(m_id, code);
}

void SocketTcp::OnDisconnected(std::int32_t code, const std::string& text) {
    // The event depends on ClaimEnd, while the log line is written for every call.
    if (ClaimEnd()) AddEvent(code);
    Log::Instance().warnFormat("disconnect server, protocal:{0}, msg:{1}", code, text);
}

void SocketTcp::OnDisconnected(std::int32_t code, const std::exception& error) {
    if (ClaimEnd()) AddEvent(code);
    Log::Instance().warnFormat("disconnect server, protocal:{0}", error, code);
}

std::int32_t SocketTcp::CheckSocketState(const std::optional<std::string>& name) {
    Log& log = Log::Instance();
    log.infoFormat("check socket state, networkName:{0}", NameArg(name));
    std::int32_t result = Protocal::CONN_NotConnected;
    int pollError = 0;
    {
        std::lock_guard lock(m_lock);
        if (!client) return Protocal::CONN_NoTcpClient;
        std::error_code notConnected;
        client->remote_endpoint(notConnected);
        // A network name other than the one given at construction counts as not connected, even
        // when the socket still works. Two missing names compare equal; a missing and a present
        // one do not.
        if (!IsConnected() || notConnected || name != networkName) return Protocal::CONN_NotConnected;

        // The socket never blocks (see OpenClient), so a zero time-out poll only looks.
        pollfd target{client->native_handle(), POLLOUT, 0};
        // With no room to send, poll reports 0 ready sockets and the result stays
        // CONN_NotConnected.
        const int ready = ::poll(&target, 1, 0);
        if (ready < 0) {
            pollError = errno;
            // Would-block means the socket is busy, not broken.
            result = pollError == EWOULDBLOCK || pollError == EAGAIN ? Protocal::CONN_OK
                                                                     : Protocal::CONN_NotConnected;
        } else if (ready > 0 && (target.revents & POLLOUT) && !(target.revents & (POLLERR | POLLHUP))) {
            result = Protocal::CONN_OK;
        }
    }
    if (pollError != 0) log.warnFormat("check socket error, errorCode:{0}", pollError);
    return result;
}

// May be called repeatedly and from handlers. It does not detach from the queue, so callers can
// still report why the connection ended.
void SocketTcp::Close() {
    Log::Instance().info("close connect");
    {
        std::lock_guard lock(m_lock);
        // Cleared before the client it points into is destroyed.
        socketStream = nullptr;
        m_resolver.reset();  // cancels a resolve in progress
        if (client) {
            // Cancels the pending operations; a failing close cannot be
            // retried and leaves nothing open, so its error is not kept.
            std::error_code closeError;
            client->close(closeError);
            client.reset();
        }
    }
    connectingFlag = false;
    m_isConnected = false;
}

// Must not be called from a completion handler of this object: that handler counts as running, so
// the wait would never end.
void SocketTcp::Dispose() {
    Log::Instance().info("destory connect");
    // Detached first, so a handler still at work can no longer queue anything.
    m_events->Detach(m_id);
    Close();
    {
        std::unique_lock lock(m_lock);
        // The wait releases m_lock, which running handlers need in order to finish. Handlers that
        // start later find no client and return.
        m_idle.wait(lock, [this] { return m_running == 0; });
    }
    if (TimerManager* timers = m_timers.Get()) timers->RemoveTask(m_timeoutTask);
    m_timers.Reset();
    // The reassembly buffer goes with the last completion that holds this object.
}

// Dumps the whole byteBuffer, including bytes beyond the last read.
void SocketTcp::PrintBytes() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * byteBuffer.size());
    for (std::uint8_t b : byteBuffer) {
        // High half first: 0x3A gives index 3 and then 10, so "3A".
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    Log::Instance().infoFormat("buff bytes:{0}", hex);
}

}  // namespace TesselFramework
