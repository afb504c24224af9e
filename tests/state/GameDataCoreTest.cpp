// The game state's core: the restaurant record, the expansion, prize money, the customers' events
// and the ext records, each written to the save before it is announced.

#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "state/HXLedger.h"

namespace {

using pel::test::GameStateTest;

class GameDataCoreTest : public GameStateTest {
protected:
    // Two expansion steps; level 4 and above are missing from the file.
    void SetUp() override {
        GameStateTest::SetUp();
        withContent({{"kuojian.plist", plistOf({{{"toLevel", 2}, {"price", 100}, {"renqi", 10}},
                                                {{"toLevel", 3}, {"price", 300}, {"renqi", 30}}})}});
    }
    // The column of the restaurant row as the save holds it.
    int savedResturant(int column) { return gd->save().selectRow("resturant", 1).intValue(0, column); }
    // Today's statistics row as the save holds it.
    UTSaveTable savedStatsToday() { return gd->save().selectRow("stats", gd->getToday()); }
};

TEST_F(GameDataCoreTest, RestaurantRecordIsSavedBeforeItsEventAndComesBack) {
    start();
    EXPECT_EQ(gd->getName(), "店铺");
    EXPECT_EQ(gd->getLevel(), 1);
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_EQ(gd->getRenQi(), 0);

    // Each listener reads the save when its event arrives and must find the new value there.
    std::vector<std::string> seen;
    auto& events = pel::Director::get().events();
    events.listen(notify::N_GAMEDATA_CASH_CHANGED, [&](const pel::EventData&) { seen.push_back("cash " + std::to_string(savedResturant(3))); });
    events.listen(notify::N_GAMEDATA_RENQI_CHANGED, [&](const pel::EventData&) { seen.push_back("renqi " + std::to_string(savedResturant(4))); });
    events.listen(notify::N_GAMEDATA_LEVEL_CHANGED, [&](const pel::EventData&) { seen.push_back("level " + std::to_string(savedResturant(2))); });
    events.listen(notify::N_GAMEDATA_NAME_CHANGED, [&](const pel::EventData&) { seen.push_back("name " + gd->save().selectRow("resturant", 1).text(0, 1)); });

    const std::string name = "Lao's \"Wok\" \\ 老王";
    gd->setName(name);
    gd->setCash(-35); // cash may go negative: bankruptcy is the day start's to decide
    gd->setRenQi(-4); // popularity never does
    gd->setLevel(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"name " + name, "cash -35", "renqi 0", "level 3"}));

    relaunch();
    EXPECT_EQ(gd->getName(), name);
    EXPECT_EQ(gd->getCash(), -35);
    EXPECT_EQ(gd->getRenQi(), 0);
    EXPECT_EQ(gd->getLevel(), 3);
}

