/*
 * Turns a package folder, or the text of its game.json, into a checked GamePackage.
 * OpenGamePackage tests the folder and passes the text on to ParseGameDescription, which touches
 * no files, so GameRunner can also give it a description read through the Android host. JSON
 * errors and failed range checks both leave as Engine::IoError with `where` in the message.
 * DefaultDataDir stands apart: it builds a path from the environment and creates nothing.
 */
#include "app/GamePackage.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"

namespace TesselApp {

namespace fs = std::filesystem;

GamePackage OpenGamePackage(const std::string& path) {
    // With an error code the tests return false instead of throwing, so a path that cannot be
    // examined ends in one of the IoErrors below.
    std::error_code ec;
    if (!fs::exists(path, ec)) throw Engine::IoError("no such game package: " + path);
    if (!fs::is_directory(path, ec)) throw Engine::IoError(path + " is not a game package (not a folder)");
    const fs::path desc = fs::path(path) / "game.json";
    if (!fs::is_regular_file(desc, ec))
        throw Engine::IoError(path + " is not a game package: it has no game.json");
    return ParseGameDescription(Engine::ReadFileText(desc.string()),
                                fs::absolute(path).lexically_normal().string(), desc.string());
}

GamePackage ParseGameDescription(const std::string& text, const std::string& root, const std::string& where) {
    GamePackage pkg;
    pkg.root = root;
    // filename() of "/games/demo/" is empty, so the slash must go before the name can fall back to
    // "demo".
    if (!pkg.root.empty() && pkg.root.back() == '/') pkg.root.pop_back();
    try {
        auto doc = nlohmann::json::parse(text);
        pkg.name = doc.value("name", fs::path(pkg.root).filename().string());
        if (doc.contains("screen")) {
            pkg.screenWidth = doc["screen"].value("width", pkg.screenWidth);
            pkg.screenHeight = doc["screen"].value("height", pkg.screenHeight);
            for (const auto& r : doc["screen"].value("resolutions", nlohmann::json::array()))
                pkg.resolutions.emplace_back(r.at(0).get<int>(), r.at(1).get<int>());
        }
        // Needs a name of its own: items() refers to the object, and a temporary would be gone
        // before the loop body runs.
        const nlohmann::json layers = doc.value("layers", nlohmann::json::object());
        for (const auto& [key, value] : layers.items()) {
            std::size_t used = 0;
            int layer = -1;
            try {
                layer = std::stoi(key, &used);
            } catch (const std::logic_error&) {
            }
            // For "8x" stoi gives 8 but uses one of two characters, so the key is refused. For
            // "abc" it throws and the layer stays -1.
            if (used != key.size() || layer < 0 || layer > 31)
                throw Engine::IoError(where + " is not valid: layer \"" + key +
                                      "\" is not a number from 0 to 31");
            pkg.layers[layer] = value.get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        throw Engine::IoError(where + " is not valid: " + e.what());
    }
    for (const auto& [w, h] : pkg.resolutions)
        if (w <= 0 || h <= 0) throw Engine::IoError(where + " is not valid: resolutions must be positive");
    if (pkg.screenWidth <= 0 || pkg.screenHeight <= 0)
        throw Engine::IoError(where + " is not valid: the screen size must be positive");
    // The name becomes a folder in DefaultDataDir, where a slash or ".." would lead out of
    // "tessel".
    if (pkg.name.empty() || pkg.name.find('/') != std::string::npos || pkg.name == "." || pkg.name == "..")
        throw Engine::IoError(where + " is not valid: \"name\" must be a plain file name");
    return pkg;
}

std::string DefaultDataDir(const std::string& gameName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With HOME=/home/u alone, "demo" gives
    // /home/u/.local/share/tessel/demo.
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local/share";
    return (base / "tessel" / gameName).string();
}

}  // namespace TesselApp
