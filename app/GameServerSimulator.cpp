/*
 * Echoes framed requests back to their clients, using asio on the one thread that calls Run, so
 * the sessions need no locks. Accept starts a Session per client and then waits for the next. A
 * session reads bytes, cuts complete frames out of them, answers each and queues the response for
 * writing. Pending handlers hold the shared pointers that keep a session alive, so it ends when it
 * has neither a read nor a write outstanding. A timer looks at the stop flag and ends the loop.
 */
#include "app/GameServerSimulator.h"

#include <zlib.h>

#include <array>
#include <asio/buffer.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <deque>
#include <span>
#include <stdexcept>
#include <system_error>

#include "framework/net/BigEndianReader.h"
#include "framework/net/BigEndianWriter.h"
#include "framework/net/CommandField.h"
#include "framework/net/SocketTcp.h"

namespace TesselApp {

namespace {

using asio::ip::tcp;
using Bytes = std::vector<std::uint8_t>;
using TesselFramework::Network::BigEndianReader;
using TesselFramework::Network::BigEndianWriter;
using TesselFramework::Network::CommandField;

// The length that a frame starts with does not count these four bytes.
constexpr std::size_t kLengthField = 4;
// The longest time, roughly, between setting the stop flag and the loop noticing it.
constexpr auto kStopPoll = std::chrono::milliseconds(50);

Bytes Deflate(std::span<const std::uint8_t> content) {
    // compressBound gives the worst case, so the output always fits; compress2 then sets `size` to
    // the real length. Empty content still gives a short zlib stream, not an empty body.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, content.data(), static_cast<uLong>(content.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress a response");
    out.resize(size);
    return out;
}

std::string Describe(const tcp::endpoint& endpoint) {
    return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

}  // namespace

// One client: requests in, responses out, on the simulator's one thread.
class GameServerSimulator::Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const ServeOptions& options, const Output& out)
        : m_socket(std::move(socket)), m_options(options), m_out(out) {
        std::error_code ignored;  // a peer that is already gone shows up at the first read
        m_peer = Describe(m_socket.remote_endpoint(ignored));
        // Without this the system may hold small writes back and join them, which would undo the
        // pieces that `split` asks for.
        m_socket.set_option(tcp::no_delay(true), ignored);
    }

    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // session.
    void Start() {
        m_out("connected " + m_peer);
        ReadMore();
    }

private:
    // The smallest length a request can have: tag, optional routing, command and a four-byte
    // request id, with empty content.
    std::size_t HeaderSize() const { return 1 + (m_options.routed ? 8 : 0) + CommandField::Size + 4; }

    void ReadMore() {
        m_socket.async_read_some(
            asio::buffer(m_read),
            [self = shared_from_this()](std::error_code error, std::size_t n) { self->OnRead(error, n); });
    }

    // Each path that does not call ReadMore ends the reading side for good.
    void OnRead(const std::error_code& error, std::size_t n) {
        if (error) return Close(error == asio::error::eof ? "closed by the client" : error.message());
        m_received.insert(m_received.end(), m_read.begin(), m_read.begin() + static_cast<std::ptrdiff_t>(n));
        if (AnswerRequests()) ReadMore();
    }

