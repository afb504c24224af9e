/*
 * Exercises furniture and props through the game state, then loads the lists again to show what
 * reached the save. FurnitureTest offers helpers that clear the starter pieces, put down a table
 * or seat and pair anew; PropTest adds an employee to receive gifts. Tests on these fixtures start
 * the game first, directly or through startEmpty(), and pointers taken before a reload are not
 * followed after it. The last test runs without a game and checks the two catalogue files
 * themselves.
 */
#include "state/GameStateFixture.h"
#include "state/CatalogueCheck.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"

#include <set>

namespace {

using pel::test::GameStateTest;

class FurnitureTest : public GameStateTest {
protected:
    // A fresh restaurant without the starter pieces.
    void startEmpty() {
        // Each round deletes the front piece and asks for the list again, since the deletion
        // shortens the list being read.
        start();
        while (!gd->getStaticItems().empty()) gd->delStaticItem(gd->getStaticItems().front()->id);
    }
    // Any type but Table gets the seat's resId 12001, so this suits tables and seats only. The
    // piece is moved into the game state, so tests must work with the returned pointer. Passing 0
    // for place adds a piece that pairing passes over.
    HXStaticItemVO* put(eStaticItemType type, float x, float y, int place = 1) {
        auto vo = HXStaticItemVO::create(type, type == eStaticItemType::Table ? 11001 : 12001, 1, x, y);
        vo->place = place;
        return gd->addStaticItem(std::move(vo));
    }
    // Old pairs are dropped first, so the outcome depends on where the pieces stand now and not on
    // an earlier pairing.
    void repair() {
        gd->unpairTableSeats();
        gd->pairTableSeats();
    }
};

TEST_F(FurnitureTest, StarterPiecesAreListedByKindAndTheirSeatsPaired) {
    start();
    // The five kinds below add up to this total: 4 + 4 + 1 + 1 + 6 = 16.
    EXPECT_EQ(gd->getStaticItems().size(), 16u);
    EXPECT_EQ(gd->getTableItems().size(), 4u);
    EXPECT_EQ(gd->getSeatItems().size(), 4u);
    EXPECT_EQ(gd->getChufangItems().size(), 1u);
    EXPECT_EQ(gd->getGuitaiItems().size(), 1u);
    EXPECT_EQ(gd->getDecorationItems().size(), 6u);
    EXPECT_EQ(gd->getPairedSeatCount(), 4);
    for (const HXStaticItemVO* seat : gd->getSeatItems()) {
        ASSERT_NE(seat->paired, nullptr);
        // The link must run both ways: the seat's partner has to point back to this very seat.
        EXPECT_EQ(seat->paired->paired, seat);
    }
    // Every starter picture is in the catalogue, which is sorted by price.
    std::set<std::pair<int, int>> sold;
    int lastPrice = 0;
    for (const auto& entry : gd->getDetailedStaticItems()) {
        sold.insert({static_cast<int>(entry->type), entry->resId});
        // Equal prices in a row are fine; only a drop fails.
        EXPECT_LE(lastPrice, entry->price);
        lastPrice = entry->price;
    }
    // The key joins kind and resId, so a picture sold under another kind does not count.
    for (const auto& piece : gd->getStaticItems()) EXPECT_TRUE(sold.count({static_cast<int>(piece->type), piece->resId})) << piece->resId;
}

// The order of the put() calls matters. The seat at 5,5 touches both tables, and the first table
// touches both 5,5 and 5,7; the table added first gets the seat added first, which leaves the
// second table without a partner.
TEST_F(FurnitureTest, EachTableTakesTheEarliestSeatBesideIt) {
    startEmpty();
    HXStaticItemVO* seat = put(eStaticItemType::Seat, 5, 5);
    HXStaticItemVO* first = put(eStaticItemType::Table, 5, 6);
    HXStaticItemVO* second = put(eStaticItemType::Table, 6, 5);
    HXStaticItemVO* latecomer = put(eStaticItemType::Seat, 5, 7);   // touches only the first table
    HXStaticItemVO* diagonal = put(eStaticItemType::Seat, 7, 6);    // diagonal to the first table
    HXStaticItemVO* unplaced = put(eStaticItemType::Seat, 7, 5, 0); // beside the second, not placed
    repair();
    EXPECT_EQ(seat->paired, first);
    EXPECT_EQ(first->paired, seat);
    EXPECT_EQ(latecomer->paired, nullptr);
    // Its place 7,6 is one off from the table at 6,5 in both x and y, which does not count as
    // beside.
    EXPECT_EQ(diagonal->paired, nullptr);
    EXPECT_EQ(unplaced->paired, nullptr);
    EXPECT_EQ(second->paired, nullptr);
    EXPECT_EQ(gd->getPairedSeatCount(), 1);

    // Moves stand until pairing runs again, and are written through.
    latecomer->x = 6;
    latecomer->y = 4;
    // The fields were changed on the object in memory; this call carries them to the save, which
    // the reload below relies on.
    gd->modifyStaticItem(latecomer);
    repair();
    // At 6,4 the seat now touches the table at 6,5, while the first table keeps the seat at 5,5.
    EXPECT_EQ(latecomer->paired, second);
    gd->loadStaticItems();
    // No repair() runs after the load, so both pairs must come out of loading itself.
    EXPECT_EQ(gd->getPairedSeatCount(), 2);
}

TEST_F(FurnitureTest, SellingRefundsHalfAndUnpairsThePartner) {
    startEmpty();
    gd->startDayCelue();
    HXStaticItemVO* seat = put(eStaticItemType::Seat, 1, 1);
    HXStaticItemVO* table = put(eStaticItemType::Table, 1, 2);
    repair();
    const int cash = gd->getCash();
    const int tableId = table->id;
    // Ownership passes to the caller, so the table lives on until sold goes out of scope.
    auto sold = gd->sellStaticItem(table);
    ASSERT_NE(sold, nullptr); // still readable for the map until the caller drops it
    EXPECT_EQ(sold->id, tableId);
    EXPECT_EQ(gd->getCash(), cash + 40); // 80-coin table
    // The seat has to let go of the table, or it would point to a destroyed object once sold is
    // dropped.
    EXPECT_EQ(seat->paired, nullptr);
    EXPECT_EQ(gd->getPairedSeatCount(), 0);
    EXPECT_TRUE(gd->getTableItems().empty());

    // A piece the catalogue does not know brings nothing back, and still goes.
    auto odd = HXStaticItemVO::create(eStaticItemType::Decoration, 99999, 1, 3, 3);
    HXStaticItemVO* stored = gd->addStaticItem(std::move(odd));
    EXPECT_NE(gd->sellStaticItem(stored), nullptr);
    EXPECT_EQ(gd->getCash(), cash + 40);
    gd->loadStaticItems();
    // Three pieces were added and two sold, so only the seat is left in the save.
    EXPECT_EQ(gd->getStaticItems().size(), 1u);
}

TEST_F(FurnitureTest, PurchaseSampleIsListedUnsavedThenBought) {
    start();
    gd->startDayCelue();
    const auto& entry = *gd->getDetailedStaticItems().front();
    // The sample joins the list with id 0 and place 0, making 16 + 1 = 17 pieces before anything
    // is paid.
    HXStaticItemVO* sample = gd->addStaticItemSample(HXStaticItemVO::createFromBuying(entry.type, entry.resId));
    EXPECT_EQ(sample->id, 0);
    EXPECT_EQ(sample->place, 0);
    EXPECT_EQ(gd->getStaticItems().size(), 17u);
    auto taken = gd->delStaticItemSample();
    // The caller gets back the same object, not a copy, and can hand it on to the purchase.
    ASSERT_EQ(taken.get(), sample);
    EXPECT_EQ(gd->getStaticItems().size(), 16u);
    EXPECT_EQ(gd->delStaticItemSample(), nullptr); // the last piece is stored: never dropped as a sample

    const int cash = gd->getCash();
    // Paying turns the sample into a stored piece: it gains an id, counts as placed and its price
    // leaves the cash.
    HXStaticItemVO* bought = gd->finishBuyStaticItem(&entry, std::move(taken));
    EXPECT_NE(bought->id, 0);
    EXPECT_EQ(bought->place, 1);
    EXPECT_EQ(gd->getCash(), cash - entry.price);
    // Spending includes the day's wages, so they are taken off to leave the purchase alone.
    EXPECT_EQ(gd->getStatsToday()->zhichu - gd->getStatsToday()->gongzi, entry.price);
    gd->loadStaticItems();
    EXPECT_EQ(gd->getStaticItems().size(), 17u);
}

TEST_F(FurnitureTest, SavedRowsWithoutACatalogueEntryOrKindAreHandledOnLoad) {
    start();
    // Rows go in by SQL because addDaoJu() refuses an id such as 999, as the last check shows.
    // Kind 9 lies outside the kinds 1 to 5 that the catalogue holds.
    gd->save().execSql("INSERT INTO staticitem (type, resId, direction, x, y, place) VALUES (9, 1, 1, 2, 2, 1)");
    gd->save().execSql("INSERT INTO daoju (detailedId) VALUES (999)");
    gd->save().execSql("INSERT INTO daoju (detailedId) VALUES (7)");
    gd->loadStaticItems();
    gd->loadDaoJuList();
    EXPECT_EQ(gd->getStaticItems().size(), 17u); // an unknown kind is kept among all pieces only
    EXPECT_EQ(gd->getDecorationItems().size(), 6u);
    // Of the two prop rows only 7 has a catalogue entry, so 999 is left out of the list.
    ASSERT_EQ(gd->getDaoJuList().size(), 1u);
    EXPECT_EQ(gd->getDaoJuList()[0]->detailedId, 7);
    EXPECT_EQ(gd->addDaoJu(999), nullptr);
}

class PropTest : public FurnitureTest {
protected:
    // Agility starts at 95 so that a gain of 10 runs into the cap of 100.
    HXEmployeeVO* employee(int loyalty) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = "李雷";
        vo->minjie = 95;
        vo->setXiangxinli(loyalty);
        return gd->addEmployee(std::move(vo));
    }
};

