// Every number read from the save is held to the range the game uses: a value outside it is clamped
// where that keeps the game sound, and otherwise the save counts as damaged and the newest backup
// comes back. The guide's record and the day row, when missing, are rebuilt without undoing a day.

#include "state/GameStateFixture.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "save/UTSaveSchema.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

#include <climits>
#include <functional>

namespace {

using pel::test::GameStateTest;

class SaveValuesTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        pel::setLogQuiet(true); // each clamp says so in a line
    }
    void TearDown() override {
        pel::setLogQuiet(false);
        GameStateTest::TearDown();
    }
    HXEmployeeVO* hire() {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = "甲";
        vo->type = vo->typeToday = eEmployeeType::XiaoEr;
        vo->xinzi = 50;
        vo->minjie = vo->jisuan = vo->chuyi = vo->meili = 40;
        vo->setXiangxinli(99);
        return gd->addEmployee(std::move(vo));
    }
    // An empty data folder for the next case.
    void freshFolder() {
        TearDown();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        SetUp();
    }
};

TEST_F(SaveValuesTest, NumbersOutsideTheirRangeAreClampedAndTheGamePlaysOnSoundly) {
    const auto firstPiece = [](const HXGameData& g) { return g.getStaticItems().front().get(); };
    const auto story = [](int type, const char* key) {
        return [type, key](const HXGameData& g) { return g.getJuQingData(type) ? g.getJuQingData(type)->getValFor(key) : -1; };
    };
    const struct {
        const char* statement;
        std::function<int(HXGameData&)> read;
        int expected;
    } cases[] = {
        {"UPDATE employee SET minjie=2147483647", [](const HXGameData& g) { return g.getEmployees().front()->minjie; }, 100},
        {"UPDATE employee SET jisuan=-2147483648", [](const HXGameData& g) { return g.getEmployees().front()->jisuan; }, 0},
        {"UPDATE employee SET chuyi=2147483647", [](const HXGameData& g) { return g.getEmployees().front()->chuyi; }, 100},
        {"UPDATE employee SET meili=-2147483648", [](const HXGameData& g) { return g.getEmployees().front()->meili; }, 0},
        {"UPDATE employee SET xiangxinli=2147483647",
         [](const HXGameData& g) { return g.getEmployees().front()->xiangxinli; }, 100},
        {"UPDATE employee SET xinzi=-94225", [](const HXGameData& g) { return g.getEmployees().front()->xinzi; }, 0},
        {"UPDATE employee SET type=9",
         [](const HXGameData& g) { return static_cast<int>(g.getEmployees().front()->type); }, 4},
        {"UPDATE shicai SET ownCount=-2147483648 WHERE id=1", [](const HXGameData& g) { return g.getShiCai(1)->ownCount; }, 0},
        {"UPDATE stats SET clientCount=2147483647",
         [](const HXGameData& g) { return g.getStats(1)->clientCount; }, UTSaveSchema::kMaxCount},
        {"UPDATE stats SET shouru=2147483647",
         [](const HXGameData& g) { return g.getStats(1)->shouru; }, UTSaveSchema::kMaxMoney},
        {"UPDATE resturant SET renqi=2147483647", [](const HXGameData& g) { return g.getRenQi(); }, UTSaveSchema::kMaxCount},
        {"UPDATE resturant SET renqi=-3", [](const HXGameData& g) { return g.getRenQi(); }, 0},
        {"UPDATE resturant SET cash=9223372036854775807",
         [](const HXGameData& g) { return g.getCash(); }, UTSaveSchema::kMaxCash},
        {"UPDATE resturant SET level=2147483647", [](const HXGameData& g) { return g.getLevel(); }, HXGameData::kMaxLevel},
        {"UPDATE day SET minute=100000", [](const HXGameData& g) { return g.getMinutes(); }, HXGameData::kDayEndMinute},
        // Furniture: facings 1..4, tiles on the map's grid.
        {"UPDATE staticitem SET direction=9", [&](const HXGameData& g) { return firstPiece(g)->direction; }, 4},
        {"UPDATE staticitem SET direction=-2147483648", [&](const HXGameData& g) { return firstPiece(g)->direction; }, 1},
        {"UPDATE staticitem SET x=2147483647", [&](const HXGameData& g) { return static_cast<int>(firstPiece(g)->x); },
         UTSaveSchema::kMaxTile},
        {"UPDATE staticitem SET y=-2147483648", [&](const HXGameData& g) { return static_cast<int>(firstPiece(g)->y); }, 0},
        // Story records: days and counts held to the game's ranges, none below 0.
        {"INSERT OR REPLACE INTO juqing (id, data) VALUES (6, 'allowCount:2147483647;cdDay:3;')", story(6, "allowCount"),
         UTSaveSchema::kMaxMoney},
        {"INSERT OR REPLACE INTO juqing (id, data) VALUES (5, 'isStart:1;startDay:-2147483648;')", story(5, "startDay"), 0},
        {"INSERT OR REPLACE INTO juqing (id, data) VALUES (5, 'cdDay:2147483647;')", story(5, "cdDay"), UTSaveSchema::kMaxDay},
        // The guide's record: the phrase it goes on after is one of its phrases.
        {"INSERT OR REPLACE INTO ext (id, data) VALUES (1, 'phrase:2147483647;')",
         [](HXGameData& g) { return g.getExtData(HXGameData::kGuideRecord)->getValFor("phrase"); }, HXGameData::kGuidePhrases},
        {"INSERT OR REPLACE INTO ext (id, data) VALUES (1, 'phrase:-5;')",
         [](HXGameData& g) { return g.getExtData(HXGameData::kGuideRecord)->getValFor("phrase"); }, 0},
        // An employee's head without a picture takes a talent's.
        {"UPDATE employee SET head=2147483647",
         [](const HXGameData& g) {
             const int head = g.getEmployees().front()->head;
             return head != 2147483647 && pel::SpriteFrameCache::get().getSpriteFrame(HXResUtil::getHeadFrame(head, false)) != nullptr;
         },
         1},
    };
    // The character sheet says which heads have pictures.
    ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        freshFolder();
        start();
        hire();
        gd->startDayCelue(); // day 1's record opened
        gd->setCash(8049);
        ASSERT_TRUE(gd->save().execSql(c.statement));

        relaunch();
        EXPECT_EQ(gd->save().takeStartupNotice(), "") << "a clamp is no damage";
        EXPECT_EQ(c.read(*gd), c.expected);
        // The day goes on from there: wages are paid, never received, and nothing overflows.
        const int cash = gd->getCash();
        gd->nextDay();
        gd->startDayCelue();
        EXPECT_LE(gd->getCash(), cash);
        pel::Director::get().events().post(notify::N_BAIXING_ENTER);
        gd->setRenQi(gd->getRenQi() + 1);
        gd->saveStatsToday();
    }
    pel::SpriteFrameCache::get().removeAll();
}

