#pragma once
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetStore.h"
#include "framework/core/ManagerName.h"
#include "framework/io/FileUtils.h"
#include "framework/resources/ResourceManager.h"
#include "lua/BindingRegistry.h"
#include "lua/ScriptState.h"
#include "unit/framework/services/ServiceFixture.h"

TESSEL_LUA_DECLARE_BINDINGS(EngineBindings)
TESSEL_LUA_DECLARE_BINDINGS(Resources)

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One bundle of a test game: its dependencies and its asset keys. Assets
// get the content given in `contents`, or one from their extension:
// ".template" a one-node template, ".scene" an empty scene, ".png" a 2x1
// image (with `sprites` as its sprite list when given), anything else a
// text naming the key.
struct TestBundle {
    std::string name = {};
    std::vector<std::string> deps = {};
    std::vector<std::string> keys = {};
    int64_t retainedSize = 0;
    nlohmann::json sprites = nullptr;
    std::map<std::string, std::string> contents = {};
};

// A ResourceManager on a fresh engine whose data folder holds the bundle
// files under their hashed names and the manifest StreamingAssets.xml, and
// a Lua VM whose callbacks record what they were given.
class ResourceFixture : public ServiceFixture {
protected:
    void SetUp() override {
        TesselFramework::FileUtils::Reset();
        ServiceFixture::SetUp();
        std::filesystem::create_directories(DataDir());
        Engine::AssetStore::Instance().UnloadUnusedAssets();
        manager = AddManager<TesselFramework::ResourceManager>(TesselFramework::ManagerName::Resource);
        manager->Initialize("StreamingAssets", nullptr);
        TesselLua::Bindings::EngineBindings(lua);
        TesselLua::Bindings::Resources(lua);
        lua.DoString(
            "calls = {}\n"
            "function onLoaded(...)\n"
            "  local asset, key = ...\n"
            "  calls[#calls + 1] = {n = select('#', ...), key = key, asset = asset}\n"
            "end\n"
            "function onRaise(asset, key) calls[#calls + 1] = {n = 2, key = key, asset = asset}; "
            "error('boom') end\n"
            "function callCount() return #calls end\n"
            "function callInfo(i)\n"
            "  local c = calls[i]\n"
            "  return c.n .. '|' .. tostring(c.key) .. '|' .. tostring(c.asset ~= nil)\n"
            "end\n",
            "callbacks.lua");
    }

    void TearDown() override {
        StopEngine();
        Engine::AssetStore::Instance().UnloadUnusedAssets();
        TesselFramework::FileUtils::Reset();
        ServiceFixture::TearDown();
    }

    std::filesystem::path DataDir() const { return scratch / "data"; }
    std::filesystem::path BundlePath(const std::string& bundleName) const {
        return DataDir() / TesselFramework::FileUtils::Md5Path(bundleName, ".ast");
    }
    void WriteManifest(const std::string& xml) const {
        WriteFile(DataDir() / TesselFramework::FileUtils::Md5Path("StreamingAssets.xml", ".ast"), xml);
    }

