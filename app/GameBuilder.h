#pragma once
#include <functional>
#include <string>

namespace TesselApp {

struct BuildOptions {
    std::string source;  // game source folder: game.json, Lua/ and Assets/Res/
    std::string output;  // package folder to write
    bool bytecode = false;
};

// Turns a game source folder into a game package: game.json copied, each
// script of Lua/ checked and stored under the hashed name of its logical
// path ("Lua/a/b.lua"), as source or as LuaJIT bytecode. Source scripts are
// stored for the 32-bit folder ("Lua_32/") too; then the bundles that
// game.json lists and their manifest (BundleBuilder). `progress` receives one
// line per step. Throws Engine::IoError (bad input) or Engine::ScriptError
// (a script that does not compile) with a message fit for the user.
void BuildGame(const BuildOptions& options, const std::function<void(const std::string&)>& progress);

}  // namespace TesselApp