TEST_F(GameDataCoreTest, ExpansionRefusesWhatItCannotAffordAndBooksWhatItSpends) {
    start();
    gd->startDayCelue(); // today's record, no wages: no staff yet
    EXPECT_EQ(gd->resturantExpandPrice(3), 300);
    EXPECT_EQ(gd->resturantExpandRenqi(3), 30);
    EXPECT_EQ(gd->resturantExpandPrice(4), 0);
    EXPECT_EQ(gd->resturantExpandRenqi(4), 0);

    const struct {
        int level, cash, renqi;
        const char* refusal; // the box's text, or nullptr when the expansion goes ahead
    } cases[] = {
        {1, 50, 5, "人气不足%d，你才%d"}, // short of both: popularity is named first
        {1, 50, 10, "金币不够"},
        {1, 99, 40, "金币不够"},
        {1, 100, 10, nullptr}, // exactly enough of both
        {2, 1000, 45, nullptr},
        {3, 0, 0, nullptr},    // a step missing from the file costs nothing
    };
    record({notify::N_ALERT_BOX, notify::N_GAMEDATA_CASH_CHANGED, notify::N_GAMEDATA_RENQI_CHANGED,
            notify::N_GAMEDATA_LEVEL_CHANGED});
    for (const auto& c : cases) {
        gd->setLevel(c.level);
        gd->setCash(c.cash);
        gd->setRenQi(c.renqi);
        const HXHistoryVO before = *gd->getStatsToday();
        heard.clear();
        gd->kuoJian();
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", cash " << c.cash << ", popularity " << c.renqi);
        const int price = gd->resturantExpandPrice(c.level + 1), need = gd->resturantExpandRenqi(c.level + 1);
        if (c.refusal) {
            ASSERT_EQ(heardNames(), (std::vector<std::string>{notify::N_ALERT_BOX}));
            const std::string expected = std::string(c.refusal) == "金币不够"
                                             ? UTLanguage::getLocalizedString(c.refusal)
                                             : UTLanguage::getLocalizedFormat(c.refusal, {need, c.renqi});
            EXPECT_EQ(heard[0].text, expected);
            EXPECT_EQ(gd->getLevel(), c.level);
            EXPECT_EQ(gd->getCash(), c.cash);
            EXPECT_EQ(gd->getRenQi(), c.renqi);
            EXPECT_EQ(gd->getStatsToday()->zhichu, before.zhichu);
            continue;
        }
        // Money and popularity go before the level changes.
        EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_CASH_CHANGED, notify::N_GAMEDATA_RENQI_CHANGED,
                                                          notify::N_GAMEDATA_LEVEL_CHANGED}));
        EXPECT_EQ(gd->getLevel(), c.level + 1);
        EXPECT_EQ(gd->getCash(), c.cash - price);
        EXPECT_EQ(gd->getRenQi(), c.renqi - need);
        EXPECT_EQ(savedResturant(2), c.level + 1);
        const UTSaveTable row = savedStatsToday();
        EXPECT_EQ(row.intValue(0, 2), before.zhichu + price);     // zhichu
        EXPECT_EQ(row.intValue(0, 4), before.chunlirun - price);  // chunlirun
        EXPECT_EQ(row.intValue(0, 5), c.cash - price);            // zijin
    }
}

TEST_F(GameDataCoreTest, TheHighestLevelDoesNotExpandAndSaysNothing) {
    start();
    gd->setLevel(HXGameData::kMaxLevel);
    gd->setCash(1000000);
    gd->setRenQi(100000);
    record({notify::N_ALERT_BOX, notify::N_GAMEDATA_CASH_CHANGED, notify::N_GAMEDATA_LEVEL_CHANGED});
    gd->kuoJian();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(gd->getLevel(), HXGameData::kMaxLevel);
    EXPECT_EQ(gd->getCash(), 1000000);
}

TEST_F(GameDataCoreTest, ABrokenEntryIsSkippedByNameAndTheGoodOnesStay) {
    const std::string list = "<plist><array><string>oops</string><dict><key>price</key><integer>5</integer></dict>"
                             "<dict><key>toLevel</key><integer>3</integer><key>price</key><integer>700</integer>"
                             "</dict></array></plist>";
    for (const char* lang : {"zh", "en"}) std::ofstream(content / lang / "kuojian.plist") << list;
    testing::internal::CaptureStderr();
    start();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("kuojian.plist: entry 1 is skipped: it is not a dictionary"), std::string::npos) << logged;
    EXPECT_NE(logged.find("kuojian.plist: entry 2 is skipped: it has no \"toLevel\""), std::string::npos) << logged;
    EXPECT_EQ(gd->resturantExpandPrice(3), 700);
    EXPECT_EQ(gd->resturantExpandRenqi(3), 0); // a missing number reads as 0
    EXPECT_EQ(gd->getCash(), 2000);
}

