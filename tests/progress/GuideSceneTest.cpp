// The guide in the running game: the premises hidden and built up, the first customer served by
// hand and finished 3.5 s after the checkout, a talk cut short by the day's end or a restart, the
// premises after a rewind to the first morning, and a new game led through all thirteen phrases.

#include "story/StoryFixture.h"

#include "autoplay/HXAutoPlayer.h"
#include "progress/HXPoChanController.h"
#include "model/HXRestaurant.h"
#include "world/HXCaiYao.h"

namespace {

using pel::test::StoryFixture;

class GuideSceneTest : public StoryFixture {
protected:
    int phrase() { return gd->getExtData(1)->getValFor("phrase"); }
    bool premisesShown() const {
        return !scene->isResturantHidden() && scene->getWorldLayer()->isVisible() && scene->getWallsLayer()->isVisible() &&
               scene->getTileMap()->getLayer("insideLayer")->isVisible();
    }
    void answerTheWelcome() {
        ASSERT_TRUE(lastSays("G欢迎来到"));
        choose(10101);
        ASSERT_TRUE(lastSays("G现在把店面盖起来营业吧"));
        next();
    }
    // A game whose guide waits for `phrase`, open and run to the minute its first line comes.
    void openAtPhrase(int phrase, int minute, const char* line) {
        guideAt(phrase);
        start();
        scene->restaurant().startDay();
        scene->restaurant().stopShuaBaixing();
        ASSERT_TRUE(runToMinute(minute));
        ASSERT_TRUE(lastSays(line));
    }
    int countNamed(const char* key) {
        const auto& staff = gd->getEmployees();
        return static_cast<int>(std::count_if(staff.begin(), staff.end(), [key](const auto& vo) { return vo->name == storyText(key); }));
    }
};

TEST_F(GuideSceneTest, TheFirstCustomerIsServedByHandAndFinishedAfterTheCheckout) {
    start();
    EXPECT_FALSE(premisesShown()) << "a new game begins with the plot empty";
    answerTheWelcome();
    EXPECT_TRUE(premisesShown());
    EXPECT_EQ(phrase(), 1);
    run(3); // the floor, the walls and the pieces are built up
    for (const auto& [id, piece] : scene->restaurant().getStaticItems()) EXPECT_TRUE(piece->isVisible());

    scene->restaurant().startDay();
    scene->restaurant().stopShuaBaixing(); // nobody but the guided customer
    ASSERT_TRUE(runUntil([&] { return !scene->restaurant().getBaixings().empty(); }, 1)) << "the first minute brings the guest";
    HXBaixing* guest = scene->restaurant().getBaixings().front().get();
    EXPECT_TRUE(guest->isGuided());
    EXPECT_EQ(guest->getNaixin(), 60);
    ASSERT_TRUE(runUntil([&] { return guest->isClientAndWillEnter(); }, 60));
    EXPECT_TRUE(lastSays("G第一个顾客"));
    EXPECT_EQ(lastOptions(), (std::vector<int>{HXNewbeGuide::kFirstClientOption}));
    choose(HXNewbeGuide::kFirstClientOption);

    // Seat, order, cook, serve and take the money, all by tapping.
    tap(guest);
    ASSERT_TRUE(runUntil([&] { return guest->isClientAndWaitOrder(); }, 60));
    tap(guest);
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    tap(stove);
    ASSERT_TRUE(runUntil([&] { return stove->getCaiYao() && stove->getCaiYao()->isCooked(); }, 10));
    tap(stove);
    ASSERT_TRUE(runUntil([&] { return guest->isClientAndCheckout(); }, 120));
    EXPECT_EQ(phrase(), 1) << "no other phrase while the guest is here";
    tap(firstOf(gd->getGuitaiItems()));
    run(3.4f);
    EXPECT_EQ(phrase(), 1);
    run(0.2f);
    EXPECT_EQ(phrase(), 2);
    EXPECT_TRUE(lastSays("G第一个顾客完成"));
    EXPECT_FALSE(game->guide().isShowingFirstClient());
}

TEST_F(GuideSceneTest, AFirstCustomerNotServedByTheDaysEndComesAgainTheNextDay) {
    start();
    answerTheWelcome();
    scene->restaurant().startDay();
    scene->restaurant().stopShuaBaixing();
    ASSERT_TRUE(runUntil([&] { return !scene->restaurant().getBaixings().empty(); }, 1));
    ASSERT_TRUE(runUntil([&] { return gd->getToday() == 2; }, 420)) << "nobody lets the guest in";
    EXPECT_EQ(phrase(), 1);
    // The new day's first clock announcement brings another guest, who waits for the opening.
    ASSERT_TRUE(runUntil([&] { return gd->getDayPhase() == HXGameData::kPhasePreparation; }, 5));
    ASSERT_EQ(scene->restaurant().getBaixings().size(), 1u);
    HXBaixing* guest = scene->restaurant().getBaixings().front().get();
    EXPECT_TRUE(guest->isGuided());
    EXPECT_TRUE(game->guide().isShowingFirstClient());
    scene->restaurant().startDay();
    ASSERT_TRUE(runUntil([&] { return guest->isClientAndWillEnter(); }, 60));
    EXPECT_TRUE(lastSays("G第一个顾客"));
}

TEST_F(GuideSceneTest, TheDaysEndAndARestartCutATalkShortAndItRunsAgainFromItsTrigger) {
    openAtPhrase(3, 300, "G雇佣厨师");
    scene->restart();
    next(); // the old panel's answer, too late
    EXPECT_EQ(countNamed("韩梅梅"), 0);
    run(2.5f); // the spin, then the day resumes
    EXPECT_EQ(game->guide().getCurrentPhrase(), 3);
    ASSERT_LT(gd->getMinutes(), 300);
    ASSERT_TRUE(runToMinute(300));
    ASSERT_TRUE(lastSays("G雇佣厨师"));
    next();
    EXPECT_EQ(countNamed("韩梅梅"), 1);
    EXPECT_EQ(phrase(), 3);

    // Phrase 4's talk is still open when the day ends.
    ASSERT_TRUE(runToMinute(420));
    ASSERT_TRUE(lastSays("G雇佣小二"));
    ASSERT_TRUE(runUntil([&] { return gd->getToday() == 2; }, 300));
    next();
    EXPECT_EQ(countNamed("李雷"), 0);
    EXPECT_EQ(phrase(), 3);
}

TEST_F(GuideSceneTest, ARestartInTheMiddleOfPhraseTenResumesItWithoutDoingItTwice) {
    openAtPhrase(10, 180, "G可雇新员工");
    choose(10211);
    ASSERT_TRUE(lastSays("G告知人才市场"));
    scene->restart();
    run(2.5f);
    next();
    EXPECT_FALSE(game->guide().isUnlocked("xiaozhen"));
    ASSERT_TRUE(runToMinute(180));
    ASSERT_TRUE(lastSays("G可雇新员工"));
    choose(10211);
    next();
    EXPECT_TRUE(game->guide().isUnlocked("xiaozhen"));
    EXPECT_TRUE(game->guide().isUnlocked("rcsc"));
    EXPECT_EQ(phrase(), 10);
}

TEST_F(GuideSceneTest, ARewindToTheFirstMorningHidesThePremisesAndTheGuideRevealsThemAgain) {
    start();
    answerTheWelcome();
    ASSERT_TRUE(premisesShown());
    ASSERT_TRUE(game->rewind().recovery()); // back to the backup of day 1
    run(2.5f);
    EXPECT_EQ(phrase(), 0);
    EXPECT_FALSE(premisesShown());
    answerTheWelcome();
    EXPECT_TRUE(premisesShown());
}

TEST_F(GuideSceneTest, ANewGameIsLedThroughAllThirteenPhrasesInThreeDays) {
    std::vector<std::string> unlocked;
    std::vector<int> phraseAtDayEnd;
    auto& events = pel::Director::get().events();
    events.listen(notify::N_GUIDE_UNLOCKED, [&](const pel::EventData& d) { unlocked.push_back(d.asText()); });
    events.listen(notify::N_GAMEDATA_TODAY_CHANGED, [&](const pel::EventData&) { phraseAtDayEnd.push_back(phrase()); });
    HXAutoPlayer player([](const std::string&) {});
    start();
    player.attach(*gd, *scene, game->stories());
    ASSERT_TRUE(player.play(3));
    EXPECT_EQ(phraseAtDayEnd, (std::vector<int>{8, 11, 13}));
    EXPECT_EQ(unlocked, (std::vector<std::string>{"yggl", "changetype", "xiaozhen", "rcsc", "lh", "gjp", "yf", "daojushop"}));
    for (const char* key : {"yggl", "changetype", "xiaozhen", "rcsc", "lh", "gjp", "yf", "daojushop", "juqing", "guaji", "done"})
        EXPECT_TRUE(game->guide().isUnlocked(key)) << key;
    for (const char* name : {"韩梅梅", "李雷", "尤魅力", "陆火旺"}) EXPECT_EQ(countNamed(name), 1) << name;
}

} // namespace