TEST_F(PropTest, BuyingNeedsThePriceAndEndsInTheStore) {
    start();
    gd->startDayCelue();
    const HXDetailedDaoJuVO* primer = gd->getDetailedDaoJu(7);
    ASSERT_NE(primer, nullptr);
    record({notify::N_ALERT_LABEL});
    // One coin short must fail and change nothing; the exact price further down must succeed and
    // leave 0.
    gd->setCash(primer->price - 1);
    EXPECT_FALSE(gd->buyDaoJu(primer));
    EXPECT_TRUE(gd->getDaoJuList().empty());
    EXPECT_EQ(heard.back().text, UTLanguage::getLocalizedString("金币不够"));

    gd->setCash(primer->price);
    EXPECT_TRUE(gd->buyDaoJu(primer));
    EXPECT_EQ(gd->getCash(), 0);
    EXPECT_EQ(heard.back().text, UTLanguage::getLocalizedFormat("获得道具%s", {primer->name}));
    // Copied before the reload, because primer points into the catalogue that is about to be
    // replaced.
    const std::string name = primer->name;
    gd->loadDaoJuList(); // the catalogue is read anew
    ASSERT_EQ(gd->getDaoJuList().size(), 1u);
    EXPECT_EQ(gd->getDaoJuList()[0]->detailed->name, name);
}

