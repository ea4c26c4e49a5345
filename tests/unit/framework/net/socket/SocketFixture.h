/*
 * Builds framed Cluster messages byte by byte and runs a socket client against a loopback
 * listener, recording what reaches the scripts. An event passes from the client's queue to a Lua
 * function during a frame, and that function calls a static bound to a C++ lambda, which appends
 * to a vector the tests inspect. Nothing is delivered unless frames are stepped, so a test either
 * steps them while it waits or deliberately waits without them and lets the queue fill. Teardown
 * has to undo what setup changed in the process-wide log and player, because both outlive the
 * fixture.
 */
#pragma once
#include <zlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/AndroidHost.h"
#include "engine/host/AndroidPlayer.h"
#include "engine/host/FolderPackage.h"
#include "framework/core/AppConst.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/net/SocketClient.h"
#include "framework/net/cluster/Response.h"
#include "framework/services/MultiThreadManager.h"
#include "framework/services/TimerManager.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"
#include "unit/engine/ScratchDir.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/net/socket/LoopbackServer.h"

namespace SocketTest {

using TesselFramework::Network::Cluster::Response;

inline Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// Most significant byte first, whatever the machine's own order: 258 gives 0, 0, 1, 2. The cast to
// unsigned makes a negative value shift as its two's complement bits, so -1 gives four 0xFF bytes.
inline Bytes Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A Cluster response as a server frames it.
inline Bytes ResponseFrame(std::string_view command, std::int32_t requestId, const Bytes& content,
                           std::uint8_t tag = 1) {
    // The command field is always 32 bytes: a shorter command is filled up with zeros and a longer
    // one is cut. The length in front counts the message but not itself, so "login" with the
    // content "first" is 1 + 32 + 4 + 5 = 42, and the whole frame takes 46 bytes.
    Bytes field = Text(command);
    field.resize(32, 0);
    const Bytes message = Concat({{tag}, field, Int32(requestId), content});
    return Concat({Int32(static_cast<std::int32_t>(message.size())), message});
}

inline Bytes ResponseFrame(std::string_view command, std::int32_t requestId, std::string_view content) {
    return ResponseFrame(command, requestId, Text(content));
}

inline Bytes Deflate(std::string_view text) {
    // `size` goes in as the room available and comes out as the bytes written. compressBound gives
    // the worst case, so the buffer is large enough for any text, and the resize then drops the
    // unused tail.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

// An event as the script callback received it, with the frame it came in.
struct Delivered {
    std::int32_t code;
    std::shared_ptr<Response> response;
    // The fixture's frame counter at delivery; equal values in two events mean that one step
    // delivered both.
    int frame;
};

// Engine, managers and a Lua VM whose socket callback records what it gets.
// Log lines stay off the console here (completion threads log too); ERROR
// lines are collected through the log's error callback instead.
class SocketFixture : public FrameworkFixture {
protected:
    // An empty type that only gives the binder something to hang the static functions on.
    struct Probe {};

    void SetUp() override {
        FrameworkFixture::SetUp();
        // Attached before any manager is added, so that the managers are created with the host
        // already in place.
        if (onAndroid) host = AttachHost();
        auto& facade = TesselFramework::TesselAppFacade::Instance();
        facade.AddManager<TesselFramework::MultiThreadManager>(TesselFramework::ManagerName::MultiThread);
        facade.AddManager<TesselFramework::TimerManager>(TesselFramework::ManagerName::Timer);
        network = facade.AddManager<TesselFramework::NetworkManager>(TesselFramework::ManagerName::Network);
        native = facade.AddManager<TesselFramework::NativeManager>(TesselFramework::ManagerName::Native);
        auto& log = TesselFramework::Log::Instance();
        log.SetLogConsole(false);
        log.SetErrorLogCallFunc([this](const std::string& text) { errors.push_back(text); });

        TesselLua::Bind<Response>(state, "Test.Response");
        TesselLua::Bind<Probe>(state, "Test.Probe")
            .Static("Socket",
                    [this](std::int32_t code, std::shared_ptr<Response> response) {
                        // The event is stored before the hook runs, so the hook already finds it
                        // counted in `delivered`. The reference it gets points into that vector
                        // and holds only until the vector grows or is cleared.
                        delivered.push_back({code, std::move(response), frame});
                        if (whenDelivered) whenDelivered(delivered.back());
                    })
            .Static("Text", [this](std::string text) { texts.push_back(std::move(text)); });
        // The script functions only forward to the bound statics. The "native: " prefix tells the
        // two sources apart, since both write to `texts`.
        state.DoString(R"(
            function onSocket(code, response) Test.Probe.Socket(code, response) end
            function onText(text) Test.Probe.Text(text) end
            function onNative(text) Test.Probe.Text('native: ' .. text) end
        )",
                       "probe.lua");
        onSocket = state.GetFunction("onSocket");
        onText = state.GetFunction("onText");
        onNative = state.GetFunction("onNative");
    }

    void TearDown() override {
        // Runs even when `onAndroid` is false, because a test may have called AttachHost itself.
        // It comes before the base teardown since the player was attached with a reference to the
        // engine.
        Engine::AndroidPlayer::Detach();
        auto& log = TesselFramework::Log::Instance();
        // The callback captures `this`, and the log lives on after the fixture; without this, a
        // later error line would be written into a destroyed vector.
        log.SetErrorLogCallFunc({});
        log.SetLogConsole(TesselFramework::AppConst::LogConsole);
        FrameworkFixture::TearDown();
    }

    std::shared_ptr<TesselFramework::SocketClient> NewClient(bool withCallback = true) {
        auto client = TesselFramework::SocketClient::Create();
        if (withCallback) client->SetOnSocketCallFunc(onSocket);
        return client;
    }

    // Makes the process an Android one, with the substitute host as its activity.
    std::shared_ptr<Engine::AndroidHost> AttachHost() {
        // This local hides the member of the same name. SetUp stores the returned host in the
        // member; a test calling this directly has to do the same if it wants `host` set.
        auto host =
            std::make_shared<Engine::AndroidHost>(std::make_unique<Engine::FolderPackage>(package.Path()));
        Engine::AndroidPlayer::Attach(*engine, host);
        return host;
    }

    void Frame(double dt = 0.1) {
        // Raised before the step, so events delivered during the step carry that step's number,
        // starting at 1.
        ++frame;
        Step(dt);
    }

    // Runs frames until `done`, with short waits between them for the
    // socket threads; false when the deadline passes first.
    template <class Done>
    bool FramesUntil(Done done, milliseconds limit = kWait, double dt = 0.1) {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            Frame(dt);
            // Checked after the frame, so at least one frame runs even if the condition already
            // held, and before the deadline, so a success in the last frame still counts. The
            // limit is real time, while each pass also advances the engine by `dt`.
            if (done()) return true;
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    // Waits without running frames (the queue fills, nothing is delivered).
    template <class Done>
    static bool WaitUntil(Done done, milliseconds limit = kWait) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(milliseconds(1));
        }
        return true;
    }

