// The executable's flags, run as a player or a script would run it.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

pel::test::CommandRun runGame(const std::string& args, const std::string& dataDir) {
    // The executable is built beside the tests' build tree root.
    return pel::test::runCommand("PELMORA_DATA_DIR='" + dataDir + "' '" PELMORA_BUILD_DIR "/pelmora' " + args + " 2>&1");
}

TEST(Executable, FlagsGiveTheirStatusAndText) {
    struct Case {
        const char* args;
        int status;
        const char* text; // must appear in the output
    } cases[] = {
        {"--help", 0, "--headless"},
        {"--version", 0, "pelmora "},
        {"--headless --seconds 5", 0, ""},
        {"--headless --seed 7 --lang en --seconds 0.5", 0, ""},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--lang fr", 2, "usage: pelmora"},
        {"--seed abc", 2, "--seed takes a whole number"},
        {"--seconds 5", 2, "--seconds needs --headless"},
        {"--headless --seconds", 2, "--seconds needs a value"},
        {"--headless --seconds inf", 2, "--seconds takes a number of seconds"},
    };
    pel::test::TempDir dir;
    for (const Case& c : cases) {
        pel::test::CommandRun r = runGame(c.args, dir.str());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.text), std::string::npos) << c.args << "\n" << r.out;
    }
}

} // namespace
