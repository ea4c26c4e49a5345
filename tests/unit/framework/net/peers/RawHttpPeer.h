#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/unit/framework/net/peers/LoopbackPort.h"

// A scripted HTTP server on an ephemeral 127.0.0.1 port, for answers no
// real server gives: cut-off headers, false lengths, resets, silence. Each
// connection runs the handler on a thread of its own with the request's
// header text; handlers that wait are freed by Release() or the peer's end.
class RawHttpPeer {
public:
    class Connection {
    public:
        Connection(int fd, RawHttpPeer& peer) : m_fd(fd), m_peer(peer) {}
        const std::string& Request() const { return m_request; }
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<size_t>(n));
            }
            return true;
        }
        // The request's body, as long as its Content-Length says.
        std::string Body() {
            const size_t headEnd = m_request.find("\r\n\r\n");
            if (headEnd == std::string::npos) return {};
            std::string body = m_request.substr(headEnd + 4);
            const size_t at = m_request.find("Content-Length: ");
            const size_t length = at == std::string::npos ? 0 : std::stoul(m_request.substr(at + 16));
            char buffer[65536];
            while (body.size() < length) {
                const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                body.append(buffer, static_cast<size_t>(n));
            }
            return body;
        }
        // Closes with a reset instead of an orderly end.
        void Reset() {
            linger hard{1, 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        // Blocks until the peer is released or ends.
        void WaitForRelease() { m_peer.AwaitRelease(); }

    private:
        friend class RawHttpPeer;
        int m_fd;
        RawHttpPeer& m_peer;
        std::string m_request;
    };
    using Handler = std::function<void(Connection&)>;

    explicit RawHttpPeer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackPort::Address(0);
        socklen_t length = sizeof address;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 64) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the raw peer cannot listen");
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~RawHttpPeer() {
        m_stop = true;
        Release();
        m_acceptor.join();
        for (std::thread& t : m_connections) t.join();
        ::close(m_listen);
    }
    RawHttpPeer(const RawHttpPeer&) = delete;
    RawHttpPeer& operator=(const RawHttpPeer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The header text of every request so far, in arrival order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_lock);
        return m_requests;
    }
    void Release() {
        {
            std::lock_guard lock(m_lock);
            m_released = true;
        }
        m_wake.notify_all();
    }

private:
    void AwaitRelease() {
        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [this] { return m_released; });
    }

    void AcceptLoop() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            m_connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        Connection connection(fd, *this);
        // The request's headers; a body, if any, is left unread.
        char buffer[4096];
        while (connection.m_request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            connection.m_request.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(m_lock);
            m_requests.push_back(connection.m_request);
        }
        if (!m_stop) m_handler(connection);
        ::close(fd);
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;  // acceptor thread only, until joined
    mutable std::mutex m_lock;               // guards m_requests and m_released
    std::condition_variable m_wake;
    std::vector<std::string> m_requests;
    bool m_released = false;
};
