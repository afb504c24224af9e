// pelmora --headless --autoplay --days N as a player runs it: status, the day lines, the flags.

#include "PlainFrames.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// The build's content with plain character and furniture sheets, where the real ones are not built.
class Content {
public:
    Content() {
        std::filesystem::copy(PELMORA_BUILD_DIR "/res", folder.path(), std::filesystem::copy_options::recursive);
        for (const char* sheet : {"roles.plist", "sceneobj.plist"})
            if (!std::filesystem::exists(folder / sheet)) pel::test::writeRestaurantSheet((folder / sheet).string());
    }
    std::string str() const { return folder.str(); }

private:
    pel::test::TempDir folder;
};

// Runs the executable on an empty data folder; standard output only, and the exit status.
std::pair<int, std::string> autoplay(const std::string& flags) {
    static const Content content;
    pel::test::TempDir folder;
    const std::string command = "PELMORA_RES_DIR='" + content.str() + "' '" PELMORA_BUILD_DIR "/pelmora' --data-dir '" +
                                folder.str() + "' " + flags + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, out};
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) out += static_cast<char>(c);
    const int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(AutoPlayCommand, ThreeSeededDaysPrintTheSameThreeLinesTwice) {
    const auto [status, out] = autoplay("--headless --autoplay --days 3 --seed 7");
    EXPECT_EQ(status, 0);
    for (const char* day : {"day 1: cash ", "\nday 2: cash ", "\nday 3: cash "}) EXPECT_NE(out.find(day), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_EQ(autoplay("--headless --autoplay --days 3 --seed 7"), std::make_pair(0, out));
}

TEST(AutoPlayCommand, DaysAndAutoplayGoTogether) {
    for (const char* flags : {"--headless --autoplay", "--headless --days 2", "--headless --autoplay --days 0",
                              "--headless --autoplay --days 2 --seconds 5"})
        EXPECT_EQ(autoplay(flags).first, 2) << flags;
}

} // namespace
