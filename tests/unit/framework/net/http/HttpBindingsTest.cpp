/*
 * Runs the HTTP classes from Lua scripts, against the same servers as the C++ tests. Scripts start
 * requests and keep the results in global variables; the tests step frames until an expression
 * over those globals is true, then compare evaluated expressions with expected text. Files and
 * request bodies are checked from C++ as well. Some objects are run directly with Run, which
 * blocks and needs no frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/device/Application.h"
#include "framework/core/ManagerName.h"
#include "framework/net/NetworkManager.h"
#include "unit/framework/net/http/HttpFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// A real VM with every framework binding, the network manager registered
// and reachable from scripts as `nm`, and the servers of HttpFixture.
class HttpBindingsTest : public HttpFixture, protected ScriptProbe {
protected:
    using HttpFixture::ErrorOf;
    using ScriptProbe::ErrorOf;
    void SetUp() override {
        // The fixture comes first because it creates the engine that the manager is added to, and
        // the script below looks that manager up.
        HttpFixture::SetUp();
        AddManager<NetworkManager>(ManagerName::Network);
        RunLua("nm = TesselFramework.TesselAppFacade.Instance:GetManager('NetworkManager') dir = '" +
               files.Path().string() + "'");
    }
    void TearDown() override {
        // Script globals still hold requests and callbacks, so the VM goes before the engine they
        // belong to.
        state.Dispose();
        HttpFixture::TearDown();
    }

    bool StepUntilTrue(const std::string& expression) {
        // Eval returns the value as text, so the expression has to yield a boolean. It is
        // evaluated again after each frame.
        return StepUntil([&] { return Eval(expression) == "true"; });
    }
    // A Lua string literal of any bytes.
    static std::string Quoted(const std::string& bytes) {
        std::string out = "'";
        // Bytes are written as decimal escapes, 'a' as \97. Since the next character is then a
        // backslash or the closing quote, a short escape cannot swallow a digit. The unsigned type
        // keeps 0xFF at 255.
        for (unsigned char c : bytes) out += "\\" + std::to_string(c);
        return out + "'";
    }
};

TEST_F(HttpBindingsTest, ScriptsIssueRequestsAndReadTheirResponses) {
    // The literal is split because a 'c' right after \xff would be read as one more hex digit. The
    // length of 5 keeps the zero byte from ending it.
    const std::string blob(
        "a\0b\xff"
        "c",
        5);
    const std::string blobUrl = Nginx().Url(Nginx().Serve("blob.bin", blob));
    RunLua("blobUrl = '" + blobUrl + "' missingUrl = '" + Nginx().Url("/missing") + "' formUrl = '" +
           Receiver().Url("/form") + "'");
    // `keep` makes a callback that files its response under a name, so four requests can run at
    // once. The argument order differs between the two ways in: the manager takes the callback
    // before the timeout, the constructor after it.
    RunLua(R"(
        got = {}
        function keep(name) return function(response) got[name] = response end end
        nm:CreateHTTPRequest(blobUrl, 'get', keep('get'), 5000):Start()
        TesselFramework.HTTPRequest.New(blobUrl, 'head', 5000, keep('head')):Start()
        nm:CreateHTTPRequest(missingUrl, 'GET', keep('missing'), 5000):Start()
        post = nm:CreateHTTPRequest(formUrl, 'post', keep('post'), 5000)
        post:AddPostData('name', 'a b')
        post:SetPostData('raw=1')
        post.ContentType = 'application/x-www-form-urlencoded'
        post:Start())");
    ASSERT_TRUE(
        StepUntilTrue("got.get ~= nil and got.head ~= nil and got.missing ~= nil and got.post ~= nil"));
    // For HEAD the error is the length of the blob, 5, and there is no text.
    ExpectAll({
        {"got.get.StatusCode", "200"},
        {"got.get.Error", "nil"},
        {"got.get:GetResponseText() == " + Quoted(blob), "true"},
        {"got.head.StatusCode .. ' ' .. got.head.Error", "200 5"},
        {"got.head:GetResponseText()", "nil"},
        {"got.missing.StatusCode .. ' ' .. got.missing.Error", "404 ProtocolError"},
        {"got.post.StatusCode", "200"},
        {"got.post:GetResponseText():find('application/x-www-form-urlencoded', 1, true) ~= nil", "true"},
    });
    // The escaped field and the raw text are joined with '&' in the order they were added.
    EXPECT_EQ(Receiver().Body(0), "name=%61%20%62&raw=1");

    ExpectAll({
        {"TesselFramework.HTTPRequest.ERR_EXCEPTION", "-1"},
        {"TesselFramework.HTTPRequest.UrlEncode('a b')", "%61%20%62"},
    });
    // The property can be set, as above, but reading it is an error that names the script line.
    EXPECT_EQ(ErrorOf("local t = post.ContentType"),
              "test.lua:1: property 'ContentType' of TesselFramework.HTTPRequest is write-only");
    // An exception from Start reaches the script as a Lua error with its position; only that
    // prefix is compared.
    EXPECT_EQ(ErrorOf("TesselFramework.HTTPRequest.New('ftp://127.0.0.1/x', 'GET', 1000, nil):Start()")
                  .rfind("test.lua:1: ", 0),
              0u);

    // Responses made by scripts.
    RunLua("made = TesselFramework.HTTPResponse.New(" + Quoted(blob) +
           ") made.StatusCode = 7 made.Error = 'note' made:SaveResponseToFile('saved.bin') "
           "empty = TesselFramework.HTTPResponse.New() empty:SaveResponseToFile('none.bin')");
    ExpectAll({{"made.StatusCode .. made.Error", "7note"},
               {"made:GetResponseText() == " + Quoted(blob), "true"},
               {"empty:GetResponseText()", "nil"}});
    const std::filesystem::path saved = engine->GetApplication().GetDataPath() + "/StreamingAssets";
    EXPECT_EQ(LoopbackPort::ReadFile(saved / "saved.bin"), blob);
    EXPECT_FALSE(std::filesystem::exists(saved / "none.bin"));
}

TEST_F(HttpBindingsTest, DownloadsReportProgressEachFrameUntilTheEnd) {
    std::string content(3 << 20, '\0');
    // A fixed seed gives the same bytes in each run, and random content makes a misplaced or
    // repeated block visible.
    std::mt19937 random(7);
    for (char& c : content) c = static_cast<char>(random());
    const std::string url = Nginx().Url(Nginx().Serve("big.bin", content));
    RunLua("url = '" + url + "'");
    // DownLoadFile starts the transfer itself. The callback may use `dl` because it runs in a
    // later frame, after the assignment, and each call adds one pair of status and progress.
    RunLua(R"(
        seen = {}
        dl = nm:DownLoadFile(url, dir .. '/big.bin', function() seen[#seen + 1] = {dl.Status, dl.Progress} end, 5000))");
    ASSERT_TRUE(StepUntilTrue("#seen > 0 and seen[#seen][1] ~= 0"));
    // Extra frames would bring out a callback that still came after the end.
    for (int i = 0; i < 3; ++i) Step();
    // Sums up the calls as four values: whether progress never fell, how many calls saw a finished
    // status, and the last status and progress. "true 1 1 1" therefore means one final call, with
    // success at full progress.
    RunLua(R"(
        function report()
            local rising, ended = true, 0
            for i, s in ipairs(seen) do
                if i > 1 and s[2] < seen[i - 1][2] then rising = false end
                if s[1] ~= 0 then ended = ended + 1 end
            end
            return tostring(rising) .. ' ' .. ended .. ' ' .. seen[#seen][1] .. ' ' .. seen[#seen][2]
        end)");
    ExpectAll({
        {"report()", "true 1 1 1"},
        {"dl.HttpStatusCode", "200"},
        {"dl.Error", "nil"},
        {"dl.TotalLength == " + std::to_string(content.size()), "true"},
        {"dl.TotalLengthString", std::to_string(content.size())},
    });
    EXPECT_EQ(LoopbackPort::ReadFile(files / "big.bin"), content);

    // A request made by the factory waits for Start, then resumes from what the file holds.
    files.Write("part.bin", content.substr(0, 1000));
    RunLua(R"(
        done = nil
        later = nm:CreateDownLoadFileRequest(url, dir .. '/part.bin', function() if later.Status ~= 0 then done = later.Status end end, 5000))");
    for (int i = 0; i < 3; ++i) Step();
    // The full size can be asked for before the start, and does not count the 1000 bytes already
    // held.
    ExpectAll({{"later.Status", "0"},
               {"later:GetDownLoadFileSize() == " + std::to_string(content.size()), "true"}});
    RunLua("later:Start()");
    ASSERT_TRUE(StepUntilTrue("done ~= nil"));
    EXPECT_EQ(Eval("done"), "1");
    // Equal content shows that the rest was appended to the old bytes and did not overwrite or
    // repeat them.
    EXPECT_EQ(LoopbackPort::ReadFile(files / "part.bin"), content);
    EXPECT_NE(Nginx().AccessLog().find("range=bytes=1000-"), std::string::npos);

    // Made directly, without a callback, and run on the calling thread.
    RunLua("direct = TesselFramework.HTTPDownLoad.New(url, dir .. '/direct.bin', 5000, nil) direct:Run()");
    // Run has finished when it returns, so no frame is stepped before this check.
    ExpectAll({{"direct.Status .. ' ' .. direct.Progress", "1 1"}});
    EXPECT_EQ(LoopbackPort::ReadFile(files / "direct.bin"), content);
}

TEST_F(HttpBindingsTest, UploadsAndBlockingHelpersFromScripts) {
    files.Write("report.txt", "upload me");
    RunLua("upUrl = '" + Receiver().Url("/up") + "' helloUrl = '" + Nginx().Url("/hello") + "'");
    RunLua(R"(
        done = nil
        up = nm:CreateUploadFileRequest(upUrl, 'sent.txt', dir .. '/report.txt', function() if up.Status ~= 0 then done = up.Status end end, 5000)
        up:AddPostData('a', '1')
        up:Start())");
    ASSERT_TRUE(StepUntilTrue("done ~= nil"));
    // "upload me" is 9 bytes, so the total length is that of the file without the multipart
    // framing.
    ExpectAll({
        {"done .. ' ' .. up.HttpStatusCode .. ' ' .. up.Progress", "1 200 1"},
        {"up.TotalLength .. ' ' .. up.TotalLengthString", "9 9"},
        {"up.ResponseText:find('sent.txt', 1, true) ~= nil", "true"},
    });
    const std::string body = Receiver().Body(0);
    EXPECT_NE(body.find("name=\"a\"\r\n\r\n1\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("upload me"), std::string::npos) << body;
    // The key is still taken after the upload has ended, so a second value for it is refused.
    EXPECT_EQ(ErrorOf("up:AddPostData('a', '2')").rfind("test.lua:1: ", 0), 0u);

    RunLua("gone = TesselFramework.HTTPUpload.New(upUrl, 'x', dir .. '/missing.txt', 5000, nil) gone:Run()");
    ExpectAll({{"gone.Status .. ' ' .. gone.Error", "-1 file not exists"}});

    const std::string U = "TesselFramework.NetworkUtil.";
    // These helpers block and return their result directly. Downloading to the same path again
    // returns false, and the file still reads "hello" afterwards.
    ExpectAll({
        {U + "UrlEncode('b')", "%62"},
        {U + "BuildURL('http://h/p', {k = 'a'})", "http://h/p?k=%61"},
        {U + "BuildURL('http://h/p?x=1', nil)", "http://h/p?x=1"},
        {U + "SendRequest(helloUrl, 'GET', nil, 5000)", "hello"},
        {U + "DownLoadFile(helloUrl, dir .. '/hello.txt', 5000)", "true"},
        {U + "DownLoadFile(helloUrl, dir .. '/hello.txt', 5000)", "false"},
        {U + "UploadFile(upUrl, 'f.txt', dir .. '/report.txt', {b = '2'}):find('f.txt', 1, true) ~= nil",
         "true"},
    });
    EXPECT_EQ(LoopbackPort::ReadFile(files / "hello.txt"), "hello");
    // Index 1 is the second request the receiver got: the upload of the missing file sent nothing
    // and takes no index.
    EXPECT_NE(Receiver().Body(1).find("name=\"b\"\r\n\r\n2\r\n"), std::string::npos);
    EXPECT_NE(ErrorOf(U + "BuildURL('http://h/p', {k = 1})").find("string keys with string values expected"),
              std::string::npos);

    // The certificate check takes the DER bytes as a string.
    RunLua("der = TesselFramework.FileUtils.getFileContent('" + TestCertificates::Get().Path("server.der") +
           "') h = TesselFramework.HTTPSCertificateHandler.New('127.0.0.1')");
    // The same certificate fails when the handler was made without a host.
    ExpectAll({{"h:ValidateCertificate(der)", "true"},
               {"TesselFramework.HTTPSCertificateHandler.New():ValidateCertificate(der)", "false"}});
    // A pinned key that does not match overrules a certificate and host that passed just before.
    RunLua("h.PublicKey = '00'");
    EXPECT_EQ(Eval("h:ValidateCertificate(der)"), "false");
    RunLua("h.PublicKey = '" + TestCertificates::Get().ServerPublicKeyHex() + "'");
    ExpectAll({{"h:ValidateCertificate(der)", "true"},
               {"h.PublicKey == '" + TestCertificates::Get().ServerPublicKeyHex() + "'", "true"}});
}

}  // namespace
}  // namespace TesselFramework
