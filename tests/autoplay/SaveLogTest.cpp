// The log beside the save over a long game: the automatic player plays four months, and at no day's
// end does "save.db-wal" hold more than a day of writes.

#include "scene/SceneFixture.h"

#include "autoplay/HXAutoPlayer.h"

#include <algorithm>
#include <filesystem>

namespace {

using pel::test::SceneFixture;

class SaveLogTest : public SceneFixture {};

TEST_F(SaveLogTest, OneHundredTwentyDaysKeepTheLogUnderFourMegabytes) {
    const std::filesystem::path log = data / "save.db-wal";
    std::uintmax_t largest = 0;
    int days = 0;
    HXAutoPlayer player([&](const std::string& line) {
        if (line.find(": cash ") == std::string::npos) return;
        ++days;
        std::error_code ec;
        largest = std::max(largest, std::filesystem::file_size(log, ec) * !ec);
    });
    start();
    ASSERT_TRUE(player.play(120));
    EXPECT_EQ(days, 120);
    EXPECT_GT(largest, 0u) << "the log was never measured";
    EXPECT_LT(largest, 4u << 20);
    EXPECT_EQ(gd->getToday(), 121);
}

} // namespace
