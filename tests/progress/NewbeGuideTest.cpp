// The newbie guide: which phrase each day start and clock time opens, what completing a phrase does,
// the first customer served by hand, and what the day's end, a restart and a rewind leave of it.

#include "story/StoryFixture.h"

#include "autoplay/HXAutoPlayer.h"
#include "world/HXStaticItem.h"

namespace {

using pel::test::StoryFixture;

constexpr int kCelue = -1; // the day start, among the clock's minutes

class NewbeGuideTest : public StoryFixture {
protected:
    // The game's guide, or before a game one on the game state alone.
    HXNewbeGuide* guide() {
        if (game) return &game->guide();
        if (!alone) alone = std::make_unique<HXNewbeGuide>();
        return alone.get();
    }
    void TearDown() override {
        alone.reset();
        StoryFixture::TearDown();
    }
    std::unique_ptr<HXNewbeGuide> alone;
    int phrase() { return gd->getExtData(1)->getValFor("phrase"); }
    // The guide alone on the game state, waiting for `phrase`.
    void driveAt(int phrase) {
        guideAt(phrase);
        guide()->startDrive();
    }
    void trigger(int when) {
        if (when == kCelue) pel::Director::get().events().post(notify::N_GAMEDATA_CELUE_STARTED);
        else gd->setToday(gd->getToday(), when); // announces the minute
    }
    int countOf(eEmployeeType job) {
        const auto& staff = gd->getEmployees();
        return static_cast<int>(std::count_if(staff.begin(), staff.end(), [job](const auto& vo) { return vo->type == job; }));
    }
};

TEST_F(NewbeGuideTest, EachPhraseOpensAtItsDayStartOrClockTimeOnly) {
    struct Case {
        int phrase, when;
        const char* line;
        int option; // 0: a line to acknowledge
    } cases[] = {
        {1, kCelue, "G欢迎来到", 10101},     {3, 300, "G雇佣厨师", 0},          {4, 420, "G雇佣小二", 0},
        {5, 540, "G雇佣杂役", 0},            {6, 600, "G雇佣掌柜", 0},
        {7, 660, "店长你好，我发现你的小二不给力", 10173},                        {8, 720, "G介绍一天更替", 0},
        {9, kCelue, "G你的任务是管理员工", 10201}, {10, 180, "G可雇新员工", 10211}, {11, 420, "G得去小镇的粮行采购", 10221},
        {12, kCelue, "G可以找小镇工匠铺装修店面", 10301}, {13, 180, "G最后一个秘密", 10311},
    };
    const int triggers[] = {kCelue, 180, 300, 420, 540, 600, 660, 720};
    for (const Case& c : cases) {
        alone.reset();
        gameState();
        driveAt(c.phrase);
        lines.clear();
        for (int when : triggers) {
            trigger(when);
            EXPECT_EQ(lines.size(), when == c.when ? 1u : 0u) << "phrase " << c.phrase << " at " << when;
            if (lines.empty()) continue;
            EXPECT_EQ(last().content, storyText(c.line)) << c.phrase;
            EXPECT_EQ(last().headId, HXNewbeGuide::kHead);
            EXPECT_EQ(last().name, storyText("向导"));
            EXPECT_EQ(lastOptions(), c.option ? std::vector<int>{c.option} : std::vector<int>{}) << c.phrase;
            break;
        }
    }
}

TEST_F(NewbeGuideTest, TheWaitersPrimerOnlyForASlowWaiter) {
    gameState();
    auto hired = std::make_unique<HXEmployeeVO>();
    hired->type = hired->typeToday = eEmployeeType::XiaoEr;
    gd->addEmployee(std::move(hired));
    for (int minjie : {60, 61}) {
        driveAt(7);
        gd->getEmployees().front()->minjie = minjie;
        gd->validateTodayEmployeeInfo(); // the day's staff figures
        lines.clear();
        trigger(660);
        EXPECT_EQ(lines.size(), minjie <= 60 ? 1u : 0u) << minjie;
    }
}

TEST_F(NewbeGuideTest, PhraseEightCompletesAsItsLineIsPosted) {
    gameState();
    driveAt(8);
    trigger(720);
    EXPECT_EQ(phrase(), 8);
    EXPECT_EQ(guide()->getCurrentPhrase(), 9);
    const int cash = gd->getCash();
    next(); // acknowledged like any line, but nothing of the guide hears it
    EXPECT_EQ(phrase(), 8);
    EXPECT_EQ(gd->getCash(), cash);
}

TEST_F(NewbeGuideTest, AcknowledgingAPhraseDoesItsWork) {
    gameState();
    // The chef of phrase 3, hired and paid at once.
    driveAt(3);
    trigger(300);
    const int cash = gd->getCash();
    next();
    ASSERT_EQ(gd->getEmployees().size(), 1u);
    const HXEmployeeVO& chef = *gd->getEmployees().front();
    EXPECT_EQ(chef.name, storyText("韩梅梅"));
    EXPECT_EQ(chef.type, eEmployeeType::ChuShi);
    EXPECT_EQ(chef.head, 335);
    EXPECT_EQ(chef.jisuan, 91);
    EXPECT_EQ(chef.xinzi, 35);
    EXPECT_EQ(gd->getCash(), cash - 35);
    EXPECT_EQ(phrase(), 3);
    next(); // the talk is over: a second acknowledgement hires nobody
    EXPECT_EQ(gd->getEmployees().size(), 1u);

    // The primer of phrase 7, after three answers.
    driveAt(7);
    trigger(660);
    for (int option : {10173, 10174, 10175}) choose(option);
    EXPECT_TRUE(lastSays("打开员工管理，找到李雷，点击管理按钮，可以送礼物"));
    next();
    ASSERT_FALSE(gd->getDaoJuList().empty()) << "the primer's prop was never handed over";
    EXPECT_EQ(gd->getDaoJuList().back()->detailedId, HXNewbeGuide::kPrimerProp);
    EXPECT_TRUE(guide()->isUnlocked("yggl"));
    EXPECT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActGift);
    EXPECT_EQ(HXNewbeGuide::getGuideVOName(), storyText("李雷"));

