/*
 * Gives the HTTP tests a common way to start a request, run it to its end and read the result.
 * Worker threads do the transfers and completions arrive in frames, so a test has to keep stepping
 * while it waits; StepUntil does both with a time limit. NewRequest and Complete share `received`,
 * which holds the response of one request at a time.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/ManagerName.h"
#include "framework/net/HTTPRequest.h"
#include "framework/net/HTTPResponse.h"
#include "framework/net/http/HttpSettings.h"
#include "framework/services/MultiThreadManager.h"
#include "tests/unit/engine/ScratchDir.h"
#include "tests/unit/framework/net/peers/NginxPeer.h"
#include "tests/unit/framework/net/peers/RawHttpPeer.h"
#include "tests/unit/framework/net/peers/TestCertificates.h"
#include "tests/unit/framework/net/peers/TinyproxyPeer.h"
#include "tests/unit/framework/net/peers/UploadReceiverPeer.h"
#include "unit/framework/services/ServiceFixture.h"

// A fresh engine with the worker-task manager, the test authority trusted,
// a scratch folder for client files, and the servers started on first use.
class HttpFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The base SetUp has to come first, since the manager is added to its engine.
        AddManager<TesselFramework::MultiThreadManager>(TesselFramework::ManagerName::MultiThread);
        TesselFramework::Http::HttpSettings::SetTrustedCaFile(TestCertificates::Get().CaFile());
    }
    void TearDown() override {
        // These settings are static and would otherwise carry over into the next test.
        TesselFramework::Http::HttpSettings::SetTrustedCaFile("");
        TesselFramework::Http::HttpSettings::SetTlsPort(TesselFramework::Http::HttpSettings::kDefaultTlsPort);
        ServiceFixture::TearDown();
    }

    NginxPeer& Nginx() {
        // Created at the first call and kept, so later calls in the same test reach the same
        // server, and its logs add up.
        if (!m_nginx) m_nginx = std::make_unique<NginxPeer>();
        return *m_nginx;
    }
    TinyproxyPeer& Proxy() {
        if (!m_proxy) m_proxy = std::make_unique<TinyproxyPeer>();
        return *m_proxy;
    }
    UploadReceiverPeer& Receiver() {
        if (!m_receiver) m_receiver = std::make_unique<UploadReceiverPeer>();
        return *m_receiver;
    }

    // Steps frames until `done`, letting worker threads run in between.
    template <class Done>
    bool StepUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is checked before the first step, so one that already holds runs no frame.
        // When the limit passes the wait gives up with false instead of hanging.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return true;
    }

    // A request whose completion stores the response it gets.
    std::shared_ptr<TesselFramework::HTTPRequest> NewRequest(const std::string& url,
                                                             const std::string& method, int timeout = 10000) {
        // Drops the previous response, so a wait cannot be satisfied by an old one. Requests that
        // overlap would write to the same place.
        received.reset();
        return std::make_shared<TesselFramework::HTTPRequest>(
            url, method, timeout, [this](std::shared_ptr<TesselFramework::HTTPResponse> r) { received = r; });
    }
    // Starts `request` and steps frames until its response has come back.
    std::shared_ptr<TesselFramework::HTTPResponse> Complete(TesselFramework::HTTPRequest& request) {
        request.Start();
        // A fatal assertion is not possible in a function that returns a value, so after a timeout
        // the caller gets null.
        EXPECT_TRUE(StepUntil([&] { return received != nullptr; })) << "no response";
        return received;
    }

    // Whether a console line starts with `prefix`.
    bool SawLine(const std::string& prefix) const {
        for (const Line& line : Lines())
            if (line.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // For "HTTPRequest" this looks for a line starting "RemoveTask:TesselFramework.HTTPRequest". A
    // line from an earlier request of the same class matches too.
    bool TaskFinished(const std::string& name) const { return SawLine("RemoveTask:TesselFramework." + name); }

    static std::string Text(const std::shared_ptr<TesselFramework::HTTPResponse>& response) {
        // The marker keeps a missing text apart from an empty one in comparisons and failure
        // messages.
        return response && response->GetResponseText() ? *response->GetResponseText() : std::string("<null>");
    }
    static std::string ErrorOf(const std::shared_ptr<TesselFramework::HTTPResponse>& response) {
        return response && response->Error() ? *response->Error() : std::string("<null>");
    }

    ScratchDir files{"http-files"};
    std::shared_ptr<TesselFramework::HTTPResponse> received;

private:
    // Destroyed with the fixture, after TearDown has run, so the servers are still up while the
    // engine shuts down.
    std::unique_ptr<NginxPeer> m_nginx;
    std::unique_ptr<TinyproxyPeer> m_proxy;
    std::unique_ptr<UploadReceiverPeer> m_receiver;
};
