// The cooking contest: when it may start, the target from the player's own six days, the daily
// reminders, the result compared strictly with the target, the prize, and the six-day pause.

#include "StoryFixture.h"

#include "story/JQMatch.h"

#include "engine/Audio.h"

namespace {

using pel::test::StoryFixture;

TEST(CookingContestRules, TargetAndPrize) {
    // The target is the size of the total plus a tenth, so 5000 gives 5500 and a loss of 4000
    // gives 4400. Weak totals are lifted to a minimum for their measure: 3000 would give only 3300
    // but becomes 4200.
    struct Target {
        int type, total, target;
    } targets[] = {
        {JQMatch::kIncome, 5000, 5500}, {JQMatch::kIncome, 3000, 4200},     {JQMatch::kNetProfit, 3500, 3850},
        {JQMatch::kNetProfit, 100, 3600}, {JQMatch::kCustomers, 170, 187}, {JQMatch::kCustomers, 90, 180},
        {JQMatch::kNetProfit, -4000, 4400}, // a loss still sets a positive target
    };
    for (const Target& t : targets) EXPECT_EQ(JQMatch::winTarget(t.type, t.total), t.target) << t.type << " " << t.total;
    // Low, zero and negative averages all end at the same prize of 2000, so a losing restaurant
    // still has something to win.
    for (auto [average, prize] : {std::pair{3456, 17000}, {350, 2000}, {-800, 2000}, {0, 2000}})
        EXPECT_EQ(JQMatch::prizeFor(average), prize) << average;
}

class CookingContestTest : public StoryFixture {
protected:
    // Statistics of earlier days: income, net profit and customers served.
    void saveDay(int day, int shouru, int chunlirun, int served) {
        // Writes straight to the table; the loaded statistics do not show the row until runContest
        // reads them again.
        gd->save().execSql("INSERT INTO stats (id,shouru,chunlirun,deliveredClientCount) VALUES (?,?,?,?)",
                    {day, shouru, chunlirun, served});
    }
    // Day `day` open, with the statistics re-read; the contest's record as `record`.
    JQMatch* runContest(int day, const std::string& record) {
        // The record is stored before the day opens and the statistics are re-read after it, so
        // the contest starts with both in place. Today's record is then looked up among the
        // re-read ones.
        saveRecord(5, record);
        openOnDay(day);
        gd->loadStats();
        gd->setStatsToday(gd->getStats(day));
        HXJuQingVO* saved = gd->getJuQingData(5);
        stories()->startPack(stories()->fetchJuqing(5), saved);
        // Gives null when no story is running or the running one is not the contest, so callers
        // assert before using the result.
        return dynamic_cast<JQMatch*>(stories()->getCurrentPack());
    }
};

TEST_F(CookingContestTest, StartsFromDaySixWithATargetFromTheOwnResults) {
    finishGuide();
    start();
    // A contest built by hand can be asked about one day after another without being started.
    JQMatch waiting(stories()->storyParts());
    auto fresh = HXJuQingVO::create(5, "");
    waiting.initWithVO(fresh.get());
    for (int day = 1; day <= 5; ++day) {
        gd->setToday(day, 0);
        EXPECT_FALSE(waiting.willHappen()) << day;
    }
    gd->setToday(6, 0);
    EXPECT_TRUE(waiting.willHappen());

    for (int day = 5; day <= 9; ++day) saveDay(day, 1000, 800, 40); // six days with today: 5000, 4000, 200
    JQMatch* contest = runContest(10, "");
    ASSERT_NE(contest, nullptr);
    EXPECT_TRUE(lastSays("要开始新一届食神大赛喽！"));
    pel::HeadlessAudio* audio = pel::Audio::headless();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->music(), "contest.mp3") << "the judge's fanfare, in place of the music";
    EXPECT_FALSE(audio->musicLoops());
    const int type = contest->getMatchType();
    EXPECT_EQ(lastOptions(), (std::vector<int>{type}));
    // The measure may differ from run to run, so the expected target is looked up by it. Slot 0 is
    // unused; the others are 5000, 4000 and 200, each raised by a tenth.
    const int expected[] = {0, 5500, 4400, 220};
    EXPECT_EQ(value(5, fieldMatchWinTarget), expected[type]);
    EXPECT_EQ(value(5, fieldMatchIsStart), 1);
    EXPECT_EQ(value(5, fieldMatchStartDay), 10);
    // Six days of contest and six of pause after day 10 give 22.
    EXPECT_EQ(value(5, fieldMatchCDDay), 22);
    EXPECT_EQ(value(5, fieldMatchType), type) << "the measure is kept under the empty name";
    gd->loadJuQingData();
    EXPECT_EQ(value(5, fieldMatchType), type) << "and read back from the save";

