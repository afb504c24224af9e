/*
 * Drives a restaurant into bankruptcy and checks the two ways out: going back to a daily backup,
 * or a new game when no backup is left. The choice of the day is tested alone on made-up sets of
 * backups. The other tests play a game through RewindTest, posting the player's answers as events
 * and reading the outcome from the game state, the recorded notifications and the files in the
 * save folder.
 */
#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "progress/HXPoChanController.h"
#include "save/UTSaveLock.h"

#include "support/Platform.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using pel::test::GameStateTest;

TEST(RewindChoice, GoesBackAWeekOrToTheOldestBackupAfterIt) {
    // Backups exist for days 1 to today except the missing ones, and a result of 0 means nothing
    // to go back to. On day 20 the search begins at 20 - 7 = 13 and moves forward, so with 13 gone
    // it gives 14.
    const struct { int today; std::set<int> missing; int restored; } cases[] = {
        {8, {}, 1},      // 8 - 7 = 1 is not above 1
        {9, {}, 2},
        {20, {13}, 14},
        {5, {}, 1},
        {1, {}, 1},      // the first day: its own backup
        {1, {1}, 0},
        {20, {13, 14, 15, 16, 17, 18, 19}, 0}, // today's own backup is never the fallback
    };
    for (const auto& c : cases) {
        const auto exists = [&](int day) { return day >= 1 && day <= c.today && !c.missing.count(day); };
        EXPECT_EQ(HXPoChanController::chooseBackupDay(c.today, exists), c.restored) << "day " << c.today;
    }
}

class RewindTest : public GameStateTest {
protected:
    // Day 2 begins with wages the restaurant cannot pay.
    void goBankruptOnDayTwo() {
        // Day 1 begins before the hire, so going back to it gives no staff and 2000 in cash, less
        // than the 3000 in wages due on day 2.
        gd->startDayCelue();
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = "甲";
        vo->xinzi = 3000;
        gd->addEmployee(std::move(vo));
        gd->nextDay();
        // Recording is set up once per test, or a second bankruptcy would be counted twice. What
        // was heard stays, so a caller clears it before going bankrupt again, or the count of one
        // below fails.
        if (!listening) record({notify::N_GAME_OVER, notify::N_UI_JUQING_CHAT, notify::N_GAMEDATA_CELUE_STARTED});
        listening = true;
        gd->startDayCelue();
        ASSERT_EQ(count(notify::N_GAME_OVER), 1);
    }
    void choose(int option) { pel::Director::get().events().post(notify::N_UI_JUQING_CHOSEN, option); }
    std::filesystem::path file(const std::string& name) const { return data / name; }
    int keptBankruptSaves() const {
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const std::string name = entry.path().filename().string();
            // The extension is checked too, since a log beside a kept save shares its prefix but
            // ends in .db-wal.
            kept += name.rfind(std::string(HXPoChanController::kBankruptSaveStem) + "-", 0) == 0 &&
                    entry.path().extension() == ".db";
        }
        return kept;
    }
    bool listening = false;
};

TEST_F(RewindTest, BankruptcyRestoresTheBackupAndReloadsFromIt) {
    start();
    goBankruptOnDayTwo();
    ASSERT_EQ(count(notify::N_UI_JUQING_CHAT), 1);
    heard.clear();
    choose(HXPoChanController::kRewindOption);
    // Back at the start of day 1 of the new game: no staff, the starter cash, the day begun.
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_TRUE(gd->getEmployees().empty());
    EXPECT_EQ(gd->getStaticItems().size(), 16u);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_CELUE_STARTED}));
    // The dialogue is closed: a stray answer later changes nothing.
    gd->setCash(1234);
    choose(HXPoChanController::kRewindOption);
    EXPECT_EQ(gd->getCash(), 1234);
}

TEST_F(RewindTest, WithoutBackupsTheSaveStaysAndANewGameIsOffered) {
    start();
    goBankruptOnDayTwo();
    for (int day = 1; day <= 2; ++day) std::filesystem::remove(file("save" + std::to_string(day) + ".db"));
    const int cash = gd->getCash();
    heard.clear();
    choose(HXPoChanController::kRewindOption);
    ASSERT_EQ(count(notify::N_UI_JUQING_CHAT), 1);
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedString("时光无法倒流"));
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_EQ(gd->getCash(), cash);
    // Loaded again, the cash must still match: the refused rewind changed neither the state nor
    // the save.
    gd->loadResturantData();
    EXPECT_EQ(gd->getCash(), cash);

    choose(HXPoChanController::kNewGameOption);
    EXPECT_EQ(keptBankruptSaves(), 1);
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_TRUE(gd->getEmployees().empty());
    // This file was deleted above, so finding it shows that the new game has made its own backup
    // of day 1.
    EXPECT_TRUE(std::filesystem::exists(file("save1.db")));

    // A second bankruptcy given up the same way keeps its save beside the first one.
    heard.clear();
    goBankruptOnDayTwo();
    // The new game's backups go too, or the rewind would succeed and no new game would be offered.
    for (int day = 1; day <= 2; ++day) std::filesystem::remove(file("save" + std::to_string(day) + ".db"));
    choose(HXPoChanController::kRewindOption);
    choose(HXPoChanController::kNewGameOption);
    EXPECT_EQ(keptBankruptSaves(), 2);
}


TEST_F(RewindTest, AGameInMemoryRewindsAndStartsOverInMemoryLeavingTheFilesAlone) {
    PELMORA_NEEDS_FILE_LOCKS();
    start();
    // The first game has to end before otherCopy can take the folder; its save.db and backup 1
    // stay on disk for the game in memory to read.
    endGame();
    UTSaveLock otherCopy; // another copy of the game holds the folder
    ASSERT_TRUE(otherCopy.acquire(data.str()));
    const auto bytesOf = [this](const char* name) {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string save = bytesOf("save.db");
    start();
    ASSERT_TRUE(gd->playsInMemory());

    goBankruptOnDayTwo();
    choose(HXPoChanController::kRewindOption); // from backup 1 on disk, into memory
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getCash(), 2000);

    // With backup 1 gone, the second rewind from day 2 has nothing to restore and leads to the new
    // game instead.
    std::filesystem::remove(file("save1.db"));
    heard.clear();
    goBankruptOnDayTwo();
    choose(HXPoChanController::kRewindOption);
    choose(HXPoChanController::kNewGameOption);
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_TRUE(gd->getEmployees().empty());
    EXPECT_EQ(keptBankruptSaves(), 0);
    EXPECT_EQ(bytesOf("save.db"), save);
    EXPECT_FALSE(std::filesystem::exists(file("save2.db")));
}

} // namespace