// Each customer event, from cash 500 and popularity 2, against today's record as the save holds it.
TEST_F(GameDataCoreTest, CustomerEventsMoveCashPopularityAndTodaysCounts) {
    const struct {
        const char* event;
        pel::EventData payload;
        int cash, renqi;             // after the event
        int shouru, chunlirun;       // today's income and net profit
        int clients, served, runAway;
    } cases[] = {
        {notify::N_BAIXING_ENTER, {}, 500, 2, 0, 0, 1, 0, 0},
        {notify::N_XIAOER_DELIVERED, {}, 500, 2, 0, 0, 0, 1, 0},
        {notify::N_BAIXING_RUNAWAY, {}, 500, 1, 0, 0, 0, 0, 1},
        {notify::N_BAIXING_ADD_RENQI, 3, 500, 5, 0, 0, 0, 0, 0},
        {notify::N_BAIXING_ADD_RENQI, {}, 500, 3, 0, 0, 0, 0, 0},
        {notify::N_BAIXING_MINUS_RENQI, {}, 500, 1, 0, 0, 0, 0, 0},
    };
    start();
    gd->startDayCelue();
    pel::EventDispatcher& events = pel::Director::get().events();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        gd->setCash(500);
        gd->setRenQi(2);
        *gd->getStatsToday() = HXHistoryVO{};
        gd->getStatsToday()->id = gd->getToday();
        gd->saveStatsToday();

        events.post(c.event, c.payload);
        EXPECT_EQ(gd->getCash(), c.cash);
        EXPECT_EQ(gd->getRenQi(), c.renqi);
        EXPECT_EQ(savedResturant(3), c.cash);
        EXPECT_EQ(savedResturant(4), c.renqi);
        const UTSaveTable row = savedStatsToday();
        EXPECT_EQ(row.intValue(0, 1), c.shouru);
        EXPECT_EQ(row.intValue(0, 4), c.chunlirun);
        EXPECT_EQ(row.intValue(0, 5), c.cash); // zijin: the cash when the record was saved
        EXPECT_EQ(row.intValue(0, 6), c.clients);
        EXPECT_EQ(row.intValue(0, 7), c.served);
        EXPECT_EQ(row.intValue(0, 8), c.runAway);
    }

    // Popularity stays at 0 when a customer runs off from an unknown restaurant.
    gd->setRenQi(0);
    events.post(notify::N_BAIXING_RUNAWAY);
    events.post(notify::N_BAIXING_MINUS_RENQI);
    EXPECT_EQ(gd->getRenQi(), 0);
    EXPECT_EQ(savedResturant(4), 0);
}

TEST_F(GameDataCoreTest, CustomersBeforeTheDayStartMoveTheMoneyWithoutARecordToBookInto) {
    start();
    ASSERT_EQ(gd->getStatsToday(), nullptr);
    gd->ledger().recordSale(25);
    pel::Director::get().events().post(notify::N_BAIXING_ENTER);
    EXPECT_EQ(gd->getCash(), 2025);
    EXPECT_EQ(gd->save().query("SELECT * FROM stats").rowCount(), 0);
}

TEST_F(GameDataCoreTest, PrizeMoneyRaisesCashAndIncomeButNotNetProfit) {
    start();
    gd->startDayCelue();
    record({notify::N_ALERT_LABEL});
    gd->addPrizeCash(250);
    EXPECT_EQ(gd->getCash(), 2250);
    const UTSaveTable row = savedStatsToday();
    EXPECT_EQ(row.intValue(0, 1), 250); // shouru
    EXPECT_EQ(row.intValue(0, 4), 0);   // chunlirun
    EXPECT_EQ(row.intValue(0, 5), 2250);
    ASSERT_EQ(count(notify::N_ALERT_LABEL), 1);
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedFormat("获得金币%d", {250}));
    EXPECT_NE(heard[0].text.find("250"), std::string::npos);
}

TEST_F(GameDataCoreTest, ExtRecordsAreCreatedWrittenThroughAndReloaded) {
    start();
    EXPECT_EQ(gd->save().selectRow("ext", 5).rowCount(), 0);
    HXExtVO* five = gd->getExtData(5);
    EXPECT_EQ(five->id, 5);
    EXPECT_EQ(five->getData(), "");
    EXPECT_EQ(gd->getExtData(5), five); // the same record, not a second one
    ASSERT_EQ(gd->save().selectRow("ext", 5).rowCount(), 1);
    EXPECT_EQ(gd->save().selectRow("ext", 5).text(0, 1), "");

    five->setValFor("visits", 3);
    five->setValFor("cat", 1);
    gd->modifyExtData(five);
    // A record the game state does not hold yet is kept and inserted.
    HXExtVO fresh;
    fresh.init(7, "met:2;");
    gd->modifyExtData(&fresh);
    ASSERT_NE(gd->getExtData(7), &fresh);
    EXPECT_EQ(gd->getExtData(7)->getValFor("met"), 2);

    relaunch();
    EXPECT_EQ(gd->getExtData(5)->getValFor("visits"), 3);
    EXPECT_EQ(gd->getExtData(5)->getValFor("cat"), 1);
    EXPECT_EQ(gd->getExtData(7)->getValFor("met"), 2);
    EXPECT_EQ(gd->save().query("SELECT * FROM ext").rowCount(), 2);
}

} // namespace
