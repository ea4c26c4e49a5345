/*
 * Checks the blocking helpers of NetworkUtil: building URLs, sending a request, and moving files
 * down and up. Each call returns its result directly, so there is no stepping as with manager
 * tasks. The receiver answers with a JSON report of what it got, which lets the tests compare the
 * path, body, fields and files as they arrived. The log is the second thing observed, and it
 * builds up during a test, so checks that a line is absent come before the call that writes it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/NetworkUtil.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

using nlohmann::json;
using Params = NetworkUtil::Params;

class NetworkUtilTest : public HttpFixture {};

TEST_F(NetworkUtilTest, BuildURLAppendsEncodedPairs) {
    // An absent parameter list leaves the URL alone, while an empty one still adds "?". Every byte
    // of a value is percent-encoded, even plain letters: "1 2" becomes %31%20%32. Keys stay as
    // they are here, and a URL that already has a query is continued with "&".
    const std::vector<std::tuple<std::string, std::optional<Params>, std::string>> table = {
        {"http://h/p", std::nullopt, "http://h/p"},
        {"http://h/p", Params{}, "http://h/p?"},
        {"http://h/p", Params{{"a", "1 2"}, {"b", "x"}}, "http://h/p?a=%31%20%32&b=%78"},
        {"http://h/p?q=1", Params{{"k", "v"}}, "http://h/p?q=1&k=%76"},
    };
    for (const auto& [url, params, expected] : table) EXPECT_EQ(NetworkUtil::BuildURL(url, params), expected);
}

TEST_F(NetworkUtilTest, SendRequestReturnsTheBodyOf200AndNullOtherwise) {
    const auto get = NetworkUtil::SendRequest(Receiver().Url("/get"), "GET", Params{{"a", "1 2"}}, 5000);
    ASSERT_TRUE(get);
    EXPECT_EQ(json::parse(*get)["path"], "/get?a=%31%20%32");

    const auto post =
        NetworkUtil::SendRequest(Receiver().Url("/post"), "POST", Params{{"a", "1 2"}, {"b", "&"}}, 5000);
    ASSERT_TRUE(post);
    EXPECT_EQ(json::parse(*post)["body"], "a=1 2&b=&");  // neither keys nor values encoded

    // A 204 gives no body but is not logged as an error, whereas the 404 below gives the same null
    // result and a log line.
    EXPECT_EQ(NetworkUtil::SendRequest(Nginx().Url("/nocontent"), "GET", std::nullopt, 5000), std::nullopt);
    EXPECT_FALSE(SawLine("send request error"));
    const std::string missing = Nginx().Url("/missing");
    EXPECT_EQ(NetworkUtil::SendRequest(missing, "GET", std::nullopt, 5000), std::nullopt);
    EXPECT_TRUE(SawLine("send request error, url:" + missing));
}

TEST_F(NetworkUtilTest, DownLoadFileWritesANewFileAndCleansUpAfterAFailure) {
    const std::string content(30000, 'z');
    const std::string url = Nginx().Url(Nginx().Serve("big.bin", content));
    const std::string target = files / "new.bin";
    EXPECT_TRUE(NetworkUtil::DownLoadFile(url, target, 5000));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 30000 characters.
    EXPECT_TRUE(LoopbackPort::ReadFile(target) == content);

    // An existing file is neither overwritten nor deleted.
    const std::string existing = files.Write("existing.bin", "keep me");
    EXPECT_FALSE(NetworkUtil::DownLoadFile(url, existing, 5000));
    EXPECT_EQ(LoopbackPort::ReadFile(existing), "keep me");
    EXPECT_TRUE(SawLine("down file error url:" + url));
    // Has to stand before the failing download below, which does write this line.
    EXPECT_FALSE(SawLine("执行清理"));

    // A file made by the call goes again when the download fails.
    const std::string failed = files / "failed.bin";
    EXPECT_FALSE(NetworkUtil::DownLoadFile(Nginx().Url("/missing"), failed, 5000));
    EXPECT_FALSE(std::filesystem::exists(failed));
    EXPECT_TRUE(HasLine(Engine::LogType::Error, "执行清理" + failed));
}

TEST_F(NetworkUtilTest, UploadFileReturnsTheAnswerWhateverItsStatus) {
    const std::string path = files.Write("doc.txt", "document body");
    for (const std::string query : {"", "?status=500"}) {
        const auto answer =
            NetworkUtil::UploadFile(Receiver().Url("/up" + query), "doc.txt", path, Params{{"k", "v"}});
        ASSERT_TRUE(answer) << query;
        const json report = json::parse(*answer);
        EXPECT_EQ(report["fields"], json({{"k", "v"}}));
        EXPECT_EQ(report["files"][0]["filename"], "doc.txt");
        // "document body" is 8 + 1 + 4 = 13 bytes. The report is complete for the 500 answer too,
        // so callers can't tell success from the return value alone.
        EXPECT_EQ(report["files"][0]["size"], 13);
    }
    // A local file that can't be read gives null and a log line, unlike an error status from the
    // server.
    EXPECT_EQ(NetworkUtil::UploadFile(Receiver().Url("/up"), "x", files / "absent", std::nullopt),
              std::nullopt);
    EXPECT_TRUE(SawLine("upload file error url:" + Receiver().Url("/up") + ", fileName:x"));
}

}  // namespace
}  // namespace TesselFramework
