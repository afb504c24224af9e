// pelmora --headless --autoplay --days N as a player runs it: status, the day lines, the flags.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Runs the executable on an empty data folder; standard output only, and the exit status.
std::pair<int, std::string> autoplay(const std::string& flags) {
    pel::test::TempDir folder;
    const pel::test::CommandRun run = pel::test::runCommand("'" PELMORA_BUILD_DIR "/pelmora' --data-dir '" +
                                                            folder.str() + "' " + flags + " 2>/dev/null");
    return {run.status, run.out};
}

TEST(AutoPlayCommand, ThreeSeededDaysPrintTheSameThreeLinesTwice) {
    const auto [status, out] = autoplay("--headless --autoplay --days 3 --seed 7");
    EXPECT_EQ(status, 0);
    for (const char* day : {"day 1: cash ", "\nday 2: cash ", "\nday 3: cash "}) EXPECT_NE(out.find(day), std::string::npos) << out;
    std::size_t dayLines = 0;
    for (std::size_t at = out.find(": cash "); at != std::string::npos; at = out.find(": cash ", at + 1)) ++dayLines;
    EXPECT_EQ(dayLines, 3u) << out;
    EXPECT_EQ(autoplay("--headless --autoplay --days 3 --seed 7"), std::make_pair(0, out));
}

TEST(AutoPlayCommand, DaysAndAutoplayGoTogether) {
    for (const char* flags : {"--headless --autoplay", "--headless --days 2", "--headless --autoplay --days 0",
                              "--headless --autoplay --days 2 --seconds 5"})
        EXPECT_EQ(autoplay(flags).first, 2) << flags;
}

} // namespace
