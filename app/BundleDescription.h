#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AssetPattern.h"

namespace TesselApp {

// One entry of a bundle's "assets" list: a path pattern and the index
// members given with it (a texture's "sprites").
struct BundleAssetEntry {
    AssetPattern pattern;
    nlohmann::json record = nlohmann::json::object();
};

// A bundle as the "bundles" list of game.json describes it (see
// docs/game-package.md, "Building bundles").
struct BundleDescription {
    std::string name;
    std::vector<BundleAssetEntry> assets;
    std::vector<std::string> dependencies;

    // Reads and checks the whole list: names given once, known members,
    // patterns under the resources root, dependencies on listed bundles and
    // no dependency cycle. Raises Engine::IoError whose message starts with
    // `where` (the game.json path) and names the bundle and the problem.
    static std::vector<BundleDescription> ParseList(const nlohmann::json& list, const std::string& where);
};

}  // namespace TesselApp
