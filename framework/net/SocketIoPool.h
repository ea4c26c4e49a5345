#pragma once
// asio picks its handler allocator from the standard library's settings;
// with a standard header first, every file that includes asio picks the same.
#include <cstddef>

#include <asio/io_context.hpp>

namespace TesselFramework {

// The completion threads every socket connection of the process shares.
// Started on first use, stopped and joined at process exit.
class SocketIoPool {
public:
    static constexpr int kThreads = 1;

    static asio::io_context& Context();
};

}  // namespace TesselFramework
