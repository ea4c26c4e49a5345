/*
 * Runs HTTPDownLoad against a local nginx, a proxy and hand-scripted peers, and compares the saved
 * file byte for byte. A download is started once and then advanced by the fixture's steps until
 * Status leaves 0: 1 means finished, -1 failed. The file at savePath is the only state carried
 * from one download to the next, and its length decides where a resume begins. A HEAD request asks
 * for the size before a GET fetches what is missing, so the scripted peers answer both kinds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/HTTPDownLoad.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

// `size` bytes that use every byte value, CR and LF included.
std::string Resource(size_t size) {
    std::string bytes(size, '\0');
    // A fixed seed gives the same bytes on every run. It must not be zero, since the shifts and
    // xors below would then yield zero for ever.
    std::uint32_t state = 2463534242u;
    for (char& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

// The first byte a request's "Range: bytes=N-" asks for; 0 without one.
size_t RangeFrom(const std::string& request) {
    const size_t at = request.find("Range: bytes=");
    // 13 is the length of "Range: bytes="; stoul then reads digits up to the dash, so
    // "bytes=1000-" gives 1000.
    return at == std::string::npos ? 0 : std::stoul(request.substr(at + 13));
}

bool IsHead(const RawHttpPeer::Connection& c) {
    return c.Request().rfind("HEAD ", 0) == 0;
}

std::string LengthHeaders(const std::string& status, size_t length, const std::string& more = "") {
    // Each entry in `more` has to end with its own CRLF, because the CRLF added last is the blank
    // line that closes the headers.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) + "\r\n" + more + "\r\n";
}

// Answers HEAD with the size, and GET with the asked range (206): `cut` bytes
// of it, then `after` (wait, close or reset).
RawHttpPeer::Handler SlowRange(std::string resource, size_t cut,
                               std::function<void(RawHttpPeer::Connection&)> after) {
    // The captures are copies, as the handler runs long after this function has returned.
    return [resource, cut, after](RawHttpPeer::Connection& c) {
        if (IsHead(c)) {
            c.Send(LengthHeaders("200 OK", resource.size()));
            return;
        }
        const size_t from = RangeFrom(c.Request());
        // For 5000 bytes asked from 1000 this reads "bytes 1000-4999/5000", and the Content-Length
        // below is 4000.
        const std::string range = "Content-Range: bytes " + std::to_string(from) + "-" +
                                  std::to_string(resource.size() - 1) + "/" +
                                  std::to_string(resource.size()) + "\r\n";
        c.Send(LengthHeaders("206 Partial Content", resource.size() - from, range));
        // The headers promise everything from `from` on, but at most `cut` bytes follow. What the
        // client makes of the gap depends on `after`, which may hold the connection, send the rest
        // or simply return.
        c.Send(resource.substr(from, cut));
        after(c);
    };
}

class HTTPDownLoadTest : public HttpFixture {
protected:
    std::shared_ptr<HTTPDownLoad> NewDownload(const std::string& url, int timeout = 10000,
                                              HTTPDownLoad::Callback callback = nullptr) {
        return std::make_shared<HTTPDownLoad>(url, savePath, timeout, std::move(callback));
    }
    // Waits on Status alone. A time-out here is fatal only to this helper, so the caller's own
    // checks still run.
    void RunToEnd(HTTPDownLoad& download) {
        download.Start();
        ASSERT_TRUE(StepUntil([&] { return download.Status() != 0; }));
    }
    std::string Saved() const { return LoopbackPort::ReadFile(savePath); }
    void Prefill(const std::string& bytes) const { LoopbackPort::WriteFile(savePath, bytes); }

    const std::string savePath = files / "download.bin";
};

TEST_F(HTTPDownLoadTest, AFreshDownloadIsByteIdenticalAndReportsItsSize) {
    const std::string resource = Resource(5000);
    const std::string path = Nginx().Serve("res.bin", resource);
    auto download = NewDownload(Nginx().Url(path));
    RunToEnd(*download);
    EXPECT_EQ(download->Status(), 1);
    EXPECT_EQ(download->HttpStatusCode(), 200);
    EXPECT_EQ(download->Error(), std::nullopt);
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(download->TotalLength(), 5000);
    EXPECT_EQ(download->TotalLengthString(), "5000");
    // Comparing inside EXPECT_TRUE keeps 5000 binary bytes out of the failure message.
    EXPECT_TRUE(Saved() == resource);
}

TEST_F(HTTPDownLoadTest, AnExistingPrefixIsResumedFromItsLength) {
    const std::string resource = Resource(5000);
    const std::string path = Nginx().Serve("res.bin", resource);
    Prefill(resource.substr(0, 1000));
    std::vector<float> seen;
    // Declared before it is assigned because the callback reads it. The callback holds a
    // reference, not a shared_ptr, so the download does not own itself.
    std::shared_ptr<HTTPDownLoad> download;
    download = NewDownload(Nginx().Url(path), 10000, [&] { seen.push_back(download->Progress()); });
    RunToEnd(*download);
    // RunToEnd returns as soon as Status changes, so the callback that reports full progress is
    // waited for separately.
    ASSERT_TRUE(StepUntil([&] { return !seen.empty() && seen.back() == 1.0f; }));
    EXPECT_EQ(download->Status(), 1);
    EXPECT_TRUE(Saved() == resource);
    // The server writes its log in its own time, hence the polling. 4000 is the 5000-byte resource
    // less the 1000 bytes already held.
    EXPECT_TRUE(LoopbackPort::WaitFor([&] {
        return Nginx().AccessLog().find("GET /res.bin 206 4000 range=bytes=1000-") != std::string::npos;
    })) << Nginx().AccessLog();
    // Progress counts the bytes already on disk: 1000 / 5000 is 0.2. A value between 0 and 0.2
    // would mean that only newly received bytes were counted.
    for (float p : seen) EXPECT_TRUE(p == 0.0f || p >= 0.2f) << p;
}

TEST_F(HTTPDownLoadTest, AFileAlreadyWholeOrLongerIsNotRequestedAgain) {
    const std::string resource = Resource(5000);
    const std::string path = Nginx().Serve("res.bin", resource);
    for (const std::string& held : {resource, resource + "extra"}) {
        Prefill(held);
        auto download = NewDownload(Nginx().Url(path));
        RunToEnd(*download);
        EXPECT_EQ(download->Status(), 1);
        EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
        EXPECT_TRUE(Saved() == held);  // never shortened
    }
    // Waiting until a HEAD is logged shows that the log is being written; otherwise the missing
    // GET below would prove little.
    ASSERT_TRUE(LoopbackPort::WaitFor([&] { return Nginx().AccessLog().find("HEAD") != std::string::npos; }));
    EXPECT_EQ(Nginx().AccessLog().find("GET"), std::string::npos) << Nginx().AccessLog();
}

TEST_F(HTTPDownLoadTest, CloseStopsTheDownloadAndANewOneResumesIt) {
    const std::string resource = Resource(5000);
    // The peer sends 2000 of the 5000 bytes and then keeps the connection open, so only Close can
    // end this download.
    RawHttpPeer slow(SlowRange(resource, 2000, [](auto& c) { c.WaitForRelease(); }));
    auto stopped = NewDownload(slow.Url("/res.bin"), 0);
    stopped->Start();
    // Waits until exactly the bytes sent are on disk, so that the prefix checked after Close is
    // known.
    ASSERT_TRUE(StepUntil(
        [&] { return std::filesystem::exists(savePath) && std::filesystem::file_size(savePath) == 2000; }));
    stopped->Close();
    // The outcome of Close is awaited over further steps rather than expected at once.
    ASSERT_TRUE(StepUntil([&] { return stopped->Status() != 0; }));
    EXPECT_EQ(stopped->Status(), -1);
    EXPECT_EQ(stopped->HttpStatusCode(), -1);
    EXPECT_EQ(stopped->Error(), "file not download compelete");
    EXPECT_TRUE(HasLine(Engine::LogType::Log, "error0000 file not download compelete"));
    EXPECT_TRUE(Saved() == resource.substr(0, 2000));

    const std::string path = Nginx().Serve("res.bin", resource);
    // A new object with no link to the stopped one: its offset of 2000 can only come from the
    // file's length.
    auto resumed = NewDownload(Nginx().Url(path));
    RunToEnd(*resumed);
    EXPECT_EQ(resumed->Status(), 1);
    EXPECT_TRUE(Saved() == resource);
    EXPECT_TRUE(LoopbackPort::WaitFor(
        [&] { return Nginx().AccessLog().find("range=bytes=2000-") != std::string::npos; }));
}

TEST_F(HTTPDownLoadTest, AServerClosingMidBodyLeavesAPrefixToResumeFrom) {
    const std::string resource = Resource(5000);
    // With nothing to do in `after`, the handler returns with 3000 promised bytes unsent, and the
    // client must report that as a failure rather than a short success.
    RawHttpPeer cut(SlowRange(resource, 2000, [](auto&) {}));
    auto broken = NewDownload(cut.Url("/res.bin"));
    RunToEnd(*broken);
    EXPECT_EQ(broken->Status(), -1);
    EXPECT_EQ(broken->HttpStatusCode(), -1);
    EXPECT_EQ(broken->Error(), "ConnectionClosed");
    EXPECT_TRUE(SawLine("error1111 "));
    EXPECT_TRUE(Saved() == resource.substr(0, 2000));

    auto resumed = NewDownload(Nginx().Url(Nginx().Serve("res.bin", resource)));
    RunToEnd(*resumed);
    EXPECT_EQ(resumed->Status(), 1);
    EXPECT_TRUE(Saved() == resource);
}

// One row of inputs and expected results. The status code is not always one a server sent: the
// time-out row expects 408 and the refused connection 502, although no HTTP answer arrives in
// either.
struct Failure {
    const char* name;
    std::string url;
    std::string savePath;
    int timeout;
    int httpStatusCode;
    std::string error;
    const char* consoleLine;
};

TEST_F(HTTPDownLoadTest, FailuresAreReportedAsTheTableSays) {
    // Accepts the request and never answers, so the 300 passed as the time-out in its row is what
    // ends the download.
    RawHttpPeer silent([](RawHttpPeer::Connection& c) { c.WaitForRelease(); });
    const std::string missingFolder = files / "no/such/folder/file.bin";
    const std::vector<Failure> table = {
        {"name does not resolve", "http://nothing.invalid/f", savePath, 10000, -1, "NameResolutionFailure",
         "error1111 "},
        {"time-out", silent.Url("/f"), savePath, 300, 408, "Timeout", "error1111 "},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(LoopbackPort::Free()) + "/f", savePath,
         10000, 502, "ConnectFailure", "error1111 "},
        {"an error status", Nginx().Url("/missing.bin"), savePath, 10000, 404, "ProtocolError", "error1111 "},
        {"the file cannot be opened", Nginx().Url("/hello"), missingFolder, 10000, -1,
         missingFolder + ": No such file or directory", "error2222 "},
    };
    for (const Failure& row : table) {
        SCOPED_TRACE(row.name);
        // Several rows expect the same console prefix, so a line left from an earlier row would
        // satisfy the check for a later one.
        ClearLines();
        // Constructed directly, since each row brings its own save path and the fixture's helper
        // always uses savePath.
        auto download = std::make_shared<HTTPDownLoad>(row.url, row.savePath, row.timeout, nullptr);
        RunToEnd(*download);
        EXPECT_EQ(download->Status(), -1);
        EXPECT_EQ(download->HttpStatusCode(), row.httpStatusCode);
        EXPECT_EQ(download->Error(), row.error);
        EXPECT_TRUE(SawLine(row.consoleLine));
    }
}

TEST_F(HTTPDownLoadTest, TheCallbackRunsEachFrameWhileRunningThenOnceAtTheEnd) {
    const std::string resource = Resource(5000);
    // Sends the first 2000 bytes, waits for Release, then sends the other 3000. No file exists
    // beforehand, so the requested range starts at 0 and the fixed offset in substr is right.
    RawHttpPeer slow(SlowRange(resource, 2000, [&](auto& c) {
        c.WaitForRelease();
        c.Send(resource.substr(2000));
    }));
    std::vector<int> statuses;
    std::shared_ptr<HTTPDownLoad> download;
    download = NewDownload(slow.Url("/res.bin"), 10000, [&] { statuses.push_back(download->Status()); });
    download->Start();
    // The peer is still holding back the rest, so the download cannot finish during these steps,
    // and each must add exactly one callback.
    for (int frame = 1; frame <= 5; ++frame) {
        Step();
        ASSERT_EQ(statuses.size(), static_cast<size_t>(frame));
    }
    slow.Release();
    ASSERT_TRUE(StepUntil([&] { return !statuses.empty() && statuses.back() != 0; }));
    // Extra steps after the end give a wrongly repeated callback the chance to show itself.
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_GE(statuses.size(), 6u);
    EXPECT_EQ(statuses.back(), 1);
    // With the final 1 taken off, every remaining entry must be 0; a second callback after the end
    // would leave another 1 here.
    statuses.pop_back();
    for (int status : statuses) EXPECT_EQ(status, 0);
    EXPECT_TRUE(Saved() == resource);
}

TEST_F(HTTPDownLoadTest, BothRequestsGoThroughTheProxy) {
    const std::string url = Nginx().Url(Nginx().Serve("res.bin", Resource(3000)));
    auto download = NewDownload(url);
    // The proxy is set before the download starts, so that it already applies to the HEAD request.
    download->SetProxy("127.0.0.1", Proxy().Port());
    RunToEnd(*download);
    EXPECT_EQ(download->Status(), 1);
    EXPECT_TRUE(Proxy().Passed("HEAD " + url)) << Proxy().Log();
    EXPECT_TRUE(Proxy().Passed("GET " + url)) << Proxy().Log();
}

TEST_F(HTTPDownLoadTest, WithoutASizeTheWholeResourceReplacesTheFile) {
    const std::string resource = Resource(5000);
    // Neither answer carries a Content-Length, so the size stays unknown and TotalLength is
    // expected to be -1.
    RawHttpPeer chunked([&](RawHttpPeer::Connection& c) {
        if (IsHead(c)) {
            c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            return;
        }
        char size[16];
        // Chunk sizes are written in hexadecimal: 5000 becomes "1388". The zero-sized chunk at the
        // end closes the body.
        std::snprintf(size, sizeof size, "%zx\r\n", resource.size());
        c.Send(std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + size + resource +
               "\r\n0\r\n\r\n");
    });
    Prefill("stale bytes from another time");
    auto download = NewDownload(chunked.Url("/res.bin"));
    RunToEnd(*download);
    EXPECT_EQ(download->Status(), 1);
    EXPECT_EQ(download->TotalLength(), -1);
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_TRUE(Saved() == resource);
    // The last request must start from 0 although a file was present: without a known size its old
    // bytes cannot be taken for a prefix.
    EXPECT_EQ(RangeFrom(chunked.Requests().back()), 0u);
}

TEST_F(HTTPDownLoadTest, AServerIgnoringTheRangeRestartsTheFile) {
    const std::string resource = Resource(5000);
    // Answers every GET with 200 and the full body, whatever range was asked for.
    RawHttpPeer whole([&](RawHttpPeer::Connection& c) {
        c.Send(LengthHeaders("200 OK", resource.size()));
        if (!IsHead(c)) c.Send(resource);
    });
    Prefill(resource.substr(0, 1000));
    auto download = NewDownload(whole.Url("/res.bin"));
    RunToEnd(*download);
    EXPECT_EQ(download->Status(), 1);
    EXPECT_TRUE(Saved() == resource);
    // Shows that the client did ask for a resume at 1000, so the restart was caused by the 200
    // answer. Appending the body instead would have left 6000 bytes.
    EXPECT_EQ(RangeFrom(whole.Requests().back()), 1000u);
}

TEST_F(HTTPDownLoadTest, AResumeFromTheWrongOffsetFailsAndLeavesTheFileAlone) {
    const std::string resource = Resource(5000);
    RawHttpPeer wrong([&](RawHttpPeer::Connection& c) {
        if (IsHead(c)) {
            c.Send(LengthHeaders("200 OK", resource.size()));
            return;
        }
        // The client asks from 1000 but is told that the bytes start at 0. Appending them would
        // corrupt the file, so the mismatch has to be found before anything is written.
        c.Send(LengthHeaders("206 Partial Content", resource.size(), "Content-Range: bytes 0-4999/5000\r\n"));
        c.Send(resource);
    });
    Prefill(resource.substr(0, 1000));
    auto download = NewDownload(wrong.Url("/res.bin"));
    RunToEnd(*download);
    EXPECT_EQ(download->Status(), -1);
    EXPECT_EQ(download->Error(), "ServerProtocolViolation");
    EXPECT_TRUE(Saved() == resource.substr(0, 1000));
}

TEST_F(HTTPDownLoadTest, AUrlThatIsNotHttpOrHttpsRaisesAtStart) {
    auto download = NewDownload("ftp://127.0.0.1/file");
    // A wrong scheme is thrown to the caller of Start and not reported through Status, which stays
    // at 0.
    EXPECT_THROW(download->Start(), Engine::ArgumentError);
    EXPECT_EQ(download->Status(), 0);
}

}  // namespace
}  // namespace TesselFramework
