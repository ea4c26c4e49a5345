/*
 * Drives the resource manager from Lua through its bindings and reads the results back into C++. A
 * test runs script chunks that set globals, then compares those globals, as text, with what the
 * manager reports directly. Setup publishes two bundles, ui depending on common, but does not read
 * the manifest, so a test has to call InitResources before it loads by key.
 */
#include <gtest/gtest.h>

#include <string>

#include "unit/framework/resources/ResourceFixture.h"

namespace {

class ResourceBindingsTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        Publish({{.name = "ui", .deps = {"common"}, .keys = {"ui/panel.template"}},
                 {.name = "common", .keys = {"common/x.txt"}, .retainedSize = 4}});
        lua.DoString("function setManager(m) rm = m end", "setup.lua");
        lua.GetFunction("setManager").Call(manager);
    }
    void Run(const std::string& code) { lua.DoString(code, "test.lua"); }
    // Wraps the expression in a global Lua function and passes its value through tostring, so nil
    // comes back as "nil" and a boolean as "true" or "false".
    std::string Text(const std::string& expression) {
        Run("function __value() return tostring(" + expression + ") end");
        return lua.GetFunction("__value").CallResult<std::string>();
    }
};

TEST_F(ResourceBindingsTest, ScriptsLoadCountAndReleaseThroughTheManager) {
    Run("inited = false\n"
        "rm:Initialize('StreamingAssets', function() inited = true end)\n"
        "rm:InitResources()\n"
        "panel = rm:LoadTemplate('g', 'ui/panel.template')\n"
        "size = rm:CalcAssetsSize({'ui/panel.template', 'common/x.txt'})\n");
    EXPECT_EQ(Text("inited"), "true");
    EXPECT_EQ(Text("panel ~= nil"), "true");
    EXPECT_EQ(Text("panel.name"), "panel");
    const auto ui = Info("ui");
    const auto common = Info("common");
    EXPECT_EQ(Text("size"), std::to_string(ui->fileSize + common->fileSize + 4));
    EXPECT_EQ(Count("common"), 1);

    Run("loaded = nil\n"
        "rm:LoadTemplateAsync('g', 'ui/panel.template', function(asset, key) loaded = key; same = asset == "
        "panel end)\n"
        "rm:LoadSceneAsync('g', 'nope.scene', function(asset, key) missing = key end)\n");
    // No frame has been stepped since the request, so an unknown key must reach the callback
    // inside the LoadSceneAsync call itself.
    EXPECT_EQ(Text("missing"), "nope.scene");
    ASSERT_TRUE(StepUntil([&] { return Text("loaded") == "ui/panel.template"; }));
    EXPECT_EQ(Text("same"), "true");
    EXPECT_EQ(Text("rm.LoadingRequest"), "nil");
    // One use from the synchronous load and one from the asynchronous load; CalcAssetsSize added
    // none.
    EXPECT_EQ(Count("ui"), 2);

    Run("rm:SetAssetAliveTime('ui/panel.template', 0)\n"
        "rm:UnloadAssetBundleByGroup('g', true, false, 0)\n");
    EXPECT_FALSE(Loaded("ui"));
    EXPECT_FALSE(Loaded("common"));
    Run("rm:UnloadUnusedAssets()");
}

TEST_F(ResourceBindingsTest, ScriptsReadTheProgressOfTheRequestBeingServed) {
    manager->InitResources();
    Run("rm:LoadTemplateAsync('g', 'ui/panel.template', nil)");
    Step();
    ASSERT_TRUE(manager->LoadingRequest());
    EXPECT_EQ(Text("rm.LoadingRequest.AssetName"), "ui/panel.template");
    EXPECT_EQ(Text("rm.LoadingRequest.m_ABName"), "ui");
    EXPECT_EQ(Text("rm.LoadingRequest.TotalSize"), std::to_string(Info("ui")->fileSize));
    EXPECT_EQ(Text("rm.LoadingRequest:GetLoadedSize() >= 0"), "true");
    EXPECT_EQ(Text("rm.LoadingRequest.loadBundle.m_BundleName"), "common");  // its dependency is read first
    EXPECT_EQ(Text("rm.LoadingRequest.asyncOp.progress <= 1"), "true");
    ASSERT_TRUE(StepUntil([&] { return !manager->IsLoading(); }));
}

TEST_F(ResourceBindingsTest, MalformedManifestRaisesToTheScript) {
    WriteManifest("<bundles><b><bundleName>x</bundleName></b></bundles>");
    // pcall takes the function and its self argument separately, hence rm twice. It turns the
    // raised error into false plus a message.
    Run("ok, err = pcall(rm.InitResources, rm)");
    EXPECT_EQ(Text("ok"), "false");
    EXPECT_NE(Text("err").find("bundle x has no fileSize element"), std::string::npos) << Text("err");
}

}  // namespace
