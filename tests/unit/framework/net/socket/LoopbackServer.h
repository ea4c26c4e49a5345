#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A game server's side of a loopback connection, in blocking POSIX calls
// with deadlines. Test code only.
namespace SocketTest {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kWait{5000};

// Closes the descriptor it holds.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return m_fd; }
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

inline int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

inline bool WaitReadable(int fd, Clock::time_point deadline) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, RemainingMs(deadline)) == 1;
}

inline sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

inline std::uint16_t LocalPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

inline std::uint16_t PeerPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// Bytes the socket from local port `local` to remote port `remote` has
// received but its owner has not read yet (from /proc/net/tcp); none when
// there is no such socket.
inline std::optional<long> UnreadBytes(std::uint16_t local, std::uint16_t remote) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, localAddress, remoteAddress, state, queues;
        fields >> slot >> localAddress >> remoteAddress >> state >> queues;
        const auto portOf = [](const std::string& address) {
            return static_cast<std::uint16_t>(std::stoul(address.substr(address.find(':') + 1), nullptr, 16));
        };
        if (portOf(localAddress) != local || portOf(remoteAddress) != remote) continue;
        return std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
    }
    return std::nullopt;
}

// One accepted connection.
class Peer {
public:
    explicit Peer(Fd fd) : m_fd(std::move(fd)) {
        const int on = 1;
        ::setsockopt(m_fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    bool Send(const Bytes& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd.Get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Bytes that reached the client's socket but that the client has not read yet.
    std::optional<long> ClientUnread() const {
        return UnreadBytes(PeerPort(m_fd.Get()), LocalPort(m_fd.Get()));
    }

    // Waits until the client has read everything sent so far.
    bool WaitUntilClientRead(milliseconds limit = kWait) const {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            const auto unread = ClientUnread();
            if (unread && *unread == 0) return true;
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    // Sends `bytes` in pieces cut after each offset in `cuts`, each piece
    // read by the client before the next is sent.
    bool SendInReads(const Bytes& bytes, const std::vector<std::size_t>& cuts) {
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            if (!Send(
                    Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(cut))) ||
                !WaitUntilClientRead())
                return false;
            from = cut;
        }
        return Send(Bytes(bytes.begin() + static_cast<long>(from), bytes.end()));
    }

    std::optional<Bytes> ReadExactly(std::size_t count, milliseconds limit = kWait) {
        const auto deadline = Clock::now() + limit;
        Bytes bytes(count);
        std::size_t got = 0;
        while (got < count) {
            if (!WaitReadable(m_fd.Get(), deadline)) return std::nullopt;
            const ssize_t n = ::recv(m_fd.Get(), bytes.data() + got, count - got, 0);
            if (n <= 0) return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    }

    // The message of the next frame the client sends.
    std::optional<Bytes> ReadFrame(milliseconds limit = kWait) {
        const auto length = ReadExactly(4, limit);
        if (!length) return std::nullopt;
        const std::uint32_t size = (std::uint32_t((*length)[0]) << 24) | (std::uint32_t((*length)[1]) << 16) |
                                   (std::uint32_t((*length)[2]) << 8) | std::uint32_t((*length)[3]);
        return ReadExactly(size, limit);
    }

    // True once the client has closed its end (everything it sent before is dropped).
    bool WaitClientClosed(milliseconds limit = kWait) {
        const auto deadline = Clock::now() + limit;
        std::uint8_t sink[4096];
        for (;;) {
            if (!WaitReadable(m_fd.Get(), deadline)) return false;
            const ssize_t n = ::recv(m_fd.Get(), sink, sizeof sink, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
            if (n < 0) return false;
        }
    }

    void Close() { m_fd.Reset(); }
    // Closes with a reset instead of the orderly end.
    void Reset() {
        const linger abort{1, 0};
        ::setsockopt(m_fd.Get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        m_fd.Reset();
    }
    // Ends both directions; wakes a thread blocked sending on this peer.
    void Shutdown() { ::shutdown(m_fd.Get(), SHUT_RDWR); }

private:
    Fd m_fd;
};

// A listening socket on 127.0.0.1 and an ephemeral port.
class Listener {
public:
    explicit Listener(int backlog = 16) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in address = Loopback(0);
        if (::bind(m_fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd.Get(), backlog) != 0)
            std::perror("listener");
    }
    std::uint16_t Port() const { return LocalPort(m_fd.Get()); }

    std::unique_ptr<Peer> Accept(milliseconds limit = kWait) {
        if (!WaitReadable(m_fd.Get(), Clock::now() + limit)) return nullptr;
        Fd fd(::accept(m_fd.Get(), nullptr, nullptr));
        return fd.Get() < 0 ? nullptr : std::make_unique<Peer>(std::move(fd));
    }

    // With a backlog of 0 one connection waiting to be accepted fills the
    // accept queue: further handshakes then go unanswered (the kernel drops
    // their SYNs, the client retries later) until Accept makes room.
    bool FillAcceptQueue(milliseconds limit = kWait) {
        Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        const sockaddr_in address = Loopback(Port());
        ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        pollfd p{fd.Get(), POLLOUT, 0};
        const bool connected = ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
        m_fillers.push_back(std::move(fd));
        return connected;
    }

private:
    Fd m_fd;
    std::vector<Fd> m_fillers;
};

}  // namespace SocketTest
