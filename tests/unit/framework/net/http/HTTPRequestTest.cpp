/*
 * Drives HTTPRequest against local servers and checks the status, error and body of the response
 * that comes back. Most tests go through NewRequest and Complete of the fixture, which start the
 * request and step frames until its callback has filled `received`. Two tests build the request
 * themselves, one to watch the callback and one to leave it out. A transfer that fails still
 * delivers a response, with status -1 and the kind of failure as its error, while a URL of the
 * wrong form throws from Start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/HTTPRequest.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

using nlohmann::json;

class HTTPRequestTest : public HttpFixture {
protected:
    // What the receiver reports for the request that `request` made.
    json ReceiverReport(HTTPRequest& request) {
        const auto response = Complete(request);
        EXPECT_EQ(response->StatusCode(), 200) << ErrorOf(response);
        return json::parse(Text(response));
    }
};

// An absent `error` or `body` means the response must hold no value there, which differs from
// holding an empty string. The HEAD row shows the oddest use: its error is the content length and
// its body is absent.
struct Outcome {
    const char* name;
    std::string url;
    const char* method;
    int timeout;
    int status;
    std::optional<std::string> error;
    std::optional<std::string> body;
};

TEST_F(HTTPRequestTest, EveryOutcomeOfRunIsReportedAsTheTableSays) {
    NginxPeer& nginx = Nginx();
    nginx.Serve("page.txt", "hello world");
    // The 1234 bytes are what the HEAD row expects to read back as the error text "1234".
    nginx.Serve("sized.bin", std::string(1234, 'x'));
    // Accepts the connection and holds it without answering, so the 300 ms timeout of its row is
    // what ends that request.
    RawHttpPeer silent([](RawHttpPeer::Connection& c) { c.WaitForRelease(); });
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackPort::Free()) + "/";
    const std::vector<Outcome> table = {
        {"200 with a body", nginx.Url("/page.txt"), "GET", 10000, 200, std::nullopt, "hello world"},
        {"200 to HEAD gives the length", nginx.Url("/sized.bin"), "HEAD", 10000, 200, "1234", std::nullopt},
        {"204 is another status", nginx.Url("/nocontent"), "GET", 10000, 204, "", std::nullopt},
        {"206 is another status", nginx.Url("/partial"), "GET", 10000, 206, "", std::nullopt},
        {"404 is a protocol error", nginx.Url("/missing.txt"), "GET", 10000, 404, "ProtocolError",
         std::nullopt},
        {"500 is a protocol error", nginx.Url("/fail"), "GET", 10000, 500, "ProtocolError", std::nullopt},
        {"a name that does not resolve", "http://nothing.invalid/x", "GET", 10000, -1,
         "NameResolutionFailure", std::nullopt},
        {"nobody listening", closed, "GET", 10000, -1, "ConnectFailure", std::nullopt},
        {"a server that never answers", silent.Url("/"), "GET", 300, -1, "Timeout", std::nullopt},
        {"https with a trusted certificate", nginx.HttpsUrl("/hello"), "GET", 10000, 200, std::nullopt,
         "hello"},
        {"https with a certificate for another host",
         "https://127.0.0.1:" + std::to_string(nginx.WrongHostPort()) + "/hello", "GET", 10000, -1,
         "TrustFailure", std::nullopt},
    };
    for (const Outcome& row : table) {
        SCOPED_TRACE(row.name);
        // NewRequest clears `received` first, so a row cannot pass on the response of the row
        // before it.
        auto request = NewRequest(row.url, row.method, row.timeout);
        const auto response = Complete(*request);
        // Stops the test here, because the lines below dereference the response.
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->StatusCode(), row.status);
        // Both sides are optionals, so the 204 and 206 rows pass with a present empty string and
        // would fail with no value.
        EXPECT_EQ(response->Error(), row.error);
        EXPECT_EQ(response->GetResponseText(), row.body);
    }
}

TEST_F(HTTPRequestTest, TheServerSeesTheMethodUpperCasedTheFormBodyAndTheContentType) {
    auto get = NewRequest(Receiver().Url("/echo"), "get");
    EXPECT_EQ(ReceiverReport(*get)["method"], "GET");

    auto post = NewRequest(Receiver().Url("/form"), "post");
    post->AddPostData("name", "a b");
    post->AddPostData("x", "1");
    post->SetContentType("application/x-www-form-urlencoded");
    const json form = ReceiverReport(*post);
    EXPECT_EQ(form["method"], "POST");
    // Values are escaped byte by byte, letters and digits too: 'a' is 0x61, the space 0x20 and '1'
    // is 0x31. The keys go out as given.
    EXPECT_EQ(form["body"], "name=%61%20%62&x=%31");
    EXPECT_EQ(form["headers"]["content-type"], "application/x-www-form-urlencoded");

    auto mixed = NewRequest(Receiver().Url("/form"), "POST");
    // SetPostData appends unescaped text instead of replacing what is there, and each piece after
    // the first is joined with '&'. The three calls give "raw=a b", then "&k=%c3%a9", then
    // "&tail".
    mixed->SetPostData("raw=a b");
    mixed->AddPostData("k", "\xC3\xA9");
    mixed->SetPostData("tail");
    const json joined = ReceiverReport(*mixed);
    EXPECT_EQ(joined["body"], "raw=a b&k=%c3%a9&tail");
    // An Expect header would ask the server for an interim answer before the body is sent.
    EXPECT_FALSE(joined["headers"].contains("expect"));
}

TEST_F(HTTPRequestTest, UrlEncodeEscapesEveryByte) {
    // Even characters that URLs allow unescaped, such as '~' and '-', become escapes, with
    // lower-case hex digits. The last row passes its length because the zero byte would otherwise
    // end the string.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", ""},
        {"a b", "%61%20%62"},
        {"~-_.", "%7e%2d%5f%2e"},
        {"\xC3\xA9", "%c3%a9"},
        {std::string("\0\xff", 2), "%00%ff"},
    };
    for (const auto& [value, encoded] : table) EXPECT_EQ(HTTPRequest::UrlEncode(value), encoded) << value;
}

TEST_F(HTTPRequestTest, AProxyCarriesHttpRequestsAndIsIgnoredForHttps) {
    const std::string path = Nginx().Serve("via.txt", "through the proxy");
    auto proxied = NewRequest(Nginx().Url(path), "GET");
    proxied->SetProxy("127.0.0.1", Proxy().Port());
    EXPECT_EQ(Text(Complete(*proxied)), "through the proxy");
    // A client talking to a proxy puts the whole URL in the request line, so this log entry shows
    // that the request really went that way.
    EXPECT_TRUE(Proxy().Passed("GET " + Nginx().Url(path) + " HTTP/1.1")) << Proxy().Log();

    // A proxy that would fail every request it carried.
    const int dead = LoopbackPort::Free();
    // Both spellings are tried because the scheme has to be recognised whatever its case when the
    // proxy is skipped.
    for (const std::string scheme : {"https", "HTTPS"}) {
        auto secure =
            NewRequest(scheme + "://127.0.0.1:" + std::to_string(Nginx().HttpsPort()) + "/hello", "GET");
        secure->SetProxy("127.0.0.1", dead);
        const auto response = Complete(*secure);
        // Through the dead port the request could not connect and would report -1, so a 200 shows
        // that the proxy was left out.
        EXPECT_EQ(response->StatusCode(), 200) << scheme << " " << ErrorOf(response);
        EXPECT_EQ(Text(response), "hello");
    }
}

TEST_F(HTTPRequestTest, TheCompletionRunsOnTheMainThreadDuringAFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    int calls = 0;
    // Built by hand because the callback has to record its thread and count its calls, which the
    // one from NewRequest does not.
    auto request = std::make_shared<HTTPRequest>(Nginx().Url("/hello"), "GET", 10000,
                                                 [&](std::shared_ptr<HTTPResponse>) {
                                                     calledOn = std::this_thread::get_id();
                                                     ++calls;
                                                 });
    request->Start();
    // StepUntil would not do here: it runs frames, and a frame could deliver the completion before
    // the count of zero is checked.
    ASSERT_TRUE(WaitFor([&] { return TaskFinished("HTTPRequest"); }));
    EXPECT_EQ(calls, 0);  // finished, but not delivered before a frame
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
    // Further frames must not deliver the same completion again.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(HTTPRequestTest, WithoutACallbackTheResultIsDropped) {
    auto request = std::make_shared<HTTPRequest>(Nginx().Url("/hello"), "GET", 10000, nullptr);
    request->Start();
    // With no callback `received` stays null, so the end is read from the console line that
    // reports the task's removal.
    EXPECT_TRUE(StepUntil([&] { return TaskFinished("HTTPRequest"); }));
}

TEST_F(HTTPRequestTest, CloseAbortsARunningRequest) {
    RawHttpPeer silent([](RawHttpPeer::Connection& c) { c.WaitForRelease(); });
    // The timeout of 0 must not end the request by itself: the test expects a cancellation, not a
    // timeout.
    auto request = NewRequest(silent.Url("/"), "GET", 0);
    request->Start();
    // Waits until the server has seen the request, so that Close meets a transfer under way and
    // not one still to connect.
    ASSERT_TRUE(WaitFor([&] { return !silent.Requests().empty(); }));
    request->Close();
    // A cancelled request still delivers its response, and needs frames to do so.
    ASSERT_TRUE(StepUntil([&] { return received != nullptr; }));
    EXPECT_EQ(received->StatusCode(), -1);
    EXPECT_EQ(ErrorOf(received), "RequestCanceled");
}

TEST_F(HTTPRequestTest, AUrlThatIsNotHttpOrHttpsRaisesAtStart) {
    for (const std::string url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "not a url", "", "http://"}) {
        auto request = NewRequest(url, "GET");
        // Only Start is inside the check, so the constructor has to accept these URLs without
        // throwing.
        EXPECT_THROW(request->Start(), Engine::ArgumentError) << url;
    }
    // A request refused by Start must not call back later either.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(received, nullptr);
}

TEST_F(HTTPRequestTest, RunWithoutStartReportsAnError) {
    auto request = NewRequest(Nginx().Url("/hello"), "GET");
    // Run is called on the test's own thread, yet the response still arrives through the next
    // frame.
    request->Run();
    Step();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->StatusCode(), HTTPRequest::ERR_EXCEPTION);
    EXPECT_NE(ErrorOf(received).find("Start"), std::string::npos);
}

// One misbehaving server: `handler` plays its side of a connection. `error` is a plain string
// because it is compared with ErrorOf, which turns a missing error into "<null>".
struct BrokenServer {
    const char* name;
    RawHttpPeer::Handler handler;
    int status;
    std::string error;
};

TEST_F(HTTPRequestTest, NothingAServerSendsCrashesTheClientOrKeepsItWaiting) {
    const std::vector<BrokenServer> table = {
        {"headers cut off", [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Le"); }, -1,
         "ServerProtocolViolation"},
        {"a length far beyond the body",
         [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\nabc"); }, -1,
         "ConnectionClosed"},
        {"a negative length", [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc"); }, -1,
         "ServerProtocolViolation"},
        {"a reset in the body",
         [](auto& c) {
             // Sends 10 of the 100 promised bytes and then resets. That is told apart from a
             // connection that merely ends early, which the rows around it expect as
             // ConnectionClosed.
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
             c.Reset();
         },
         -1, "ReceiveFailure"},
        {"no status line", [](auto& c) { c.Send("garbage\r\n\r\n"); }, -1, "ServerProtocolViolation"},
        {"nothing at all", [](auto&) {}, -1, "ConnectionClosed"},
        {"headers that never end",
         [](auto& c) {
             // The status line arrives but the blank line that ends the headers does not, so the
             // request has to run into its 1000 ms limit.
             c.Send("HTTP/1.1 200 OK\r\n");
             c.WaitForRelease();
         },
         -1, "Timeout"},
    };
    for (const BrokenServer& row : table) {
        SCOPED_TRACE(row.name);
        RawHttpPeer peer(row.handler);
        auto request = NewRequest(peer.Url("/"), "GET", 1000);
        const auto response = Complete(*request);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->StatusCode(), row.status);
        EXPECT_EQ(ErrorOf(response), row.error);
    }

    // A body that simply runs to the end of the connection is a body.
    RawHttpPeer closeDelimited(
        [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nto the end"); });
    // With no Content-Length there is no count to fall short of, so the close that is an error in
    // the table above completes this response.
    auto request = NewRequest(closeDelimited.Url("/"), "GET", 1000);
    EXPECT_EQ(Text(Complete(*request)), "to the end");
}

}  // namespace
}  // namespace TesselFramework
