#pragma once
#include <atomic>

#include "app/CommandLine.h"

namespace TesselApp {

// Runs a game package: builds the engine and the boot scene, steps frames
// until the game quits, the frame budget ends or `interrupt` is set, and
// returns the process exit code.
int RunGame(const RunOptions& options, const std::atomic<bool>& interrupt);

}  // namespace TesselApp
