#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/HTTPRequest.h"
#include "framework/net/http/HandBuiltExchange.h"
#include "framework/net/http/HttpSettings.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

using Http::HandBuiltExchange;

class RunHttpsProxyTest : public HttpFixture {
protected:
    // Runs the TLS path against nginx's port `tlsPort` for `url`, on this thread.
    std::shared_ptr<HTTPResponse> RunTls(const std::string& url, int tlsPort,
                                         const std::string& method = "GET") {
        // The port is a static setting that outlives the call, so it is set anew for each run
        // before RunHttpsProxy() connects.
        Http::HttpSettings::SetTlsPort(tlsPort);
        auto request = NewRequest(url, method, 5000);
        request->SetProxy("127.0.0.1", 1);  // the proxy's port is not used
        if (method == "POST") request->AddPostData("k", "v");
        request->RunHttpsProxy();
        // RunHttpsProxy() does its work on this thread, but the response is looked at only after a
        // step has let the callback run and fill received.
        Step();
        return received;
    }
};

TEST_F(RunHttpsProxyTest, A200AnswerPutsTheBodyInError) {
    for (const char* method : {"GET", "POST"}) {
        const auto response = RunTls("https://tessel.test/hello", Nginx().HttpsPort(), method);
        ASSERT_NE(response, nullptr) << method;
        EXPECT_EQ(response->StatusCode(), 200) << method;
        EXPECT_EQ(response->Error(), "hello") << method;
        // On this path a 200 body is found in Error() and the response text stays null, so a
        // caller reading only GetResponseText() would miss it.
        EXPECT_EQ(response->GetResponseText(), std::nullopt) << method;
    }
}

TEST_F(RunHttpsProxyTest, AnotherStatusGivesTheFirstWordOfTheReason) {
    const auto response = RunTls("https://tessel.test/missing", Nginx().HttpsPort());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->StatusCode(), 404);
    EXPECT_EQ(response->Error(), "Not");
}

TEST_F(RunHttpsProxyTest, FailuresOnTheWayReportMinusOneWithTheReason) {
    // Certificate issued to other.test, validated against tessel.test.
    auto wrongHost = RunTls("https://tessel.test/hello", Nginx().WrongHostPort());
    ASSERT_NE(wrongHost, nullptr);
    EXPECT_EQ(wrongHost->StatusCode(), -1);
    // Status -1 is common to all the failures in this test, so the message is what tells them
    // apart.
    EXPECT_NE(ErrorOf(wrongHost).find("certificate"), std::string::npos) << ErrorOf(wrongHost);

    // Nobody listening.
    auto refused = RunTls("https://tessel.test/hello", LoopbackPort::Free());
    EXPECT_EQ(refused->StatusCode(), -1);
    EXPECT_NE(ErrorOf(refused).find("Connection refused"), std::string::npos) << ErrorOf(refused);

    // A listener that never takes part in the handshake.
    RawHttpPeer silent([](RawHttpPeer::Connection& c) { c.WaitForRelease(); });
    // The short limit of 300 keeps the test quick, since the silent peer holds the connection open
    // until it is released by its destructor.
    auto request = NewRequest("https://tessel.test/hello", "GET", 300);
    Http::HttpSettings::SetTlsPort(silent.Port());
    request->SetProxy("127.0.0.1", 0);
    request->RunHttpsProxy();
    Step();
    EXPECT_EQ(received->StatusCode(), -1);
    EXPECT_NE(ErrorOf(received).find("Timeout"), std::string::npos) << ErrorOf(received);

    // No proxy host to connect to.
    auto noProxy = NewRequest("https://tessel.test/hello", "GET");
    // SetProxy() is left out on purpose here: the run must end with a reported error and not an
    // exception.
    noProxy->RunHttpsProxy();
    Step();
    EXPECT_EQ(received->StatusCode(), -1);
    EXPECT_NE(ErrorOf(received).find("proxy"), std::string::npos) << ErrorOf(received);
}