    // Phrase 9 asks for two changes of job; each employee's change clears one name.
    driveAt(9);
    trigger(kCelue);
    choose(10201);
    choose(10202);
    next();
    EXPECT_TRUE(guide()->isUnlocked("changetype"));
    EXPECT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActChangeJobs);
    HXNewbeGuide::guideYgClear(storyText("韩梅梅"));
    EXPECT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActChangeJobs);
    HXNewbeGuide::guideYgClear(storyText("陆火旺"));
    EXPECT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActNone);

    // Phrase 10 opens the town and its talent market; the town's key is handed out once.
    driveAt(10);
    trigger(180);
    choose(10211);
    next();
    EXPECT_TRUE(guide()->isUnlocked("xiaozhen"));
    EXPECT_TRUE(guide()->isUnlocked("rcsc"));
    EXPECT_EQ(HXNewbeGuide::getXiaoZhenUnlockedOneShot(), "rcsc");
    EXPECT_EQ(HXNewbeGuide::getXiaoZhenUnlockedOneShot(), "");
}

TEST_F(NewbeGuideTest, AHireTheCashCannotPayStillCompletesThePhrase) {
    gameState()->setCash(35);
    driveAt(4);
    trigger(420);
    next();
    EXPECT_TRUE(gd->getEmployees().empty());
    EXPECT_EQ(phrase(), 4);
}

TEST_F(NewbeGuideTest, TheLastPhraseOpensEverythingAndTheGuideFallsSilent) {
    gameState();
    std::vector<std::string> unlocked;
    pel::Director::get().events().listen(notify::N_GUIDE_UNLOCKED, [&](const pel::EventData& d) { unlocked.push_back(d.asText()); });
    auto& events = pel::Director::get().events();
    const std::size_t celueBefore = events.listenerCount(notify::N_GAMEDATA_CELUE_STARTED);
    const std::size_t nextBefore = events.listenerCount(notify::N_UI_JUQING_NEXT);
    const std::size_t clockBefore = events.listenerCount(notify::N_GAMEDATA_CLOCK_CHANGED);
    driveAt(13);
    EXPECT_EQ(events.listenerCount(notify::N_GAMEDATA_CELUE_STARTED), celueBefore + 1);
    trigger(180);
    choose(10311);
    next();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"yf", "daojushop"}));
    EXPECT_EQ(phrase(), 13);
    for (const char* key : {"yf", "daojushop", "juqing", "guaji", "done"}) EXPECT_TRUE(guide()->isUnlocked(key)) << key;
    EXPECT_EQ(events.listenerCount(notify::N_GAMEDATA_CELUE_STARTED), celueBefore);
    EXPECT_EQ(events.listenerCount(notify::N_GAMEDATA_CLOCK_CHANGED), clockBefore);
    EXPECT_EQ(events.listenerCount(notify::N_UI_JUQING_NEXT), nextBefore);
    // Started again, a finished guide registers nothing.
    guide()->startDrive();
    EXPECT_EQ(events.listenerCount(notify::N_GAMEDATA_CELUE_STARTED), celueBefore);
}

} // namespace
