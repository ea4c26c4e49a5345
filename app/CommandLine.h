#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/GameBuilder.h"
#include "app/GameServerSimulator.h"

namespace TesselApp {

// `tessel run` options.
struct RunOptions {
    std::string package;
    std::string dataDir;         // empty: the per-game default folder
    std::optional<long> frames;  // run this many frames on a fixed step
    double dt = 1.0 / 60.0;      // the fixed step, with --frames
    bool androidHost = false;    // --host android: files through the substitute host
    std::string controlFile;     // --control FILE: commands read once per frame
    std::string screenshot;      // --screenshot FILE: the last frame drawn, saved as PNG
};

// The parsed command line: a subcommand and its options, or an error text.
struct CommandLine {
    std::string command;  // "run", "build", "serve", "help", "version"
    RunOptions run;
    BuildOptions build;
    ServeOptions serve;
    std::string error;  // non-empty when the words are off
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace TesselApp
