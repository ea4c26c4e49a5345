#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TesselApp {

// What a game package describes about itself, from its game.json.
struct GamePackage {
    std::string root;  // absolute folder
    std::string name;
    int screenWidth = 1280;
    int screenHeight = 720;
    // The display's supported resolutions, smallest first (default: the screen size).
    std::vector<std::pair<int, int>> resolutions;
    // Names of object layers beyond the built-in ones ("layers": {"8": "Enemy"}).
    std::map<int, std::string> layers;
};

// Opens the package folder at `path`; throws Engine::IoError with a message
// fit for the user when it is missing or not a game package.
GamePackage OpenGamePackage(const std::string& path);
// Reads a game description; `where` names it in errors.
GamePackage ParseGameDescription(const std::string& text, const std::string& root, const std::string& where);

// The writable data folder a game uses when --data is not given.
std::string DefaultDataDir(const std::string& gameName);

}  // namespace TesselApp
