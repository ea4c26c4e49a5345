#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "../EngineFixture.h"
#include "../ScratchDir.h"
#include "engine/assets/AssetStore.h"

// A fresh engine and scratch folder, with asset files made by Python
// (make_bundle.py) rather than by the engine itself.
class AssetFixture : public EngineFixture {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::AssetStore::Instance().UnloadUnusedAssets();
    }
    void TearDown() override {
        Engine::AssetStore::Instance().UnloadUnusedAssets();
        EngineFixture::TearDown();
    }

    // Writes the file `out` (relative to the scratch folder) from a recipe of
    // make_bundle.py and returns its path.
    std::string Make(const std::string& out, json recipe) {
        recipe["out"] = scratch / out;
        const std::string recipeFile =
            scratch.Write("recipes/" + std::to_string(m_recipes++) + ".json", recipe.dump());
        const char* source = std::getenv("TESSEL_SOURCE_DIR");
        const std::string script =
            std::string(source ? source : ".") + "/tests/unit/engine/assets/make_bundle.py";
        const std::string command = "python3 '" + script + "' '" + recipeFile + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return recipe["out"];
    }

    static json Png(const std::string& name, int w, int h, const std::vector<int>& rgba) {
        return {{"name", name}, {"png", {{"width", w}, {"height", h}, {"rgba", rgba}}}};
    }
    static json Wav(const std::string& name, int channels, int rate, int bits,
                    const std::vector<int>& samples) {
        return {{"name", name},
                {"wav", {{"channels", channels}, {"rate", rate}, {"bits", bits}, {"samples", samples}}}};
    }
    static json Json(const std::string& name, json value) {
        return {{"name", name}, {"json", std::move(value)}};
    }

    // Steps frames until `done` holds; the background threads run meanwhile,
    // so the bound is a deadline, not a number of frames.
    template <class Done>
    void StepUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) Step(0.016);
        ASSERT_TRUE(done());
    }

    // True when a console warning containing `part` was written.
    bool Warned(const std::string& part) const {
        for (const auto& line : lines)
            if (line.type == Engine::LogType::Warning && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    ScratchDir scratch{"assets"};

private:
    int m_recipes = 0;
};