    // Answers every complete request received; false once a frame is bad.
    bool AnswerRequests() {
        // `at` is the start of the next unread frame: a length of 20 at offset 0 puts the next one
        // at 24. One read may bring several frames or part of one; an incomplete frame stays in
        // m_received for the next read.
        std::size_t at = 0;
        while (m_received.size() - at >= kLengthField) {
            BigEndianReader reader(std::span<const std::uint8_t>(m_received).subspan(at));
            const std::int32_t length = reader.ReadInt32();
            // Checked before waiting for the body, so a bad length closes the client at once. It
            // also keeps a negative length from turning into a huge size in the casts below.
            if (length < static_cast<std::int32_t>(HeaderSize()) ||
                length > TesselFramework::SocketTcp::MAX_FRAME) {
                Close("bad frame length " + std::to_string(length));
                return false;
            }
            if (reader.Remaining() < static_cast<std::size_t>(length)) break;
            Answer(reader.ReadExactly(static_cast<std::size_t>(length)));
            at += kLengthField + static_cast<std::size_t>(length);
        }
        // Done once after the loop, because the spans passed to Answer point into this buffer.
        m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    void Answer(std::span<const std::uint8_t> request) {
        BigEndianReader reader(request);
        reader.ReadExactly(1 + (m_options.routed ? 8 : 0));  // tag, routing
        const std::string command(CommandField::Decode(reader.ReadExactly(CommandField::Size)));
        const std::int32_t requestId = reader.ReadInt32();
        const auto content = reader.ReadBytes(reader.Remaining());
        const Bytes body = m_options.compress ? Deflate(content) : Bytes(content.begin(), content.end());

        BigEndianWriter frame;
        // Counts the tag, command, request id and body. Routing is not sent back even when
        // requests carry it, and with compression on the length is that of the compressed body.
        frame.WriteInt32(static_cast<std::int32_t>(1 + CommandField::Size + 4 + body.size()));
        frame.WriteByte(1);
        frame.WriteBytes(CommandField::Encode(command));
        frame.WriteInt32(requestId);
        frame.WriteBytes(body);
        m_out("request " + std::to_string(requestId) + " " + command + " from " + m_peer + ": " +
              std::to_string(content.size()) + " bytes");
        Queue(frame.Bytes());
    }

    // Cuts the frame into the pieces the options ask for and writes them in order.
    void Queue(const Bytes& frame) {
        // m_nextPiece carries on from frame to frame. With sizes 3 and 5 a frame of 10 bytes goes
        // out as 3, 5 and 2, and the next frame starts with a piece of 5.
        std::size_t at = 0;
        while (at < frame.size()) {
            std::size_t size = frame.size() - at;
            if (!m_options.split.empty()) {
                // A size of 0 is raised to 1, or the loop would never advance.
                size = std::min(size, std::max<std::size_t>(1, m_options.split[m_nextPiece]));
                m_nextPiece = (m_nextPiece + 1) % m_options.split.size();
            }
            m_pieces.emplace_back(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                  frame.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
        // When a write is under way, its handler goes on to the new pieces by itself.
        if (!m_writing) WriteNext();
    }

    void WriteNext() {
        // One write is outstanding at a time, which keeps pieces from mixing on the wire. The
        // buffer does not own its bytes, so the front piece stays in the deque until its write is
        // done; adding pieces at the back does not move it.
        m_writing = !m_pieces.empty();
        if (!m_writing) return;
        asio::async_write(m_socket, asio::buffer(m_pieces.front()),
                          [self = shared_from_this()](std::error_code error, std::size_t) {
                              if (error) return self->Close(error.message());
                              self->m_pieces.pop_front();
                              self->WriteNext();
                          });
    }

    void Close(const std::string& why) {
        // Closing cancels the other pending operation, whose handler then arrives here with an
        // error. The test keeps that from logging a second disconnect.
        if (!m_socket.is_open()) return;
        m_out("disconnected " + m_peer + ": " + why);
        std::error_code ignored;  // the connection is dropped either way
        m_socket.close(ignored);
    }

    tcp::socket m_socket;
    // Both references point into the simulator. They are declared there before m_context, so they
    // outlive the handlers, and with them the sessions, that the context destroys.
    const ServeOptions& m_options;
    const Output& m_out;
    std::string m_peer;
    std::array<std::uint8_t, TesselFramework::SocketTcp::MAX_READ> m_read{};
    Bytes m_received;
    std::deque<Bytes> m_pieces;
    std::size_t m_nextPiece = 0;
    bool m_writing = false;
};

GameServerSimulator::GameServerSimulator(ServeOptions options, Output out)
    : m_options(std::move(options)),
      m_out(std::move(out)),
      m_acceptor(m_context, tcp::endpoint(asio::ip::address_v4::loopback(), m_options.port)),
      m_poll(m_context) {
    // Read back from the socket because with port 0 the system picks the number.
    m_port = m_acceptor.local_endpoint().port();
}

GameServerSimulator::~GameServerSimulator() = default;

void GameServerSimulator::Accept() {
    m_acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
        // An error ends accepting, but connected clients are still served. An aborted accept is
        // not reported.
        if (error) {
            if (error != asio::error::operation_aborted) m_out("accept failed: " + error.message());
            return;
        }
        std::make_shared<Session>(std::move(socket), m_options, m_out)->Start();
        Accept();
    });
}

void GameServerSimulator::StopWhen(const std::atomic<bool>& stop) {
    // Each round sets the timer anew. `stop` is captured by reference and has to outlive Run.
    m_poll.expires_after(kStopPoll);
    m_poll.async_wait([this, &stop](std::error_code) {
        if (stop) return m_context.stop();
        StopWhen(stop);
    });
}

void GameServerSimulator::Run(const std::atomic<bool>& stop) {
    m_out("serving the game protocol on " + Describe(m_acceptor.local_endpoint()) +
          (m_options.compress ? ", compressed" : "") + (m_options.split.empty() ? "" : ", in pieces"));
    Accept();
    // The timer is always pending, so run() does not return for lack of work, even after accepting
    // has ended.
    StopWhen(stop);
    m_context.run();
}

int ServeGameServer(const ServeOptions& options, const std::atomic<bool>& interrupt,
                    const GameServerSimulator::Output& out) {
    GameServerSimulator(options, out).Run(interrupt);
    return 0;
}

}  // namespace TesselApp