    // Writes every bundle file and a manifest naming them, each with the
    // size its file has.
    void Publish(const std::vector<TestBundle>& bundles) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bundles>\n";
        for (const TestBundle& bundle : bundles) {
            WriteBundle(bundle);
            xml +=
                BundleXml(bundle, static_cast<int64_t>(std::filesystem::file_size(BundlePath(bundle.name))));
        }
        WriteManifest(xml + "</bundles>\n");
    }
    // Publish, then read the manifest.
    void Open(const std::vector<TestBundle>& bundles) {
        Publish(bundles);
        manager->InitResources();
    }

    static std::string BundleXml(const TestBundle& bundle, int64_t fileSize) {
        std::string xml = "  <bundle>\n    <bundleName>" + bundle.name + "</bundleName>\n    <fileSize>" +
                          std::to_string(fileSize) + "</fileSize>\n    <retainedSize>" +
                          std::to_string(bundle.retainedSize) + "</retainedSize>\n";
        if (!bundle.deps.empty()) {
            xml += "    <deps>\n";
            for (const auto& dep : bundle.deps) xml += "      <dep>" + dep + "</dep>\n";
            xml += "    </deps>\n";
        }
        xml += "    <files>\n";
        for (const auto& key : bundle.keys)
            xml += "      <file><fileName>" + std::filesystem::path(key).filename().string() +
                   "</fileName><assetName>Assets/Res/" + key + "</assetName></file>\n";
        return xml + "    </files>\n  </bundle>\n";
    }

    void WriteBundle(const TestBundle& bundle) const {
        Engine::AssetBundleWriter writer(bundle.name);
        for (const auto& dep : bundle.deps) writer.AddDependency(dep);
        for (const auto& key : bundle.keys) {
            const std::string ext = std::filesystem::path(key).extension().string();
            const std::string stem = std::filesystem::path(key).stem().string();
            std::string text = "text of " + key;
            if (ext == ".template") text = nlohmann::json{{"name", stem}}.dump();
            if (ext == ".scene") text = R"({"objects": []})";
            if (auto given = bundle.contents.find(key); given != bundle.contents.end()) text = given->second;
            if (ext == ".png") {
                nlohmann::json record = nlohmann::json::object();
                if (!bundle.sprites.is_null()) record["sprites"] = bundle.sprites;
                writer.AddAsset("Assets/Res/" + key, TinyPng(), std::nullopt, record);
                continue;
            }
            writer.AddAsset("Assets/Res/" + key, std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        writer.Save(BundlePath(bundle.name).string());
    }

    // A 2x1 RGBA PNG: signature, IHDR, one IDAT, IEND.
    static std::vector<std::uint8_t> TinyPng() {
        std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        auto chunk = [&png](const char* kind, const std::vector<std::uint8_t>& data) {
            std::vector<std::uint8_t> body(kind, kind + 4);
            body.insert(body.end(), data.begin(), data.end());
            for (int shift = 24; shift >= 0; shift -= 8)
                png.push_back(static_cast<std::uint8_t>(data.size() >> shift));
            png.insert(png.end(), body.begin(), body.end());
            const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
            for (int shift = 24; shift >= 0; shift -= 8)
                png.push_back(static_cast<std::uint8_t>(crc >> shift));
        };
        chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0});
        const std::vector<std::uint8_t> rows = {0, 255, 0, 0, 255, 0, 0, 255, 255};
        std::vector<std::uint8_t> packed(compressBound(rows.size()));
        uLongf packedSize = packed.size();
        compress(packed.data(), &packedSize, rows.data(), rows.size());
        packed.resize(packedSize);
        chunk("IDAT", packed);
        chunk("IEND", {});
        return png;
    }

    std::shared_ptr<TesselFramework::AssetBundleInfo> Info(const std::string& abName) {
        return manager->GetAssetBundleInfo(abName);
    }
    int Count(const std::string& abName) { return Info(abName)->m_ReferencedCount; }
    bool Loaded(const std::string& abName) { return Info(abName)->IsLoaded(); }
    // How many engine bundles of that name are loaded.
    static int EngineCopies(const std::string& abName) {
        int copies = 0;
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            copies += bundle->GetName() == abName;
        return copies;
    }
    // Names of the loaded engine bundles, oldest first.
    static std::vector<std::string> LoadOrder() {
        std::vector<std::string> names;
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            names.push_back(bundle->GetName());
        return names;
    }

    int LineCount(Engine::LogType type, const std::string& text) const {
        int count = 0;
        for (const Line& line : Lines()) count += line.type == type && line.text == text;
        return count;
    }
    // Index of the first line with that text, or -1.
    int LineIndex(const std::string& text) const {
        const auto lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }

    TesselLua::ScriptFunction Callback(const char* name = "onLoaded") { return lua.GetFunction(name); }
    int CallCount() { return lua.GetFunction("callCount").CallResult<int>(); }
    // "argument count|key|whether an asset came" of the i-th callback (from 1).
    std::string CallInfo(int i) { return lua.GetFunction("callInfo").CallResult<std::string>(i); }

    // Steps frames until `done` holds; the engine reads files on threads of
    // its own, so the bound is a deadline rather than a number of frames.
    template <class Done>
    bool StepUntil(Done done, double dt = 0.02) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(dt);
        }
        return true;
    }

    TesselLua::ScriptState lua;
    TesselFramework::ResourceManager* manager = nullptr;
};
