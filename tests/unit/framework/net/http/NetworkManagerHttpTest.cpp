/*
 * Exercises the request, download and upload factories of NetworkManager against local HTTP
 * servers, checking when each task begins and how its script callback is called. SetUp loads Lua
 * callbacks that add to a global counter, and Global() reads such values back into C++. The tests
 * create a task, step the fixture, then look at the status, the counter, the written file or the
 * log. The counter is shared by the callbacks of one test and is not set back between its tasks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/core/ManagerName.h"
#include "framework/net/HTTPDownLoad.h"
#include "framework/net/HTTPRequest.h"
#include "framework/net/HTTPUpload.h"
#include "framework/net/NetworkManager.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"
#include "unit/framework/net/http/HttpFixture.h"

namespace TesselFramework {
namespace {

class NetworkManagerHttpTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        manager = AddManager<NetworkManager>(ManagerName::Network);
        // onResponse reads response.StatusCode, so the class has to be bound to the Lua state
        // before a response reaches the script.
        TesselLua::Bind<HTTPResponse>(lua, "TesselFramework.HTTPResponse")
            .Property("StatusCode", &HTTPResponse::StatusCode)
            .Property("Error", &HTTPResponse::Error);
        lua.DoString(
            "calls = 0\n"
            "function onResponse(response) calls = calls + 1; status = response.StatusCode end\n"
            "function onProgress() calls = calls + 1 end\n",
            "callbacks.lua");
    }
    // Defines __get anew on each call and runs it, so the argument may be a Lua expression as long
    // as it gives a number.
    double Global(const std::string& name) {
        lua.DoString("function __get() return " + name + " end", "get.lua");
        return lua.GetFunction("__get").CallResult<double>();
    }

    TesselLua::ScriptState lua;
    NetworkManager* manager = nullptr;
};

TEST_F(NetworkManagerHttpTest, CreateHTTPRequestWaitsForStartAndCallsTheScriptWithTheResponse) {
    auto request =
        manager->CreateHTTPRequest(Nginx().Url("/hello"), "get", lua.GetFunction("onResponse"), 5000);
    // Steps without Start() show that creating the request sends nothing. The lower-case "get"
    // must still lead to the 200 below.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(Global("calls"), 0);
    request->Start();
    ASSERT_TRUE(StepUntil([&] { return Global("calls") == 1; }));
    EXPECT_EQ(Global("status"), 200);

    auto silent = manager->CreateHTTPRequest(Nginx().Url("/hello"), "GET", TesselLua::ScriptFunction(), 5000);
    silent->Start();
    EXPECT_TRUE(StepUntil([&] { return TaskFinished("HTTPRequest, TaskCount:0"); }));
    // The extra steps leave time for a late callback error to be logged before the log is
    // searched.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(SawLine("Exception"));
}

TEST_F(NetworkManagerHttpTest, DownloadAndUploadFactoriesStartOrWaitAsNamed) {
    const std::string url = Nginx().Url(Nginx().Serve("f.bin", "file content"));
    auto started = manager->DownLoadFile(url, files / "a.bin", lua.GetFunction("onProgress"), 5000);
    // Status 0 means not ended yet, so the wait is for a change and the value 1 is checked
    // separately. A failure then shows up at once instead of as a timeout.
    ASSERT_TRUE(StepUntil([&] { return started->Status() != 0; }));
    EXPECT_EQ(started->Status(), 1);

    auto waiting =
        manager->CreateDownLoadFileRequest(url, files / "b.bin", lua.GetFunction("onProgress"), 5000);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(waiting->Status(), 0);
    EXPECT_FALSE(std::filesystem::exists(files / "b.bin"));
    waiting->Start();
    ASSERT_TRUE(StepUntil([&] { return waiting->Status() != 0; }));
    EXPECT_EQ(LoopbackPort::ReadFile(files / "b.bin"), "file content");

    const std::string path = files.Write("up.txt", "upload me");
    auto upload =
        manager->UploadFile(Receiver().Url("/u"), "up.txt", path, lua.GetFunction("onProgress"), 5000);
    ASSERT_TRUE(StepUntil([&] { return upload->Status() != 0; }));
    EXPECT_EQ(upload->Status(), 1);
    auto later = manager->CreateUploadFileRequest(Receiver().Url("/u"), "up.txt", path,
                                                  lua.GetFunction("onProgress"), 5000);
    for (int i = 0; i < 5; ++i) Step();
    // The one request counted here belongs to the first upload. The second upload adds its own
    // only after Start().
    EXPECT_EQ(Receiver().Requests(), 1);
    later->Start();
    ASSERT_TRUE(StepUntil([&] { return later->Status() != 0; }));
    EXPECT_EQ(Receiver().Requests(), 2);
    EXPECT_GE(Global("calls"), 4);  // each task at least once, at its end
}

TEST_F(NetworkManagerHttpTest, ANullCallbackFailsOnTheMainThreadAndLeavesTheTaskAlone) {
    const std::string url = Nginx().Url(Nginx().Serve("f.bin", "file content"));
    auto download = manager->DownLoadFile(url, files / "a.bin", TesselLua::ScriptFunction(), 5000);
    ASSERT_TRUE(StepUntil([&] { return download->Status() != 0; }));
    // One more step lets the callback's exception reach the log before the lines are read. The
    // transfer's status must still be 1 afterwards.
    Step();
    EXPECT_EQ(download->Status(), 1);
    bool reported = false;
    for (const Line& line : Lines())
        reported |=
            line.type == Engine::LogType::Exception && line.text.find("NullObjectError") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace TesselFramework
