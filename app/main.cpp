/*
 * Parses the command line and runs one command, turning its result into the process exit code.
 * Help and version answer at once; the commands that do work run inside one try block, so an
 * exception becomes a line on stderr. RunGame and ServeGameServer watch g_interrupt and stop by
 * themselves, while a build does not look at it.
 */
#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBuilder.h"
#include "app/GameRunner.h"

namespace {

std::atomic<bool> g_interrupt{false};

// Does nothing but set the flag, since little else is allowed in a signal handler.
void OnSignal(int) {
    g_interrupt = true;
}

constexpr int kUsageExitCode = 2;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const TesselApp::CommandLine cl = TesselApp::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tessel: %s\n\n%s", cl.error.c_str(), TesselApp::UsageText().c_str());
        return kUsageExitCode;
    }
    if (cl.command == "help") {
        std::fputs(TesselApp::UsageText().c_str(), stdout);
        return 0;
    }
    if (cl.command == "version") {
        std::puts("tessel 0.1.0");
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        if (cl.command == "serve")
            return TesselApp::ServeGameServer(cl.serve, g_interrupt, [](const std::string& line) {
                std::puts(line.c_str());
                // Output to a pipe is buffered in blocks, so without the flush a reader would see
                // the port line late.
                std::fflush(stdout);
            });
        if (cl.command == "build") {
            TesselApp::BuildGame(cl.build, [](const std::string& line) { std::puts(line.c_str()); });
            return 0;
        }
        return TesselApp::RunGame(cl.run, g_interrupt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel %s: %s\n", cl.command.c_str(), e.what());
        return kUsageExitCode;
    }
}