    std::vector<std::int32_t> Codes() const {
        std::vector<std::int32_t> codes;
        for (const Delivered& d : delivered) codes.push_back(d.code);
        return codes;
    }
    // True if some collected line begins with `start`; callers give only the fixed beginning and
    // leave out the variable rest.
    bool HasError(const std::string& start) const {
        for (const std::string& e : errors)
            if (e.rfind(start, 0) == 0) return true;
        return false;
    }

    // Connects `client` to `listener` and accepts; the Connect event is delivered.
    std::unique_ptr<Peer> ConnectAndAccept(TesselFramework::SocketClient& client, Listener& listener) {
        client.Connect("127.0.0.1", listener.Port());
        auto peer = listener.Accept();
        // No frame runs between Connect and this point, so the Connect event can't have been
        // delivered yet and the wait below sees it as an addition. Any event ends that wait, so a
        // caller that cares about the code checks it itself.
        const std::size_t before = delivered.size();
        if (!peer || !FramesUntil([&] { return delivered.size() > before; })) return nullptr;
        return peer;
    }

    // Set by a derived fixture's constructor: the managers are then made
    // on Android, with `host` as the activity.
    bool onAndroid = false;
    std::shared_ptr<Engine::AndroidHost> host;

    ScratchDir package{"socket-host"};
    // Declared ahead of the script functions, so that it is destroyed after them; they refer to
    // functions living in this state.
    TesselLua::ScriptState state;
    TesselLua::ScriptFunction onSocket;
    TesselLua::ScriptFunction onText;
    TesselLua::ScriptFunction onNative;  // records "native: " + text
    TesselFramework::NetworkManager* network = nullptr;
    TesselFramework::NativeManager* native = nullptr;
    std::vector<Delivered> delivered;
    std::function<void(const Delivered&)> whenDelivered;  // runs inside the script callback
    std::vector<std::string> texts;
    std::vector<std::string> errors;
    int frame = 0;
};

}  // namespace SocketTest
