// Small Cluster responses streamed over loopback: the socket client (frames
// cut and checked on the completion thread and queued in batches; then taken
// event by event on the main thread, and the whole way with a response made
// for each and handed to a script function) against a raw reader that only
// cuts the frames from an identical connection, with reads of the same size.
//
// The two threads of the client make its rate depend on where the machine
// puts them; compare medians of interleaved repetitions:
//   socket_bench --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/net/SocketClient.h"
#include "framework/net/SocketTcp.h"
#include "framework/services/TimerManager.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFramesPerBatch = 4096;
constexpr const char* kContent = R"({"hp":100,"x":12,"y":-7})";

void AppendInt32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// kFramesPerBatch frames of one small response each, ids counting up.
Bytes MakeBatch() {
    Bytes batch;
    const std::string content = kContent;
    for (int id = 0; id < kFramesPerBatch; ++id) {
        AppendInt32(batch, static_cast<std::uint32_t>(37 + content.size()));
        batch.push_back(1);
        Bytes field(32, 0);
        std::memcpy(field.data(), "state", 5);
        batch.insert(batch.end(), field.begin(), field.end());
        AppendInt32(batch, static_cast<std::uint32_t>(id));
        batch.insert(batch.end(), content.begin(), content.end());
    }
    return batch;
}

// A loopback server that, once a client connects, writes the same batch of
// frames over and over until it is stopped.
class StreamingServer {
public:
    StreamingServer() : m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~StreamingServer() {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    std::uint16_t Port() const { return m_port; }

private:
    void Serve() {
        const Bytes batch = MakeBatch();
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) return;
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0) return;
        while (!m_stop) {
            if (::send(fd, batch.data(), batch.size(), MSG_NOSIGNAL) <= 0) break;
        }
        ::close(fd);
    }

    int m_listener;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

int ConnectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect on loopback");
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

void BM_RawFrameCutter(benchmark::State& state) {
    StreamingServer server;
    const int fd = ConnectTo(server.Port());
    std::vector<std::uint8_t> buffer;
    std::uint8_t read[TesselFramework::SocketTcp::MAX_READ];
    std::int64_t frames = 0;
    std::int64_t target = 0;
    for (auto _ : state) {
        target += kFramesPerBatch;
        while (frames < target) {
            const ssize_t n = ::recv(fd, read, sizeof read, 0);
            if (n <= 0) {
                state.SkipWithError("the server went away");
                break;
            }
            buffer.insert(buffer.end(), read, read + n);
            std::size_t at = 0;
            while (buffer.size() - at >= 5) {
                const std::uint32_t length =
                    (std::uint32_t(buffer[at]) << 24) | (std::uint32_t(buffer[at + 1]) << 16) |
                    (std::uint32_t(buffer[at + 2]) << 8) | std::uint32_t(buffer[at + 3]);
                if (buffer.size() - at - 4 < length) break;
                benchmark::DoNotOptimize(buffer.data() + at + 4);
                at += 4 + length;
                ++frames;
            }
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    ::close(fd);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_RawFrameCutter)->UseRealTime();

// The engine, the managers a socket client needs and a script function that
// counts what it receives.
struct ClientWorld {
    ClientWorld() {
        TesselFramework::TesselAppFacade::ResetForNewEngine();
        engine =
            std::make_unique<Engine::Engine>(Engine::EngineConfig{}, std::make_unique<Engine::ManualClock>());
        engine->CreateSceneObject("GameManager");
        auto& facade = TesselFramework::TesselAppFacade::Instance();
        facade.AddManager<TesselFramework::TimerManager>(TesselFramework::ManagerName::Timer);
        facade.AddManager<TesselFramework::NetworkManager>(TesselFramework::ManagerName::Network);
        facade.AddManager<TesselFramework::NativeManager>(TesselFramework::ManagerName::Native);
        TesselFramework::Log::Instance().SetLogConsole(false);
        // Only what pushing a response needs; the scripts' bindings are elsewhere.
        TesselLua::Bind<TesselFramework::Network::Cluster::Response>(
            lua, "TesselFramework.Network.Cluster.Response");
        lua.DoString(
            "received = 0 function onSocket(code, response) received = received + 1 end "
            "function count() return received end",
            "bench.lua");
    }
    ~ClientWorld() {
        engine.reset();
        TesselFramework::TesselAppFacade::ResetForNewEngine();
    }

    std::unique_ptr<Engine::Engine> engine;
    TesselLua::ScriptState lua;
};

// Up to the main thread's queue: the main thread takes the events off it.
void BM_SocketClientToQueue(benchmark::State& state) {
    ClientWorld world;
    StreamingServer server;
    auto client = TesselFramework::SocketClient::Create();
    client->Connect("127.0.0.1", server.Port());
    TesselFramework::SocketEventQueue& queue = *client->Events();
    std::deque<TesselFramework::SocketEventBatch> batches;
    std::int64_t taken = 0;
    std::int64_t target = 1;  // the Connect event comes first
    std::int64_t codes = 0;
    for (auto _ : state) {
        target += kFramesPerBatch;
        while (taken < target) {
            if (!queue.TakeAll(batches)) continue;
            for (TesselFramework::SocketEventBatch& batch : batches) {
                for (; batch.Count() > 0; ++taken) {
                    const auto& event = batch.Take();
                    codes += event.code;
                }
            }
            queue.Recycle(batches);
        }
    }
    benchmark::DoNotOptimize(codes);
    state.SetItemsProcessed(taken - 1);
    client->CloseSocket();
}
BENCHMARK(BM_SocketClientToQueue)->UseRealTime();

// The whole way: SocketClient.Update hands every event to a script function.
void BM_SocketClientDelivery(benchmark::State& state) {
    ClientWorld world;
    StreamingServer server;
    auto client = TesselFramework::SocketClient::Create();
    client->SetOnSocketCallFunc(world.lua.GetFunction("onSocket"));
    const TesselLua::ScriptFunction count = world.lua.GetFunction("count");
    client->Connect("127.0.0.1", server.Port());
    // The Connect event comes first.
    while (count.CallResult<std::int64_t>() < 1) client->Update();
    std::int64_t target = 1;
    for (auto _ : state) {
        target += kFramesPerBatch;
        while (count.CallResult<std::int64_t>() < target) client->Update();
    }
    state.SetItemsProcessed(count.CallResult<std::int64_t>() - 1);
    client->CloseSocket();
}
BENCHMARK(BM_SocketClientDelivery)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
