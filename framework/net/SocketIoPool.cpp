#include "framework/net/SocketIoPool.h"

#include <asio/executor_work_guard.hpp>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"

namespace TesselFramework {

namespace {

struct Pool {
    Pool() : work(asio::make_work_guard(context)) {
        for (int i = 0; i < SocketIoPool::kThreads; ++i) threads.emplace_back([this] { Serve(); });
    }
    ~Pool() {
        work.reset();
        context.stop();
        for (std::thread& t : threads) t.join();
    }

    // Completion handlers catch their own errors; one that still escapes is
    // reported and the thread goes on serving the other connections.
    void Serve() {
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                Engine::Console::Instance().Error(std::string("socket completion failed: ") + e.what());
            }
        }
    }

    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::vector<std::thread> threads;
};

}  // namespace

asio::io_context& SocketIoPool::Context() {
    static Pool pool;
    return pool.context;
}

}  // namespace TesselFramework