TEST_F(PropTest, GiftsAreCappedAtHundredAndNeverStopAResignation) {
    start();
    record({notify::N_EMPLOYEE_CHAT});
    const struct { int loyalty; int propId; const char* line; } cases[] = {
        {95, 10, "谢谢礼物，会努力工作的"}, // +20 loyalty, capped
        {60, 10, "尽管送了礼物，还是辞职"}, // 80 but still resigning
    };
    for (const auto& c : cases) {
        HXEmployeeVO* vo = employee(c.loyalty);
        HXDaoJuVO* gift = gd->addDaoJu(c.propId);
        ASSERT_NE(gift, nullptr);
        HXDaoJuVO* primer = gd->addDaoJu(7);
        // Cleared after both props are added, so the single line expected below can only come from
        // the gift.
        heard.clear();
        gd->useDaoJu(gift, vo);
        // 95 + 20 = 115 is cut to 100, while 60 + 20 gives 80.
        EXPECT_EQ(vo->xiangxinli, std::min(c.loyalty + 20, 100));
        // Measured against the loyalty before the gift: 60 stays resigning even though it now
        // stands at 80.
        EXPECT_EQ(vo->isQuiting, c.loyalty < 70);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedString(c.line));
        gd->useDaoJu(primer, vo); // +10 agility on 95
        // The id is kept because the reload makes the employees anew; vo must not be used after
        // it.
        const int id = vo->id;
        gd->loadEmployeeData();
        EXPECT_EQ(gd->getEmployee(id)->minjie, 100);
        gd->loadDaoJuList();
        // Both props are used up, in the save as well as in memory, so the next case starts with
        // none.
        EXPECT_TRUE(gd->getDaoJuList().empty());
    }
}

TEST(FurnitureContent, CataloguesAgreeAndHoldTheStarterPiecesAndProps) {
    std::set<int> resIds, kinds;
    for (const auto& d : pel::test::checkCatalogueLanguagesAgree("staticitem.plist", {"name"})) {
        const auto entry = pel::test::recordOf<HXDetailedStaticItemVO>(d, "staticitem.plist");
        resIds.insert(entry.resId);
        kinds.insert(static_cast<int>(entry.type));
        EXPECT_GT(entry.price, 0);
        EXPECT_TRUE(entry.reqLevel >= 1 && entry.reqLevel <= 11);
    }
    for (int resId : {11001, 12001, 13001, 14001, 17002, 17003, 17004, 17005, 17006}) EXPECT_TRUE(resIds.count(resId)) << resId;
    // An exact match: a sixth kind in the file fails here just as a missing one does.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));

    std::set<int> props;
    for (const auto& d : pel::test::checkCatalogueLanguagesAgree("daoju.plist", {"name"})) {
        const auto entry = pel::test::recordOf<HXDetailedDaoJuVO>(d, "daoju.plist");
        props.insert(entry.id);
        EXPECT_GT(entry.price, 0);
        if (entry.id == 7) {
            EXPECT_GT(entry.minjie, 0); // the waiter's primer
        }
    }
    // Ids 1 to 11 must be present; further ones are allowed.
    for (int id = 1; id <= 11; ++id) EXPECT_TRUE(props.count(id)) << id;
}

} // namespace
