// The save over long games of the automatic player: in four months "save.db-wal" never holds more
// than a day of writes, and days played on a full disk reach the save once there is room again.

#include "scene/SceneFixture.h"

#include "autoplay/HXAutoPlayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#if !defined(__EMSCRIPTEN__)
#include <sys/mount.h>
#endif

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
    player.attach(*gd, *scene, game->stories());
    ASSERT_TRUE(player.play(120));
    EXPECT_EQ(days, 120);
    EXPECT_GT(largest, 0u) << "the log was never measured";
    EXPECT_LT(largest, 4u << 20);
    EXPECT_EQ(gd->getToday(), 121);
}

// The day and the cash the save file holds, read beside the game.
std::pair<int, int> savedDayAndCash(const std::filesystem::path& save) {
    sqlite3* db = nullptr;
    std::pair<int, int> found{-1, -1};
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT day.day, resturant.cash FROM day, resturant WHERE day.id=1 AND resturant.id=1",
                           -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        found = {sqlite3_column_int(read, 0), sqlite3_column_int(read, 1)};
    sqlite3_finalize(read);
    sqlite3_close(db);
    return found;
}

TEST_F(SaveLogTest, DaysPlayedOnAFullDiskReachTheSaveWhenRoomReturns) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the WebAssembly build cannot mount a small disk";
#else
    if (::mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=2m,mode=0700") != 0)
        GTEST_SKIP() << "no right to mount a small disk here";
    HXAutoPlayer player([](const std::string&) {});
    start();
    player.attach(*gd, *scene, game->stories());
    ASSERT_TRUE(player.play(2));
    gd->save().finishBackgroundWork();
    {
        std::ofstream filler(data / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    ASSERT_TRUE(player.play(4)); // the days played count from the start
    EXPECT_FALSE(gd->save().keepsProgress());
    EXPECT_LT(savedDayAndCash(data / "save.db").first, gd->getToday());

    // Room again: the next morning writes the save back, and the days after go on being saved.
    std::filesystem::remove(data / "filler");
    ASSERT_TRUE(player.play(6));
    gd->save().finishBackgroundWork();
    EXPECT_TRUE(gd->save().keepsProgress());
    EXPECT_EQ(savedDayAndCash(data / "save.db"), std::make_pair(gd->getToday(), gd->getCash()));
    EXPECT_TRUE(std::filesystem::exists(data / ("save" + std::to_string(gd->getToday()) + ".db")));
    TearDown();
    ::umount2(data.path().c_str(), MNT_DETACH);
    SetUp();
#endif
}

} // namespace
