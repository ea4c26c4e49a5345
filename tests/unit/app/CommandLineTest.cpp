/*
 * Runs argument lists through ParseCommandLine and checks the result from two sides: a table of
 * inputs with the error each should give, then the values stored for valid input. Errors come back
 * as text in the result and not as exceptions, and the lists leave out the program name.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace TesselApp {
namespace {

struct Case {
    std::vector<std::string> args;
    std::string error;  // substring expected in the error, empty for success
};

TEST(CommandLineTest, RunOptionsAndErrors) {
    // Numbers must use up the whole argument, so "1x" is refused, and an empty item as in "1,,3"
    // spoils a split list. Port 0 is accepted, while 70000 lies above the highest TCP port, 65535.
    const Case cases[] = {
        {{"run", "pkg"}, ""},
        {{"run", "pkg", "--frames", "10", "--dt", "0.02", "--data", "d"}, ""},
        {{}, "no command"},
        {{"jump"}, "unknown command jump"},
        {{"run"}, "needs a game package"},
        {{"run", "pkg", "--bogus"}, "unknown option --bogus"},
        {{"run", "pkg", "--frames"}, "--frames needs"},
        {{"run", "pkg", "--frames", "-3"}, "--frames needs"},
        {{"run", "pkg", "--frames", "1x"}, "--frames needs"},
        {{"run", "pkg", "--dt", "0"}, "--dt needs"},
        {{"run", "pkg", "--dt", "abc"}, "--dt needs"},
        {{"run", "pkg", "other"}, "unexpected argument other"},
        {{"run", "pkg", "--host", "ios"}, "--host needs android or desktop"},
        {{"run", "pkg", "--screenshot"}, "--screenshot needs a file"},
        {{"serve", "--port", "0", "--compress", "--split", "1,3,7", "--routed"}, ""},
        {{"serve", "--port", "70000"}, "--port needs"},
        {{"serve", "--split", "1,,3"}, "--split needs"},
        {{"serve", "--bogus"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = ParseCommandLine(c.args);
        // Success needs its own branch, because find("") succeeds on every string and would let an
        // unexpected error pass.
        if (c.error.empty())
            EXPECT_EQ(cl.error, "") << c.args.size();
        else
            EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
    }
    const CommandLine full =
        ParseCommandLine({"run", "pkg", "--frames", "10", "--dt", "0.02", "--data", "d"});
    EXPECT_EQ(full.run.package, "pkg");
    EXPECT_EQ(*full.run.frames, 10);
    EXPECT_DOUBLE_EQ(full.run.dt, 0.02);
    EXPECT_EQ(full.run.dataDir, "d");
    EXPECT_EQ(ParseCommandLine({"run", "pkg", "--screenshot", "s.png"}).run.screenshot, "s.png");
    // The option alone, without a command word, is turned into the command "help".
    EXPECT_EQ(ParseCommandLine({"--help"}).command, "help");
    const CommandLine serve = ParseCommandLine({"serve", "--split", "1,3,7", "--compress"});
    EXPECT_EQ(serve.serve.split, (std::vector<size_t>{1, 3, 7}));
    EXPECT_TRUE(serve.serve.compress);
}

}  // namespace
}  // namespace TesselApp