    // The rules, then the end of the talk.
    choose(type);
    // The options lead on by number: the measure itself, 1 to 3, then 11 to 13, then none, after
    // which next() ends the talk.
    EXPECT_EQ(lastOptions(), (std::vector<int>{10 + type}));
    choose(10 + type);
    EXPECT_TRUE(last().options().empty());
    next();
    EXPECT_EQ(stories()->getCurrentPack(), nullptr);
    EXPECT_EQ(audio->music(), "yingye.mp3") << "the business music again when the judge is done";
    EXPECT_TRUE(audio->musicLoops());
}

TEST_F(CookingContestTest, RemindsOnTheDaysBetween) {
    finishGuide();
    start();
    // The entry with the empty name holds the measure, here 2 for net profit, which is why the
    // reminder speaks of it. Day 13 - start day 10 gives the 3 in the text.
    runContest(13, "isStart:1;startDay:10;:2;winTarget:4000;");
    EXPECT_EQ(last().content, UTLanguage::fill(storyText("今天是食神大赛第%d天，各位加油提高纯利润哦"), {3}));
    EXPECT_TRUE(last().options().empty());
    EXPECT_EQ(last().name, storyText("美食评委"));
    EXPECT_EQ(last().headId, 350);
}

TEST_F(CookingContestTest, TheResultMustBeatTheTargetAndPausesTheContestSixDays) {
    for (bool win : {false, true}) {
        // The winning round needs a new save, since the first round leaves its statistics, record
        // and pause behind.
        if (win) {
            TearDown();
            std::filesystem::remove_all(data.path());
            std::filesystem::create_directories(data.path());
            SetUp();
        }
        finishGuide();
        start();
        for (int day = 15; day <= 19; ++day) saveDay(day, 1000, 500, 30);
        // Income over days 15..20 is 5000 (day 20 has no takings yet).
        const int target = win ? 4999 : 5000;
        JQMatch* contest = runContest(20, "isStart:1;startDay:14;:1;winTarget:" + std::to_string(target) + ";");
        ASSERT_NE(contest, nullptr);
        EXPECT_TRUE(lastSays("今天要出食神大赛的比赛结果喽！"));
        EXPECT_EQ(lastOptions(), (std::vector<int>{81}));
        EXPECT_EQ(contest->isWon(), win);
        // Read before the choices, because the prize is handed over only when the winner's answer
        // 91 is chosen. The item may vary, so only its range, 1 to 11, is checked.
        const int prize = contest->getPrizeCash(), prop = contest->getPrizePropId();
        EXPECT_EQ(prize, 2000);
        EXPECT_GE(prop, 1);
        EXPECT_LE(prop, 11);
        choose(81);
        EXPECT_TRUE(lastSays("本次的比赛项目是：收入"));
        const int cash = gd->getCash();
        const std::size_t props = gd->getDaoJuList().size();
        choose(win ? 91 : 92);
        EXPECT_TRUE(lastSays(win ? "你取得了本届比赛胜利，奖品已送上" : "你取得了本届比赛失败"));
        // A lost contest must leave both the cash and the items exactly as they were.
        EXPECT_EQ(gd->getCash(), cash + (win ? prize : 0));
        EXPECT_EQ(gd->getDaoJuList().size(), props + (win ? 1 : 0));
        EXPECT_EQ(value(5, fieldMatchIsStart), 0);
        EXPECT_EQ(value(5, fieldMatchCDDay), 26);
        next();

        // A new contest reads the stored record, so the pause is seen to hold beyond the running
        // story. The stored day 26 is the first day allowed again, not the last one blocked.
        JQMatch after(stories()->storyParts());
        after.initWithVO(gd->getJuQingData(5));
        gd->setToday(25, 0);
        EXPECT_FALSE(after.willHappen());
        gd->setToday(26, 0);
        EXPECT_TRUE(after.willHappen());
    }
}

} // namespace
