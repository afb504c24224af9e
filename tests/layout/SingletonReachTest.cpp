// The game's parts work with what they were handed when made: no code of the game finds an object
// through a getInstance() of its own (the host's calls reach the launched game through AppShell::game(),
// the one door the README names). The restaurant scene is the game's view and stays small enough to
// read at one sitting.

#include "SourceLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pel::test {
namespace {

TEST(SingletonReach, NoCodeOfTheGameCallsGetInstance) {
    std::ostringstream hits;
    forEachSourceLine({"engine", "src", "desktop", "web"}, [&](const std::string& file, int number, const std::string& code) {
        if (code.find("getInstance(") != std::string::npos) hits << file << ":" << number << ": " << code << "\n";
    });
    EXPECT_TRUE(hits.str().empty()) << hits.str();
}

TEST(SingletonReach, TheSceneStaysAView) {
    int lines = 0;
    forEachSourceLine({"src/scene"}, [&](const std::string& file, int, const std::string&) {
        lines += file.rfind("src/scene/HXResturantScene", 0) == 0;
    });
    EXPECT_GT(lines, 0);
    EXPECT_LE(lines, 1100);
}

} // namespace
} // namespace pel::test
