/*
 * Small socket and file helpers shared by the local test servers and the tests. A server binds a
 * port chosen by the system, and its starter can poll with WaitFor() until a pid file or an
 * accepted connection shows it is up. The functions keep no state between calls.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

// Helpers for servers that tests start on 127.0.0.1.
namespace LoopbackPort {

inline sockaddr_in Address(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go in network byte order. Port 0 asks the system to choose one at bind.
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nothing listens on right now, picked by the system.
inline int Free() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Address(0);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free loopback port");
    ::close(fd);
    // getsockname() has replaced the 0 with the chosen port. Closing the socket gives up the claim
    // to it, so callers should bind it soon; NginxPeer picks new ports on each attempt.
    return ntohs(address.sin_port);
}

// Makes a real connection and drops it at once, which the server will see as a client that sent
// nothing.
inline bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Address(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Waits for `ready`, giving up after `limit`.
inline bool WaitFor(const std::function<bool()>& ready,
                    std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so it runs at least once even with a limit of
    // zero.
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The pid a server wrote to its pid file; 0 while there is none.
inline int PidIn(const std::filesystem::path& path) {
    std::ifstream in(path);
    int pid = 0;
    in >> pid;
    return pid;
}

}  // namespace LoopbackPort