TEST_F(SaveValuesTest, NumbersNoClampCanMakeSoundCountTheSaveAsDamaged) {
    for (const char* statement : {"UPDATE resturant SET cash='8,049'", "UPDATE resturant SET cash=0.5",
                                  "UPDATE resturant SET cash=NULL", "UPDATE resturant SET renqi='many'",
                                  "UPDATE day SET day=-1", "UPDATE day SET day=0", "UPDATE day SET day='x'",
                                  "UPDATE day SET day=NULL", "UPDATE day SET day=2.5",
                                  "UPDATE staticitem SET id=0 WHERE id=(SELECT min(id) FROM staticitem)",
                                  "UPDATE staticitem SET id=-3 WHERE id=(SELECT min(id) FROM staticitem)"}) {
        SCOPED_TRACE(statement);
        freshFolder();
        start(); // backup 1 holds the new game's morning: cash 2000
        gd->setCash(8049);
        ASSERT_TRUE(gd->save().execSql(statement));

        relaunch();
        EXPECT_EQ(gd->save().takeStartupNotice(), UTSaveGame::kNoticeRestored);
        EXPECT_EQ(gd->getCash(), 2000);
        EXPECT_EQ(gd->getToday(), 1);
        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            keptAside += entry.path().filename().string().rfind("save.db.damaged-", 0) == 0;
        EXPECT_EQ(keptAside, 1);
        for (int day : {-1, 0}) EXPECT_FALSE(std::filesystem::exists(data / ("save" + std::to_string(day) + ".db")));
    }
}

TEST_F(SaveValuesTest, ARestaurantPastTheGuidesDaysWithoutItsRecordHasFinishedTheGuide) {
    for (const char* statement : {"DELETE FROM ext WHERE id=1", "UPDATE ext SET data=NULL WHERE id=1",
                                  "UPDATE ext SET data=X'00' WHERE id=1"}) {
        SCOPED_TRACE(statement);
        freshFolder();
        start();
        gd->getExtData(1); // the guide's record, as its first run makes it
        gd->setToday(43, 0);
        ASSERT_TRUE(gd->save().execSql(statement));

        relaunch();
        EXPECT_TRUE(gd->isUnlocked("done"));
        for (const char* feature : {"lh", "yggl", "rcsc", "daojushop"}) EXPECT_TRUE(gd->isUnlocked(feature)) << feature;
        const auto stored = HXExtVO::create(1, gd->save().selectRow("ext", 1).text(0, "data"));
        EXPECT_EQ(stored->getValFor("done"), 1);
        EXPECT_EQ(stored->getValFor("phrase"), 12);
        relaunch();
        EXPECT_TRUE(gd->isUnlocked("done"));
    }
    // A restaurant still in the guide's days meets the guide as a new game does.
    freshFolder();
    start();
    gd->setToday(2, 0);
    ASSERT_TRUE(gd->save().execSql("DELETE FROM ext"));
    relaunch();
    EXPECT_FALSE(gd->isUnlocked("done"));
}

} // namespace
