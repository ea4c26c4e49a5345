/*
 * Uploads files with HTTPUpload and compares what the server received with what was on disk. An
 * upload is started, frames are stepped until its status leaves 0, and then 1 stands for success
 * and -1 for failure. A receiver that reports on each request checks the multipart body, while raw
 * peers provide slow reading and silence. Paths, fields and proxy are set before the start.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/net/HTTPUpload.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

using nlohmann::json;

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    // Each call writes two digits and a terminator, and the next call overwrites that terminator,
    // so the buffer needs just one byte beyond the 64 digits.
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

// Python's idea of the local time in 100-nanosecond ticks since year 1.
long long PythonLocalTicks() {
    // A second implementation of the clock, to compare the boundary with. One microsecond is 10
    // ticks and one second is 10^7.
    FILE* pipe = ::popen(
        "python3 -c \"import datetime; d = datetime.datetime.now() - datetime.datetime(1, 1, 1); "
        "print((d.days * 86400 + d.seconds) * 10**7 + d.microseconds * 10)\"",
        "r");
    // Stays 0 if Python cannot be run or prints no number.
    long long ticks = 0;
    if (pipe && std::fscanf(pipe, "%lld", &ticks) != 1) ticks = 0;
    if (pipe) ::pclose(pipe);
    return ticks;
}

std::string FileBytes(size_t size) {
    std::string bytes;
    // Cycles through CR, LF, '-', zero, 'x' and 'A', adding 0, 1 or 2 to successive groups of six:
    // index 8 gives '-' + 1, which is '.'. Line ends, dashes and zeros would show up code that
    // treats the content as text.
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>("\r\n-\0xA"[i % 6] + (i / 6) % 3);
    return bytes;
}

class HTTPUploadTest : public HttpFixture {
protected:
    std::shared_ptr<HTTPUpload> NewUpload(const std::string& url, const std::string& path,
                                          int timeout = 10000) {
        // The name sent is the same whatever the path, and there is no callback, so tests poll the
        // status instead.
        return std::make_shared<HTTPUpload>(url, "photo.bin", path, timeout, nullptr);
    }
    void RunToEnd(HTTPUpload& upload) {
        upload.Start();
        ASSERT_TRUE(StepUntil([&] { return upload.Status() != 0; }));
    }
};

TEST_F(HTTPUploadTest, TwoFieldsAndTheFileArriveIntactInTheExactBody) {
    const std::string content = FileBytes(20000);
    const std::string path = files.Write("photo.bin", content);
    auto upload = NewUpload(Receiver().Url("/up"), path);
    upload->AddPostData("a", "1");
    upload->AddPostData("b", "2");
    // The two readings around the run bound the time that the boundary may carry.
    const long long before = PythonLocalTicks();
    RunToEnd(*upload);
    const long long after = PythonLocalTicks();

    ASSERT_EQ(upload->Status(), 1) << upload->Error().value_or("");
    EXPECT_EQ(upload->HttpStatusCode(), 200);
    EXPECT_EQ(upload->Error(), std::nullopt);
    EXPECT_FLOAT_EQ(upload->Progress(), 1.0f);
    EXPECT_EQ(upload->TotalLength(), 20000);
    EXPECT_EQ(upload->TotalLengthString(), "20000");

    const json report = json::parse(upload->ResponseText().value_or("{}"));
    // A braced list of pairs that start with strings becomes a JSON object, here with the keys a
    // and b.
    EXPECT_EQ(report["fields"], json({{"a", "1"}, {"b", "2"}}));
    ASSERT_EQ(report["files"].size(), 1u);
    EXPECT_EQ(report["files"][0]["field"], "fileName");
    EXPECT_EQ(report["files"][0]["filename"], "photo.bin");
    EXPECT_EQ(report["files"][0]["content_type"], "application/octet-stream");
    EXPECT_EQ(report["files"][0]["sha256"], Sha256Hex(content));

    const std::string contentType = report["headers"]["content-type"];
    const std::string prefix = "multipart/form-data; boundary=";
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    ASSERT_EQ(contentType.rfind(prefix, 0), 0u) << contentType;
    const std::string boundary = contentType.substr(prefix.size());
    ASSERT_EQ(boundary.rfind("----", 0), 0u);
    // After the four dashes the boundary is the tick count in hexadecimal.
    const long long ticks = std::stoll(boundary.substr(4), nullptr, 16);
    EXPECT_GE(ticks, before - 20000000LL);  // within two seconds of Python's clock
    EXPECT_LE(ticks, after + 20000000LL);

    // A delimiter line adds two dashes of its own to the boundary, which gives six in a row; the
    // closing one ends with two more.
    const std::string open = "--" + boundary + "\r\n";
    const std::string expected =
        open + "Content-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" + open +
        "Content-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n" + open +
        "Content-Disposition: form-data; name=\"fileName\"; filename=\"photo.bin\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" +
        content + "\r\n--" + boundary + "--\r\n";
    const std::string body = Receiver().Body(report["index"]);
    // Compared as a bool so that a mismatch prints the two sizes and not 20000 raw bytes.
    EXPECT_TRUE(body == expected) << "body of " << body.size() << " bytes, expected " << expected.size();
    // The announced length covers the part headers and delimiters as well, unlike TotalLength,
    // which is the file alone.
    EXPECT_EQ(report["headers"]["content-length"], std::to_string(expected.size()));
}

TEST_F(HTTPUploadTest, TheFileIsStreamedWithProgressAfterEachBlock) {
    // Far more than the socket buffers hold while the server does not read.
    const std::string content = FileBytes(32u << 20);
    const std::string path = files.Write("large.bin", content);
    size_t arrived = 0;
    // Reads nothing until it is released. `arrived` is set before the answer goes out and is read
    // only after the upload has ended.
    RawHttpPeer slowReader([&](RawHttpPeer::Connection& c) {
        c.WaitForRelease();
        arrived = c.Body().size();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    std::vector<float> seen;
    std::shared_ptr<HTTPUpload> upload;
    // The callback captures the variable by reference, so the upload does not own itself. It can
    // read `upload` because callbacks come with later frames, after the assignment.
    upload = std::make_shared<HTTPUpload>(slowReader.Url("/up"), "large.bin", path, 10000,
                                          [&] { seen.push_back(upload->Progress()); });
    upload->Start();
    ASSERT_TRUE(StepUntil([&] { return upload->Progress() > 0.0f; }));
    EXPECT_LT(upload->Progress(), 1.0f);  // part of the file is out, the rest waits on disk
    slowReader.Release();
    ASSERT_TRUE(StepUntil([&] { return upload->Status() != 0; }));
    EXPECT_EQ(upload->Status(), 1) << upload->Error().value_or("");
    EXPECT_EQ(upload->ResponseText(), "ok");
    // More than the file's size, since the multipart framing is counted too.
    EXPECT_GT(arrived, content.size());
    // Progress may repeat a value but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(upload->Progress(), 1.0f);
}

TEST_F(HTTPUploadTest, AMissingFileFailsAndSendsNothing) {
    auto upload = NewUpload(Receiver().Url("/up"), files / "absent.bin");
    RunToEnd(*upload);
    EXPECT_EQ(upload->Status(), -1);
    EXPECT_EQ(upload->Error(), "file not exists");
    // The code is 0 because no request was made; transport failures further down report -1.
    EXPECT_EQ(upload->HttpStatusCode(), 0);
    EXPECT_EQ(Receiver().Requests(), 0);
}

TEST_F(HTTPUploadTest, StatusesOtherThan200Fail) {
    const std::string path = files.Write("small.bin", "data");
    // Success means exactly 200, so even 201 and 204 fail. They carry the status name as error,
    // while 413 and 500 share ProtocolError.
    const std::vector<std::tuple<int, std::string>> table = {{201, "Created"},
                                                             {202, "Accepted"},
                                                             {204, "NoContent"},
                                                             {500, "ProtocolError"},
                                                             {413, "ProtocolError"}};
    for (const auto& [status, error] : table) {
        auto upload = NewUpload(Receiver().Url("/up?status=" + std::to_string(status)), path);
        RunToEnd(*upload);
        EXPECT_EQ(upload->Status(), -1) << status;
        EXPECT_EQ(upload->HttpStatusCode(), status);
        EXPECT_EQ(upload->Error(), error);
    }
}

TEST_F(HTTPUploadTest, TheUploadGoesThroughTheProxy) {
    const std::string url = Receiver().Url("/via");
    auto upload = NewUpload(url, files.Write("small.bin", "data"));
    upload->SetProxy("127.0.0.1", Proxy().Port());
    RunToEnd(*upload);
    EXPECT_EQ(upload->Status(), 1) << upload->Error().value_or("");
    // The whole URL in the request line shows that the proxy carried it.
    EXPECT_TRUE(Proxy().Passed("POST " + url)) << Proxy().Log();
}

TEST_F(HTTPUploadTest, TransportFailuresNameTheirKind) {
    RawHttpPeer silent([](RawHttpPeer::Connection& c) { c.WaitForRelease(); });
    const std::string path = files.Write("small.bin", "data");
    const std::vector<std::tuple<std::string, int, std::string>> table = {
        {silent.Url("/up"), -1, "Timeout"},
        {"http://127.0.0.1:" + std::to_string(LoopbackPort::Free()) + "/up", -1, "ConnectFailure"},
        {"http://nothing.invalid/up", -1, "NameResolutionFailure"},
    };
    for (const auto& [url, code, error] : table) {
        // The 300 ms limit is there for the silent server; the other two rows must fail with their
        // own error before it.
        auto upload = NewUpload(url, path, 300);
        RunToEnd(*upload);
        EXPECT_EQ(upload->Status(), -1) << url;
        EXPECT_EQ(upload->HttpStatusCode(), code) << url;
        EXPECT_EQ(upload->Error(), error) << url;
    }
}

TEST_F(HTTPUploadTest, AKeyAddedTwiceIsAnError) {
    // The upload is not started, so neither the address nor the file has to exist.
    auto upload = NewUpload("http://127.0.0.1:1/up", files / "x");
    upload->AddPostData("a", "1");
    EXPECT_THROW(upload->AddPostData("a", "2"), Engine::ArgumentError);
}

}  // namespace
}  // namespace TesselFramework
