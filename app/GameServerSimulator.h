#pragma once
// asio picks its handler allocator from the standard library's settings;
// with a standard header first, every file that includes asio picks the same.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

namespace TesselApp {

// `tessel serve` options.
struct ServeOptions {
    std::uint16_t port = 0;          // 0: any free port (printed once listening)
    bool compress = false;           // zlib-compress the content of every response
    std::vector<std::size_t> split;  // write responses in pieces of these sizes, in turn; empty: whole
    bool routed = false;             // requests carry a server type and a server id after the tag
};

// A game server for developers, on 127.0.0.1 only: reads the Cluster
// requests of every client that connects and answers each one at once with
// a response carrying the request's command and id and, as content, the
// request's content. A frame that cannot hold a request closes that client.
class GameServerSimulator {
public:
    using Output = std::function<void(const std::string& line)>;

    // Listens at once; raises std::system_error when the port is taken.
    GameServerSimulator(ServeOptions options, Output out);
    ~GameServerSimulator();
    GameServerSimulator(const GameServerSimulator&) = delete;
    GameServerSimulator& operator=(const GameServerSimulator&) = delete;

    std::uint16_t Port() const { return m_port; }
    // Serves on the calling thread until `stop` is set (any thread may set it).
    void Run(const std::atomic<bool>& stop);

private:
    class Session;

    void Accept();
    void StopWhen(const std::atomic<bool>& stop);

    ServeOptions m_options;
    Output m_out;
    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_poll;  // looks at the stop flag
    std::uint16_t m_port = 0;
};

// Runs `tessel serve` until `interrupt` is set; returns the exit code.
int ServeGameServer(const ServeOptions& options, const std::atomic<bool>& interrupt,
                    const GameServerSimulator::Output& out);

}  // namespace TesselApp
