// `tessel serve` against the framework's own socket client on loopback.
#include "app/GameServerSimulator.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "framework/net/Protocal.h"
#include "framework/net/cluster/Request.h"
#include "unit/framework/net/socket/SocketFixture.h"

namespace {

using TesselApp::GameServerSimulator;
using TesselApp::ServeOptions;
using TesselFramework::Protocal;
using TesselFramework::Network::Cluster::Request;

// Runs the server on a thread of its own while the test thread plays the client and pumps frames.
// The two threads share the stop flag, which is atomic, and the printed lines, which are guarded
// by m_outputLock.
class GameServerSimulatorTest : public SocketTest::SocketFixture {
protected:
    // Stops the server running, if any, and starts one with `options`.
    void Serve(const ServeOptions& options) {
        StopServer();
        // StopServer has just left the flag set, so it must be cleared before the new thread
        // starts or Run would be told to stop at once.
        m_stop = false;
        server = std::make_unique<GameServerSimulator>(options, [this](const std::string& line) {
            std::lock_guard lock(m_outputLock);
            m_output.push_back(line);
        });
        m_thread = std::thread([this] { server->Run(m_stop); });
    }
    // Run uses the server object until it returns, so the thread is joined before the object is
    // destroyed. The joinable check lets this be called when no server was started, as the first
    // Serve does.
    void StopServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        server.reset();
    }
    void TearDown() override {
        // The server thread has to end before the base fixture is torn down.
        StopServer();
        SocketFixture::TearDown();
    }
    // Tells whether a printed line begins with `start`; rfind from position 0 can match only
    // there. Callers leave off the client's port, which they do not know.
    bool Printed(const std::string& start) {
        std::lock_guard lock(m_outputLock);
        for (const std::string& line : m_output)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<GameServerSimulator> server;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_outputLock;
    std::vector<std::string> m_output;
};

TEST_F(GameServerSimulatorTest, AnswersEveryRequestWithItsIdAndContent) {
    const struct {
        const char* name;
        ServeOptions options;
    } cases[] = {
        {"plain", {}},
        {"compressed", {0, true, {}, false}},
        {"in odd pieces", {0, false, {1, 3, 7}, false}},
        {"compressed, in pieces", {0, true, {5, 2}, false}},
        {"routed requests", {0, false, {}, true}},
    };
    // The contents cover an empty body, JSON, multi-byte UTF-8 and a body of 20000 bytes.
    const std::vector<std::string> contents = {"", R"({"user":"ann"})", "你好，世界",
                                               std::string(20000, 'z')};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.options);
        // The cases share one fixture, so messages from the previous case must go before indexes
        // are counted again.
        delivered.clear();
        auto client = NewClient();
        // The thread may not have entered Run yet, so Port has to be valid as soon as the server
        // is constructed.
        client->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
        ASSERT_EQ(delivered[0].code, Protocal::Connect);

        std::vector<std::int32_t> ids;
        for (const std::string& content : contents) {
            auto request = c.options.routed ? Request(2, 7, "login", content) : Request("login", content);
            ids.push_back(request.GetRequestId());
            ASSERT_TRUE(client->SendMessage(request));
        }
        // The Connect message comes first, so four answers are complete at five messages, and
        // answer i is at index i + 1.
        ASSERT_TRUE(FramesUntil([&] { return delivered.size() > contents.size(); }));
        for (std::size_t i = 0; i < contents.size(); ++i) {
            const auto& response = delivered[i + 1].response;
            ASSERT_NE(response, nullptr);
            EXPECT_EQ(response->GetRequestId(), ids[i]);
            EXPECT_EQ(response->GetCommand(), "login");
            // In a compressed case the text is read through GetUnCompressContent; otherwise
            // GetContent gives it directly.
            EXPECT_EQ(c.options.compress ? response->GetUnCompressContent() : response->GetContent(),
                      contents[i]);
        }
        EXPECT_TRUE(Printed("request " + std::to_string(ids[0]) + " login from 127.0.0.1:"));
        client->CloseSocket();
    }
}

TEST_F(GameServerSimulatorTest, AFrameThatCannotHoldARequestClosesThatClient) {
    Serve({});
    // A plain socket is used because the test needs to send bytes that do not form a request.
    SocketTest::Fd raw(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = SocketTest::Loopback(server->Port());
    ASSERT_EQ(::connect(raw.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const SocketTest::Bytes bad = SocketTest::Int32(5);
    // Four bytes holding the number 5 are all that is sent, and the server must hang up without
    // waiting for more.
    ASSERT_EQ(::send(raw.Get(), bad.data(), bad.size(), 0), 4);
    // Waiting with a deadline first keeps recv from blocking for good if the server does not
    // react. A result of 0 from recv then means an orderly close, while an error would give -1.
    ASSERT_TRUE(SocketTest::WaitReadable(raw.Get(), SocketTest::Clock::now() + SocketTest::kWait));
    std::uint8_t byte;
    EXPECT_EQ(::recv(raw.Get(), &byte, 1, 0), 0);
    // The line is printed on the server thread and may come a little after the close is seen here,
    // so it is waited for.
    ASSERT_TRUE(WaitUntil([&] { return Printed("disconnected 127.0.0.1:"); }));

    // Other clients are served as before.
    auto client = NewClient();
    client->Connect("127.0.0.1", server->Port());
    ASSERT_TRUE(FramesUntil([&] { return !delivered.empty(); }));
    Request request("ping", "pong");
    ASSERT_TRUE(client->SendMessage(request));
    ASSERT_TRUE(FramesUntil([&] { return delivered.size() >= 2; }));
    EXPECT_EQ(delivered[1].response->GetContent(), "pong");
}

}  // namespace
