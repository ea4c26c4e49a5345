/*
 * Builds a game package from a source folder: game.json is copied, scripts are compiled and stored
 * under hashed names, and the bundles follow. BuildGame first opens the source, looks for
 * Lua/Main.lua and lets BundleBuilder resolve its list, so bad input there stops the build before
 * the output folder is created. The later steps report through one shared counter.
 */
#include "app/GameBuilder.h"

#include <algorithm>
#include <filesystem>
#include <lua.hpp>
#include <memory>
#include <vector>

#include "app/BundleBuilder.h"
#include "app/FileOutput.h"
#include "app/GamePackage.h"
#include "engine/core/Errors.h"
#include "engine/host/FileBytes.h"
#include "framework/io/FileUtils.h"

namespace TesselApp {

namespace fs = std::filesystem;

namespace {

// lua_dump hands over the bytecode in pieces, so each is appended; returning 0 tells it to go on.
int AppendChunk(lua_State*, const void* data, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// Compiles a script; returns its bytecode (or nothing but the check when
// `dump` is false). A syntax error names the file and line.
std::string Compile(const std::string& source, const std::string& logicalName, bool dump) {
    std::unique_ptr<lua_State, decltype(&lua_close)> L(luaL_newstate(), &lua_close);
    if (!L) throw Engine::IoError("cannot create a Lua state");
    // The "@" marks the chunk name as a file name, so Lua's messages start like "Lua/Main.lua:3:".
    const std::string chunk = "@" + logicalName;
    if (luaL_loadbuffer(L.get(), source.data(), source.size(), chunk.c_str()) != 0)
        throw Engine::ScriptError(std::string("syntax error: ") + lua_tostring(L.get(), -1));
    std::string bytes;
    if (dump) lua_dump(L.get(), AppendChunk, &bytes);
    return bytes;
}

std::vector<fs::path> FindScripts(const fs::path& luaDir) {
    std::vector<fs::path> scripts;
    for (auto& entry : fs::recursive_directory_iterator(luaDir))
        if (entry.is_regular_file() && entry.path().extension() == ".lua") scripts.push_back(entry.path());
    // Folder iteration has no fixed order; sorting gives the steps the same order on each build.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

}  // namespace

void BuildGame(const BuildOptions& options, const std::function<void(const std::string&)>& progress) {
    const GamePackage source = OpenGamePackage(options.source);
    const fs::path root(source.root);
    const fs::path luaDir = root / "Lua";
    if (!fs::is_regular_file(luaDir / "Main.lua"))
        throw Engine::IoError(options.source + " has no Lua/Main.lua: every game starts from that script");
    const BundleBuilder bundles(source.root);
    const fs::path out(options.output);
    std::error_code ec;
    // For an output folder that does not exist yet this gives false, and the ec overload keeps it
    // from throwing.
    if (fs::equivalent(root, out, ec))
        throw Engine::IoError("the output folder must not be the source folder");
    fs::create_directories(out, ec);
    if (ec) throw Engine::IoError("cannot create " + out.string() + ": " + ec.message());

    const std::vector<fs::path> scripts = FindScripts(luaDir);
    // The 1 is game.json. Twelve scripts and three listed bundles give 12 + 1 + 4 = 17, as the
    // manifest is a step too. Each step must call report exactly once for the count to come out.
    const size_t steps = scripts.size() + 1 + bundles.StepCount();
    size_t step = 0;
    auto report = [&](const std::string& what) {
        progress("[" + std::to_string(++step) + "/" + std::to_string(steps) + "] " + what);
    };

    fs::copy_file(root / "game.json", out / "game.json", fs::copy_options::overwrite_existing, ec);
    if (ec) throw Engine::IoError("cannot write " + (out / "game.json").string() + ": " + ec.message());
    report("game.json");

    for (const fs::path& script : scripts) {
        // The generic form has "/" on every platform, and the hashed name depends on it.
        const std::string rel = fs::relative(script, luaDir).generic_string();
        const std::string logical = "Lua/" + rel;
        const std::string text = Engine::ReadFileText(script.string());
        // Source mode compiles for the syntax check alone; bytes is then empty and the text is
        // stored.
        const std::string bytes = Compile(text, logical, options.bytecode);
        WriteWholeFile(out / TesselFramework::FileUtils::Md5Path(logical, ".ast"),
                       options.bytecode ? bytes : text);
        // Source runs on either word size; bytecode only on the one it was made for.
        if (!options.bytecode)
            WriteWholeFile(out / TesselFramework::FileUtils::Md5Path("Lua_32/" + rel, ".ast"), text);
        report(logical + (options.bytecode ? " (bytecode)" : ""));
    }
    // The std::function holds a copy of report, but step is captured by reference, so the count
    // goes on.
    bundles.Build(out.string(), report);
    progress("built " + out.string() + ": " + std::to_string(scripts.size()) + " scripts, " +
             std::to_string(bundles.BundleCount()) + " bundles");
}

}  // namespace TesselApp
