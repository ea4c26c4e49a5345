#pragma once
#include <array>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Object.h"
#include "framework/net/BigEndianReader.h"
#include "framework/net/SocketEventBatch.h"
#include "framework/net/SocketEventQueue.h"
#include "framework/net/cluster/Request.h"

namespace TesselFramework {

class SocketClient;
class TimerManager;

// One connection attempt to a game server and its socket: connects with a
// time-out, writes requests as length-prefixed frames, cuts the frames it
// receives into Cluster responses and queues every event for its client.
// Never reused: a client makes a new one for every connect.
//
// Made with std::make_shared (completion handlers hold it). Connect, send,
// the network check and Dispose run on the main thread; the completions run
// on the socket pool. The socket handles and the send buffers are shared
// between them under one lock; the reassembly buffer belongs to the read
// chain alone (one read outstanding at a time), so Dispose leaves it to the
// last completion, which frees it with the object.
class SocketTcp : public std::enable_shared_from_this<SocketTcp> {
public:
    static constexpr int CONN_TIMEOUT = 2;  // seconds
    static constexpr std::size_t MAX_READ = 8192;
    // The longest message a frame may announce (8 MiB). A longer one, or
    // one too short for a Cluster header, is a read error: the connection
    // closes with one Exception event instead of waiting for, or buffering,
    // bytes that can never make a message.
    static constexpr std::int32_t MAX_FRAME = 8 << 20;
    // Bytes handed to the socket but not yet written; a request past this
    // fails to send instead of piling up behind a peer that stopped reading.
    static constexpr std::size_t MAX_PENDING_WRITE = std::size_t{8} << 20;

    SocketTcp(std::optional<std::string> networkName, SocketClient& socketClient);
    ~SocketTcp();
    SocketTcp(const SocketTcp&) = delete;
    SocketTcp& operator=(const SocketTcp&) = delete;

    // Starts resolving and connecting, and the time-out task on the timer
    // manager. Raises Engine::InvalidOperationError "client exists already"
    // when called twice, and std::system_error when no socket can be made;
    // later failures become a ConnectFail event.
    void ConnectServer(const std::string& host, std::int32_t port, bool isIPv6);
    // Sends the request's bytes as one frame and clears the request.
    bool SendMessage(Network::Cluster::Request& request);
    // True when the frame was handed to the socket (not that it arrived).
    bool WriteMessage(std::span<const std::uint8_t> message);
    // CONN_OK when the socket is connected, on the same network and writable.
    std::int32_t CheckSocketState(const std::optional<std::string>& networkName);
    // Closes the socket; no event. Any thread.
    void Close();
    // Closes and detaches from the client's queue, and waits for the
    // completions of this connection that are running: once it returns,
    // nothing of the connection runs any more, logs or reports. Main thread.
    void Dispose();
    bool IsConnected() const { return m_isConnected.load(); }
    // Starts reading again if it stopped because the client's queue was
    // full and the queue has room now. Main thread, after draining.
    void ResumeReading();
    // Logs the read buffer as hexadecimal; meaningful once the read chain
    // has stopped.
    void PrintBytes() const;

private:
    // Marks a completion as running while the socket is still there; a
    // completion that finds it closed does nothing at all.
    class Running {
    public:
        explicit Running(SocketTcp& socket);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        explicit operator bool() const { return m_entered; }

    private:
        SocketTcp& m_socket;
        bool m_entered;
    };

    void OpenClient(const asio::ip::tcp& protocol);
    void OnResolve(const std::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints);
    void ConnectNext(asio::ip::tcp::resolver::results_type endpoints,
                     asio::ip::tcp::resolver::results_type::const_iterator next);
    void OnConnect(const std::error_code& error);
    void OnRead(const std::error_code& error, std::size_t bytesRead);
    // Reads what the socket holds already, without waiting; false when it
    // holds nothing (or is closed).
    bool ReadAvailable(std::error_code& result, std::size_t& length);
    void OnWrite(const std::error_code& error, std::size_t bytesWritten);
    // Appends what arrived to the received bytes and cuts the complete
    // frames from them.
    void OnReceive(std::span<const std::uint8_t> bytes);
    // Cuts every complete frame after m_cut from the received bytes into
    // a message, and moves m_cut past them.
    void OnDecodeMessage();
    void OnReceivedMessage(Network::BigEndianReader& reader, std::int32_t dataLen);
    void OnDisconnected(std::int32_t code, const std::string& text);
    void OnDisconnected(std::int32_t code, const std::exception& error);
    void OnConnectTimeout();
    // Closes after a failed attempt; ConnectFail unless the time-out gave it.
    void FailConnect();

    // Starts the next read; the caller holds m_lock.
    void BeginRead();
    // Writes on from m_written, taking the pending frames when the write
    // in flight is done; the caller holds m_lock. One write_some at a time,
    // each started under the lock, so Close never meets a write in progress.
    void BeginWrite();
    // Hands the decoded messages to the client's queue, and keeps the bytes
    // of the partial frame after them; false when the queue is full.
    bool DeliverDecoded();
    // Reads on, or pauses while the queue is full.
    void ContinueReading(bool queueHasRoom);
    // Takes the pause back when the queue has room; true for the one caller
    // that gets to start the next read.
    bool Unpause();
    void AddEvent(std::int32_t code);
    // True for the first end of the connection only: a broken connection
    // reports one Exception or Disconnect, not one per failing operation.
    bool ClaimEnd() { return !m_ended.exchange(true); }
    bool IsOpen();

    const std::uint64_t m_id;
    const std::optional<std::string> networkName;
    std::shared_ptr<SocketEventQueue> m_events;
    std::atomic<bool> connectingFlag{false};
    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_isConnected{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_readPaused{false};
    // Main thread only.
    Engine::Ref<TimerManager> m_timers;
    int m_timeoutTask = 0;

    std::mutex m_lock;  // everything below up to the read chain's fields
    std::unique_ptr<asio::ip::tcp::resolver> m_resolver;
    std::unique_ptr<asio::ip::tcp::socket> client;
    asio::ip::tcp::socket* socketStream = nullptr;  // the client, once connected
    std::vector<std::uint8_t> m_writing;            // the bytes of the write in flight
    std::size_t m_written = 0;                      // how many of them are written
    std::vector<std::uint8_t> m_pending;            // frames queued behind it
    int m_running = 0;                              // completions inside a Running
    std::condition_variable m_idle;                 // m_running went to 0

    // The read chain's own.
    std::array<std::uint8_t, MAX_READ> byteBuffer{};
    // The received bytes (the reassembly buffer) and the messages cut from
    // them, until they go to the queue together.
    SocketEventBatch m_received;
    std::size_t m_cut = 0;    // bytes at the start of m_received's cut into messages
    SocketEventBatch m_next;  // to take over from m_received at the next delivery
};

}  // namespace TesselFramework
