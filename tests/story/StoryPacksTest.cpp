// The stories as the player meets them: the look-around visitors, the girl and her cat, and the
// dialogue panel's test story.

#include "StoryFixture.h"

#include "model/HXRestaurant.h"
#include "story/HXTestJuQing.h"
#include "story/JQJustLookAround.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"

namespace {

using pel::test::StoryFixture;

class StoryPacksTest : public StoryFixture {
protected:
    // A finished guide and the girl's story over, so that the look-around visitors come.
    void startWithVisitors(const std::string& lookAround) {
        finishGuide();
        saveRecord(4, "state:1;");
        if (!lookAround.empty()) saveRecord(6, lookAround);
        start();
    }
    // Opens `day` and waits for the day's visitor to arrive and speak.
    void meetTheDaysVisitor(int day, const char* line) {
        openOnDay(day);
        ASSERT_TRUE(runToMinute(180));
        ASSERT_TRUE(waitForLine(line, 30)) << "the visitor walks in and asks";
    }
    // A finished guide; the girl comes on the first story day and asks.
    void meetTheGirl() {
        finishGuide();
        start();
        openOnDay(1);
        ASSERT_TRUE(runToMinute(180));
        ASSERT_TRUE(waitForLine("小美想要找猫", 30));
    }
    bool storyOver(float seconds) {
        return runUntil([&] { return !stories()->getCurrentPack() && scene->restaurant().getJuqingNpcs().empty(); }, seconds);
    }
};

TEST_F(StoryPacksTest, ASentAwayVisitorComesBackAndOneLetInStrollsThenLeaves) {
    startWithVisitors("");
    for (int day : {1, 3}) {
        meetTheDaysVisitor(day, "家具设计师想参观");
        EXPECT_EQ(last().name, storyText("汉斯"));
        EXPECT_EQ(lastOptions(), (std::vector<int>{JQJustLookAround::kLetIn, JQJustLookAround::kSendAway}));
        ASSERT_FALSE(last().options().empty());
        EXPECT_EQ(last().options().front().second, storyText("继续"));
        choose(JQJustLookAround::kSendAway);
        EXPECT_TRUE(lastSays("通用被轰走"));
        next();
        EXPECT_TRUE(storyOver(30)) << "sent away, the visitor walks out at once";
        EXPECT_EQ(value(6, fieldLookAroundAllowCount), 0);
        EXPECT_EQ(value(6, fieldCDDay), day + 2);
        scene->restaurant().endDay();
        run(2.5f);
    }
    meetTheDaysVisitor(5, "家具设计师想参观");
    choose(JQJustLookAround::kLetIn);
    EXPECT_TRUE(lastSays("谢谢"));
    EXPECT_EQ(value(6, fieldLookAroundAllowCount), 1);
    next();
    ASSERT_NE(visitor(), nullptr);
    EXPECT_TRUE(visitor()->isWandering());
    const int strollFrom = gd->getMinutes();
    ASSERT_TRUE(runUntil([&] { return !visitor()->isWandering(); }, 200));
    EXPECT_GE(gd->getMinutes() - strollFrom, JQJustLookAround::kStrollMinutes);
    EXPECT_TRUE(storyOver(30));
}

// A visitor whose tile inside the door has been furnished over stops on the nearest free tile and asks.
TEST_F(StoryPacksTest, AVisitorWhoseTileIsFurnishedOverStillArrives) {
    finishGuide();
    saveRecord(4, "state:1;");
    gameState()->addStaticItem(HXStaticItemVO::create(eStaticItemType::Decoration, 17002, 3, 20, 23));
    start();
    ASSERT_TRUE(HXWorldHost::get().trackFinder().isObstruct(20, 23));
    meetTheDaysVisitor(1, "家具设计师想参观");
    ASSERT_NE(visitor(), nullptr);
    const pel::Vec2 at = visitor()->getTilePos();
    EXPECT_FALSE(HXWorldHost::get().trackFinder().isObstruct(static_cast<int>(at.x), static_cast<int>(at.y)))
        << "not standing in the piece";
}

TEST_F(StoryPacksTest, TheLastVisitorLeavesARewardAndTheVisitsEnd) {
    // Eight visitors have been let in, so this one is the ninth and last: the let-in option
    // becomes kLetInLast, and choosing it takes the count to 9.
    startWithVisitors("allowCount:8;");
    meetTheDaysVisitor(1, "想参考菜谱");
    EXPECT_EQ(lastOptions(), (std::vector<int>{JQJustLookAround::kLetInLast, JQJustLookAround::kSendAway}));
    // Counted before the choice, since the reward is handed over with the answer and not when the
    // visitor leaves.
    const std::size_t props = gd->getDaoJuList().size();
    choose(JQJustLookAround::kLetInLast);
    EXPECT_TRUE(lastSays("感谢让我参考菜谱，给你奖励"));
    ASSERT_EQ(gd->getDaoJuList().size(), props + 1);
    EXPECT_EQ(gd->getDaoJuList().back()->detailedId, JQJustLookAround::kRewardProp);
    EXPECT_EQ(value(6, fieldIsDone), 1);
    EXPECT_EQ(value(6, fieldLookAroundAllowCount), 9);
    // A new pack is built from the saved record, as on a later day, to show that isDone alone is
    // enough to make it decline.
    JQJustLookAround again;
    again.initWithVO(gd->getJuQingData(6));
    EXPECT_FALSE(again.willHappen());
}

TEST_F(StoryPacksTest, TheEndOfTheDayDropsARunningStoryAndItsVisitor) {
    startWithVisitors("");
    meetTheDaysVisitor(1, "家具设计师想参观");
    choose(JQJustLookAround::kLetIn);
    next(); // the visitor strolls for 300 minutes, longer than the day has left
    ASSERT_NE(visitor(), nullptr);
    ASSERT_TRUE(runUntil([&] { return gd->getToday() == 2; }, 400));
    EXPECT_EQ(stories()->getCurrentPack(), nullptr);
    EXPECT_TRUE(scene->restaurant().getJuqingNpcs().empty());
    EXPECT_EQ(value(6, fieldLookAroundAllowCount), 1) << "the choice was saved";
    // The next visit brings the next visitor.
    meetTheDaysVisitor(3, "小孩想找姐姐");
}

TEST_F(StoryPacksTest, TheGirlSearchesOnceThenFindsHerCatAndLooksForWork) {
    meetTheGirl();
    EXPECT_EQ(last().headId, 311);
    choose(101);
    choose(102);
    ASSERT_TRUE(lastSays("小美告知她初识猫的故事2"));
    EXPECT_EQ(lastOptions(), (std::vector<int>{1, 2}));
    choose(1);
    EXPECT_TRUE(lastSays("小美表示感谢"));
    // Three searches of two game minutes, each ending with a call for the cat.
    for (int option : {3, 4, 5}) {
        const std::size_t said = lines.size();
        const int from = gd->getMinutes();
        choose(option);
        ASSERT_TRUE(runUntil([&] { return lines.size() > said; }, 30)) << option;
        EXPECT_TRUE(lastSays("小美呼唤猫"));
        EXPECT_GE(gd->getMinutes() - from, 2);
        EXPECT_EQ(lastOptions(), (std::vector<int>{option + 1}));
    }
    choose(6);
    choose(7);
    EXPECT_TRUE(lastSays("小美没找到猫，告辞"));
    EXPECT_EQ(value(4, "state"), 2);
    next();
    EXPECT_TRUE(runUntil([&] { return scene->restaurant().getJuqingNpcs().empty(); }, 30));
    EXPECT_EQ(stories()->getCurrentPack(), nullptr);

    // What she has told is saved: a restart reads it back.
    scene->restart();
    run(2.5f);
    EXPECT_EQ(value(4, "state"), 2);

    // The next story day she is back with good news.
    scene->restaurant().endDay();
    run(2.5f);
    openOnDay(2);
    ASSERT_TRUE(runToMinute(180));
    ASSERT_TRUE(waitForLine("小美告知昨天的猫找到了", 30));
    ASSERT_NE(visitor(), nullptr);
    EXPECT_EQ(visitor()->getTilePos(), (pel::Vec2{20, 24}));
    choose(22);
    choose(23);
    choose(24);
    EXPECT_TRUE(lastSays("小美告知她是来城里找工作的"));
    EXPECT_EQ(value(4, "state"), 1);
    gd->calcTodayRencaiList();
    const auto& market = gd->getTodayRencais();
    EXPECT_TRUE(std::any_of(market.begin(), market.end(), [](const auto& vo) { return vo->head == 311; }))
        << "she is on offer at the talent market";
}

TEST_F(StoryPacksTest, SentAwayTheGirlNeverReturns) {
    meetTheGirl();
    choose(101);
    choose(102);
    choose(2);
    EXPECT_TRUE(lastSays("小美被轰走"));
    // State 1 closes the story here just as finding the cat does, so the state cannot tell the two
    // endings apart; the empty list of unlocked specials is checked as well.
    EXPECT_EQ(value(4, "state"), 1);
    EXPECT_TRUE(gd->getUnlockedSpecialIds().empty());
}

TEST_F(StoryPacksTest, TheTestStoryEchoesTheChoicesAndEnds) {
    finishGuide();
    start();
    // The test story is started by hand instead of by the noon choice, with a record of type 0
    // that is never saved here. startPack gets a bare pointer, and the record stays in scope until
    // the test ends.
    auto record = HXJuQingVO::create(0, "");
    stories()->startPack(std::make_unique<HXTestJuQing>(), record.get());
    EXPECT_EQ(last().content, "真不好意思，测试一下");
    // The ids are compared in the order offered, which is not numeric order.
    EXPECT_EQ(lastOptions(), (std::vector<int>{1, 3, 2}));
    choose(3);
    EXPECT_EQ(last().content, "测试 你选择了3");
    EXPECT_EQ(lastOptions(), (std::vector<int>{4, 5}));
    choose(5);
    EXPECT_EQ(lastOptions(), (std::vector<int>{6}));
    choose(6);
    EXPECT_EQ(stories()->getCurrentPack(), nullptr);
}

} // namespace