TEST(HandBuiltExchangeTest, TheRequestTextIsBuiltLineByLine) {
    // The request line carries the whole URL, not just the path, and a GET drops the body
    // argument.
    EXPECT_EQ(HandBuiltExchange::RequestText("GET", "https://tessel.test/a/b?c=1", "tessel.test", "ignored"),
              "GET https://tessel.test/a/b?c=1 HTTP/1.1\r\nHost: tessel.test\r\n\r\n");
    // Content-Length counts bytes, not characters: "k=%76" is 5 and the two-byte é makes 7.
    EXPECT_EQ(HandBuiltExchange::RequestText("POST", "https://tessel.test/", "tessel.test", "k=%76\xC3\xA9"),
              "POST https://tessel.test/ HTTP/1.1\r\nHost: tessel.test\r\n"
              "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n"
              "Content-Length: 7\r\n\r\nk=%76\xC3\xA9");
    // An empty POST body leaves out both content headers, so no Content-Length of 0 is sent.
    EXPECT_EQ(HandBuiltExchange::RequestText("POST", "https://tessel.test/", "tessel.test", ""),
              "POST https://tessel.test/ HTTP/1.1\r\nHost: tessel.test\r\n\r\n");
}

// Hands out `pieces` one read at a time (a long piece over several reads), then the end.
HandBuiltExchange::Reader Pieces(std::vector<std::string> pieces) {
    // The pieces are stored in reverse so that pop_back() hands them out in their given order. The
    // shared pointer makes copies of the reader continue from the same place.
    auto rest = std::make_shared<std::vector<std::string>>(pieces.rbegin(), pieces.rend());
    return [rest](char* buffer, size_t size) -> size_t {
        // A return of 0 marks the end of the stream, so an empty string among the pieces would
        // look like an early end.
        if (rest->empty()) return 0;
        std::string& piece = rest->back();
        // With a 4-byte buffer, "hello" would come out as "hell" and then "o"; the rest stays at
        // the back for the next read.
        const size_t n = std::min(size, piece.size());
        std::copy(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        piece.erase(0, n);
        if (piece.empty()) rest->pop_back();
        return n;
    };
}

// A null text stands for no answer at all and differs from an empty string.
struct AnswerCase {
    const char* name;
    std::vector<std::string> pieces;
    int status;
    std::optional<std::string> text;
};

TEST(HandBuiltExchangeTest, AnswersAreReadByTheirDeclaredLength) {
    // For a 200 the text is the body, cut to Content-Length: "hello" with length 2 gives "he". A
    // body that ends early is kept, so length 9 with "hel" gives "hel". For another status the
    // text is a word of the reason. Headers that are missing, unfinished or empty give -1 without
    // raising.
    const std::vector<AnswerCase> table = {
        {"200 in one piece", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"}, 200, "hello"},
        {"headers over two pieces",
         {"HTTP/1.1 200 OK\r\nConte", "nt-Length: 5\r\n\r\nhel", "lo"},
         200,
         "hello"},
        {"404 keeps the reason's first word",
         {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
         404,
         "Not"},
        {"bytes past the length are dropped",
         {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello"},
         200,
         "he"},
        {"a stream ending early keeps what came",
         {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhel"},
         200,
         "hel"},
        {"reading stops at the length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", "abc", "never read"},
         200,
         "abc"},
        {"nothing at all", {}, -1, std::nullopt},
        {"headers that never end", {"HTTP/1.1 200 OK\r\n"}, -1, std::nullopt},
        {"a blank line first", {"\r\n\r\nHTTP/1.1 200 OK\r\n"}, -1, std::nullopt},
    };
    for (const AnswerCase& row : table) {
        const auto answer = HandBuiltExchange::ReadAnswer(Pieces(row.pieces));
        EXPECT_EQ(answer.status, row.status) << row.name;
        EXPECT_EQ(answer.text, row.text) << row.name;
    }
}

TEST(HandBuiltExchangeTest, MalformedHeadersRaise) {
    // In order: no reason phrase, a status that is not a number, no length, a length that is not a
    // number, a negative length, and oversized headers. The last also lacks its closing blank
    // line, but its size makes it raise where the short unfinished headers above give -1.
    const std::vector<std::string> table = {
        "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx",
        "HTTP/1.1 2x0 OK\r\nContent-Length: 1\r\n\r\nx",
        "HTTP/1.1 200 OK\r\n\r\nx",
        "HTTP/1.1 200 OK\r\nContent-Length: lots\r\n\r\nx",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nx",
        "HTTP/1.1 200 OK\r\n" + std::string(70000, 'h'),
    };
    for (const std::string& text : table)
        EXPECT_THROW(HandBuiltExchange::ReadAnswer(Pieces({text})), Engine::FormatError)
            << text.substr(0, 40);
}

}  // namespace
}  // namespace TesselFramework
