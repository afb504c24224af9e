// The automatic player on a new game: three days played, the accounts in the save agree with the
// bills paid, a backup for every day begun, and the same seed plays the same days.

#include "scene/SceneFixture.h"

#include "autoplay/HXAutoPlayer.h"

#include <filesystem>

namespace {

using pel::test::SceneFixture;

class AutoPlayerTest : public SceneFixture {
protected:
    // Plays `days` days in a fresh game and returns the lines; bills paid are summed per day.
    std::vector<std::string> play(int days) {
        std::vector<std::string> lines;
        HXAutoPlayer player([&lines](const std::string& line) { lines.push_back(line); });
        pel::Director::get().events().listen(notify::N_BAIXING_JIEZHANG, [this](const pel::EventData& d) {
            bills[gd->getToday()] += d.asInt();
        });
        start();
        player.attach(*gd, *scene, game->stories());
        EXPECT_TRUE(player.play(days));
        return lines;
    }
    std::map<int, int> bills;
};

// The day lines among the report's lines (story events and guide phrases follow their day's line).
std::vector<std::string> dayLines(const std::vector<std::string>& lines) {
    std::vector<std::string> days;
    for (const std::string& line : lines)
        if (line.find(": cash ") != std::string::npos) days.push_back(line);
    return days;
}

TEST_F(AutoPlayerTest, PlaysDaysThatAddUpAndKeepsTheBackups) {
    const std::vector<std::string> lines = dayLines(play(3));
    ASSERT_EQ(lines.size(), 3u);
    for (int day = 1; day <= 3; ++day) {
        const HXHistoryVO* stats = gd->getStats(day);
        ASSERT_NE(stats, nullptr) << day;
        EXPECT_GT(stats->deliveredClientCount, 0) << day;
        EXPECT_GT(stats->shouru, 0) << day;
        EXPECT_EQ(stats->shouru, bills[day]) << day;
        EXPECT_EQ(lines[static_cast<std::size_t>(day - 1)].rfind("day " + std::to_string(day) + ": cash ", 0), 0u) << lines[day - 1];
    }
    gd->save().finishBackgroundWork(); // the morning's backup is taken off the game's frames
    for (int day = 1; day <= 4; ++day) EXPECT_TRUE(std::filesystem::exists(data / ("save" + std::to_string(day) + ".db"))) << day;
    // The accounts were saved, not only kept in memory.
    gd->loadStats();
    EXPECT_EQ(gd->getStats(2)->shouru, bills[2]);

    // A second game with the same seed plays the same days.
    TearDown();
    bills.clear();
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    SetUp();
    EXPECT_EQ(dayLines(play(3)), lines);
}

TEST_F(AutoPlayerTest, TurnsTimeBackWhenBankruptAndPlaysOn) {
    {
        // A chef the restaurant cannot pay joins after the first day's backup.
        HXGameData* saved = state();
        saved->loadGameState();
        auto chef = std::make_unique<HXEmployeeVO>();
        chef->type = chef->typeToday = eEmployeeType::ChuShi;
        chef->head = 102;
        chef->body = 501;
        chef->xinzi = 100000;
        saved->addEmployee(std::move(chef));
        pending.reset(); // the game opens the save anew
    }
    record({notify::N_GAME_OVER});
    const std::vector<std::string> lines = dayLines(play(1));
    EXPECT_EQ(count(notify::N_GAME_OVER), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("day 1: ", 0), 0u) << lines[0];
    for (const auto& vo : gd->getEmployees()) EXPECT_NE(vo->xinzi, 100000);
    EXPECT_GT(gd->getStats(1)->shouru, 0);
}

// A rich and popular restaurant grows one level a morning while the cash keeps a reserve; a poor one
// does not try.
TEST_F(AutoPlayerTest, ExpandsWhenItCanAffordTheNextLevelWithAReserve) {
    finishGuide(); // the workshop, where the premises are enlarged, is open
    {
        HXGameData* saved = state();
        saved->loadGameState();
        saved->setCash(3000 + 5000);
        saved->setRenQi(1000);
        pending.reset(); // the game opens the save anew
    }
    play(1);
    EXPECT_EQ(gd->getLevel(), 2);
    // Level 3 costs 6000: the cash left after the first expansion does not cover it and the reserve.
    EXPECT_LT(gd->getCash(), gd->resturantExpandPrice(3) + HXAutoPlayer::kGrowthShiCaiReserve);
    play(1);
    EXPECT_EQ(gd->getLevel(), 2);
}

// A clumsy waiter makes every guest wait: after the poor days the player hires a better one, who
// works at once, and lets the clumsy one go.
TEST_F(AutoPlayerTest, ReplacesAWaiterWhoKeepsTheGuestsUnhappy) {
    finishGuide(); // the talent market is open
    {
        HXGameData* saved = state();
        saved->loadGameState();
        saved->setCash(5000);
        auto waiter = std::make_unique<HXEmployeeVO>();
        waiter->type = waiter->typeToday = eEmployeeType::XiaoEr;
        waiter->name = "Slow";
        waiter->head = 102;
        waiter->body = 501;
        waiter->minjie = 12;
        waiter->jisuan = waiter->chuyi = waiter->meili = 50;
        waiter->xinzi = 20;
        waiter->xiangxinli = 100;
        saved->addEmployee(std::move(waiter));
        pending.reset(); // the game opens the save anew
    }
    play(HXAutoPlayer::kPoorDaysToReplace + 2);
    int waiters = 0;
    for (const auto& vo : gd->getEmployees()) {
        EXPECT_NE(vo->name, "Slow");
        if (vo->type == eEmployeeType::XiaoEr) {
            ++waiters;
            EXPECT_GE(vo->minjie, 12 + HXAutoPlayer::kBetterSkill) << vo->name;
        }
    }
    EXPECT_GE(waiters, 1);
}

TEST(AutoPlayerLine, NamesEveryFigureOfTheDay) {
    HXHistoryVO day;
    day.id = 4;
    day.clientCount = 30;
    day.deliveredClientCount = 28;
    day.runAwayClientCount = 2;
    day.shouru = 800;
    day.zhichu = 120;
    day.gongzi = 72;
    EXPECT_EQ(HXAutoPlayer::dayLine(day, 2500, 9, 3),
              "day 4: cash 2500, popularity 9, level 3, customers 30, served 28, ran away 2, income 800, expenses 120, "
              "wages 72");
}

} // namespace
