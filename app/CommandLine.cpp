/*
 * Turns the words after the program name into a CommandLine and holds the help text. The first
 * word picks a subcommand, whose parser fills its own options struct from the words that follow
 * and returns an error text, empty when all is well. Parsing stops at the first error, so the
 * options may be half filled when error is set. Callers therefore have to look at error before
 * they use the rest.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace TesselApp {

namespace {

// Succeeds only when the whole text is the number, so "10x" fails. The integer branch takes no
// leading space or "+", refuses "-1" for an unsigned type and fails on overflow; stod in the other
// branch accepts more, "nan" and "inf" included. The output may be changed on failure too, so use
// it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (const std::exception&) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

std::string ParseRun(const std::vector<std::string>& args, size_t i, RunOptions& run) {
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value so that the loop does not read it as a word of its own, and gives
        // null when the option is the last word. The value is taken as it stands, so "-5" reaches
        // the range check of --frames.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--data") {
            const std::string* v = value();
            if (!v) return "--data needs a folder";
            run.dataDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value();
            long n = 0;
            if (!v || !ParseNumber(*v, n) || n < 0)
                return "--frames needs a whole number of frames (0 or more)";
            run.frames = n;
        } else if (a == "--dt") {
            const std::string* v = value();
            double dt = 0;
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused as well.
            if (!v || !ParseNumber(*v, dt) || !(dt > 0 && dt <= 10))
                return "--dt needs seconds per frame (above 0, at most 10)";
            run.dt = dt;
        } else if (a == "--host") {
            const std::string* v = value();
            if (!v || (*v != "android" && *v != "desktop")) return "--host needs android or desktop";
            run.androidHost = *v == "android";
        } else if (a == "--control") {
            const std::string* v = value();
            if (!v) return "--control needs a file";
            run.controlFile = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v) return "--screenshot needs a file";
            run.screenshot = *v;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else if (run.package.empty()) {
            run.package = a;
        } else {
            return "unexpected argument " + a;
        }
    }
    // Checked last because the package may come after the options; an empty argument counts as
    // none.
    if (run.package.empty()) return "run needs a game package";
    return {};
}

// Plain words are collected and counted at the end, so --bytecode may stand anywhere among them,
// and one folder or three give the same message.
std::string ParseBuild(const std::vector<std::string>& args, size_t i, BuildOptions& build) {
    std::vector<std::string> positional;
    for (; i < args.size(); ++i) {
        if (args[i] == "--bytecode")
            build.bytecode = true;
        else if (!args[i].empty() && args[i][0] == '-')
            return "unknown option " + args[i];
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2) return "build needs a source folder and an output folder";
    build.source = positional[0];
    build.output = positional[1];
    return {};
}

std::string ParseServe(const std::vector<std::string>& args, size_t i, ServeOptions& serve) {
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--port") {
            unsigned port = 0;
            // The bounds test comes first, as ++i would otherwise step past the last word. The
            // range is checked before the number is narrowed to 16 bits, so 70000 is refused and
            // not cut down to 4464.
            if (i + 1 >= args.size() || !ParseNumber(args[++i], port) || port > 65535)
                return "--port needs a port number (0 to 65535; 0 picks a free one)";
            serve.port = static_cast<std::uint16_t>(port);
        } else if (a == "--compress") {
            serve.compress = true;
        } else if (a == "--routed") {
            serve.routed = true;
        } else if (a == "--split") {
            if (i + 1 >= args.size()) return "--split needs sizes such as 1,3,7";
            std::string list = args[++i];
            // Takes one size per turn. For "1,3,7" (5 characters) start goes 0, 2, 4 and then 6,
            // which ends the loop. The test is <= so that "1," still gets a turn at start 2, finds
            // an empty piece and is refused, as is an empty list.
            for (size_t start = 0; start <= list.size();) {
                const size_t comma = std::min(list.find(',', start), list.size());
                size_t n = 0;
                if (!ParseNumber(list.substr(start, comma - start), n) || n == 0)
                    return "--split needs positive sizes separated by commas, such as 1,3,7";
                // Repeated --split options append to the same list and do not replace it.
                serve.split.push_back(n);
                start = comma + 1;
            }
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

}  // namespace

// The command is set before its parser runs and stays set when that fails; it is empty only when
// none was given or the word is unknown. Words after help or --version are not looked at.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    if (args.empty()) {
        cl.error = "no command given";
        return cl;
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        cl.command = "help";
    } else if (first == "--version") {
        cl.command = "version";
    } else if (first == "run") {
        cl.command = "run";
        cl.error = ParseRun(args, 1, cl.run);
    } else if (first == "serve") {
        cl.command = "serve";
        cl.error = ParseServe(args, 1, cl.serve);
    } else if (first == "build") {
        cl.command = "build";
        cl.error = ParseBuild(args, 1, cl.build);
    } else {
        cl.error = "unknown command " + first;
    }
    return cl;
}

std::string UsageText() {
    // The raw string keeps its line breaks and spaces as typed, and the first )" inside it would
    // end the literal. Options and defaults are written out by hand, so a change in the parsers
    // above or in the option structs has to be made here too; the 0.016667 of --dt, for one, is
    // the 1.0 / 60.0 of RunOptions.
    return R"(usage: tessel <command> [options]

commands:
  run PACKAGE [options]   run a game package (a folder holding game.json; with
                          --host android also a zip archive, like an application package)
      --data DIR          writable data folder (default: ~/.local/share/tessel/<game name>)
      --frames N          run N frames on a fixed step, then stop (headless CI, bots)
      --dt S              seconds per frame with --frames (default 0.016667)
                          Without --frames the game runs in real time until it quits
                          or is interrupted.
      --host android|desktop
                          android: files are read through a substitute Android host
                          (device settings, host messages); desktop (default): the
                          file system
      --control FILE      commands appended to FILE are applied once per frame:
                            pause true|false, focus true|false, quit [CODE],
                            message TEXT (a host message), set NAME VALUE
                            (Android host settings: deviceId, deviceSSID,
                            networkName, deviceInfo, obbPath),
                            pointer down|move|up X Y (screen pixels, origin
                            bottom left; takes effect at the next frame),
                            scroll DX DY (a scroll-wheel turn at the pointer:
                            DY 1 is one notch up, DX to the right),
                            key down|up NAME (space, left, a, ...; the axes
                            Horizontal/Vertical follow the arrows and WASD)
      --screenshot FILE   when the game ends, save the last frame it drew to FILE
                          as a PNG image
  build SRC OUT [--bytecode]
                          build a game package from a source folder (game.json,
                          Lua/ with Lua/Main.lua, Assets/Res/); scripts are stored
                          under hashed names, as source or, with --bytecode, as
                          LuaJIT bytecode; the bundles game.json lists are packed
                          with StreamingAssets.xml (see docs/game-package.md)
  serve [options]         a game-server simulator on 127.0.0.1 for developers: answers
                          every request with a response carrying its command, id and
                          content; runs until interrupted
      --port N            port to listen on (default 0: a free one, printed)
      --compress          zlib-compress the content of every response
      --split 1,3,7       write each response in pieces of these sizes, in turn
      --routed            requests carry a server type and id
  help, --help            show this text
  --version               show the version

The exit code is the one the game passes to Engine.Application.Quit(code);
0 when it ends normally, 1 when its start-up fails, 2 for bad command-line input
or a bad package.
)";
}

}  // namespace TesselApp
