/*
 * Checks the rules for ingredients and dishes: daily prices, the choice of the menu, research,
 * stock and buying. Several tests replace the dish catalogue with a small one before start(), so
 * that the expected menu can be worked out by hand; the others use the game's own content.
 * calcTodayCaiYaos rebuilds the menu from the current day and the research under way, so tests
 * move the day with setToday and call it again. Where saving matters, the data is loaded again
 * before it is checked.
 */
#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"

#include <set>

namespace {

using pel::test::GameStateTest;

class FoodTest : public GameStateTest {
protected:
    // A catalogue row. A dish with 0 developDays can be served from the start; any other has to be
    // researched first, for 300.
    static std::vector<Field> dish(int id, const char* name, int shicai, int level, int developDays, int price = 20) {
        return {{"id", id}, {"name", name}, {"shicai", shicai}, {"level", level}, {"spend", 1},
                {"price", price}, {"developDays", developDays}, {"developPrice", 300}};
    }
    std::set<std::string> menu() const {
        std::set<std::string> out;
        for (const CaiYaoVO* d : gd->getActiveCaiYaoList()) out.insert(d->name);
        return out;
    }
    // The list keeps ownership, and the result is nullptr when no dish has the name.
    CaiYaoVO* dishNamed(const std::string& name) const {
        for (const auto& d : gd->getCaiYaoList())
            if (d->name == name) return d.get();
        return nullptr;
    }
};

TEST_F(FoodTest, PricesAreDrawnInsideEachRange) {
    start();
    std::map<int, std::set<int>> seen;
    for (int day = 0; day < 200; ++day) {
        gd->calcTodayShiCaiPrice();
        for (const auto& [id, vo] : gd->getShiCaiMap()) {
            EXPECT_GE(vo->price, vo->priceMin) << vo->name;
            EXPECT_LE(vo->price, vo->priceMax) << vo->name;
            seen[id].insert(vo->price);
        }
    }
    // The draws were all inside the range, so as many different prices as the range holds means
    // that each one came up: a range of 2 to 5 needs 4.
    for (const auto& [id, vo] : gd->getShiCaiMap()) // both ends do come up
        EXPECT_EQ(seen[id].size(), static_cast<std::size_t>(vo->priceMax - vo->priceMin + 1)) << vo->name;
}

TEST_F(FoodTest, MenuTakesTheHighestLevelAndTheLaterDishOnEqualLevels) {
    // Ingredient 1 has two dishes of level 1 and the later, b1, wins; for ingredient 2 level 2
    // beats the later d1; for ingredient 3 the higher dishes still need research, which leaves e1.
    withContent({{"caiyao.plist", plistOf({dish(1, "a1", 1, 1, 0), dish(2, "b1", 1, 1, 0), dish(3, "c2", 2, 2, 0),
                                           dish(4, "d1", 2, 1, 0), dish(5, "e1", 3, 1, 0), dish(6, "f2", 3, 2, 3),
                                           dish(7, "g3", 3, 3, 2)})}});
    start();
    gd->calcTodayCaiYaos(true);
    EXPECT_EQ(menu(), (std::set<std::string>{"b1", "c2", "e1"}));
    EXPECT_EQ(gd->getActiveCaiYaoMap().at(3)->name, "e1");
    // The next research of each ingredient: its lowest inactive level.
    std::set<std::string> next;
    for (const CaiYaoVO* d : gd->getUpgradeCaidan()) next.insert(d->name);
    // f2 at level 2 comes before g3 at level 3. a1 and d1 are off the menu too, but need no
    // research and so are not offered.
    EXPECT_EQ(next, (std::set<std::string>{"f2"}));
}

TEST_F(FoodTest, ResearchDevelopsForItsDaysAndIsAnnouncedOnlyWhenADayStarts) {
    withContent({{"caiyao.plist", plistOf({dish(1, "e1", 3, 1, 0), dish(2, "f2", 3, 2, 3), dish(3, "x2", 4, 2, 1)})}});
    start();
    gd->setToday(5, 0);
    gd->calcTodayCaiYaos(true);
    gd->setCash(1000);
    record({notify::N_ALERT_LABEL, notify::N_GAMEDATA_CAIYAO_MODIFIED});
    // Research is paid at once, 1000 - 300 = 700. The refused x2 below must cost nothing.
    ASSERT_TRUE(gd->upgradeCaiYao(dishNamed("f2")));
    EXPECT_EQ(gd->getCash(), 700);
    EXPECT_FALSE(gd->canYanFa());
    EXPECT_FALSE(gd->upgradeCaiYao(dishNamed("x2"))); // one research at a time
    EXPECT_EQ(gd->getCash(), 700);

    // Begun on day 5 with 3 days to go, f2 is ready on day 8; on days 6 and 7 e1 is still served.
    for (int day : {6, 7}) {
        gd->setToday(day, 0);
        gd->loadActiveCaiYao(); // research survives in the save
        gd->calcTodayCaiYaos(true);
        EXPECT_TRUE(dishNamed("f2")->isDeveloping) << day;
        EXPECT_FALSE(gd->canYanFa()) << day;
        EXPECT_EQ(menu(), (std::set<std::string>{"e1"}));
    }
    gd->setToday(8, 0);
    heard.clear();
    gd->calcTodayCaiYaos(false); // a resumed day: no announcement
    EXPECT_EQ(count(notify::N_ALERT_LABEL), 0);
    EXPECT_EQ(menu(), (std::set<std::string>{"f2"}));
    // Day 8 has already been worked out without an announcement, so the day is set back to 7,
    // where f2 is in development again, to let it finish a second time.
    gd->setToday(7, 0);
    gd->calcTodayCaiYaos(false);
    gd->setToday(8, 0);
    gd->calcTodayCaiYaos(true); // the start of day 8
    ASSERT_EQ(count(notify::N_ALERT_LABEL), 1);
    EXPECT_EQ(heard.back().text, UTLanguage::getLocalizedFormat("%s研发完成", {"f2"}));
    EXPECT_EQ(menu(), (std::set<std::string>{"f2"}));
    EXPECT_TRUE(gd->canYanFa());
}

TEST_F(FoodTest, EmptyMenuGivesNoDish) {
    // The only dish still needs research, so the menu is empty and callers of getRandomCaiYao have
    // to expect nullptr.
    withContent({{"caiyao.plist", plistOf({dish(1, "f2", 3, 2, 3)})}});
    start();
    gd->calcTodayCaiYaos(true);
    EXPECT_TRUE(gd->getActiveCaiYaoList().empty());
    EXPECT_EQ(gd->getRandomCaiYao(), nullptr);
}

TEST_F(FoodTest, RandomDishComesFromTheMenu) {
    start();
    gd->calcTodayCaiYaos(false);
    ASSERT_EQ(gd->getActiveCaiYaoList().size(), 10u);
    std::set<const CaiYaoVO*> drawn;
    // With ten equally likely dishes, 300 draws practically never miss one, so the sets should
    // match exactly.
    for (int i = 0; i < 300; ++i) drawn.insert(gd->getRandomCaiYao());
    EXPECT_EQ(drawn, std::set<const CaiYaoVO*>(gd->getActiveCaiYaoList().begin(), gd->getActiveCaiYaoList().end()));
}

TEST_F(FoodTest, StockRunsShortBelowFiftyAndUseIsCounted) {
    start();
    gd->startDayCelue();
    // The call takes a change and not a total, so 50 minus the present stock brings every
    // ingredient to exactly 50, the lowest amount without a warning.
    for (const auto& [id, vo] : gd->getShiCaiMap()) gd->addShiCaiOwnCount(id, 50 - vo->ownCount);
    EXPECT_FALSE(gd->isShiCaiWarning());
    gd->useShiCai(4, 1);
    EXPECT_TRUE(gd->isShiCaiWarning());
    // The counts start at index 0 while ids start at 1, so ingredient 4 is found at index 3.
    EXPECT_EQ(gd->getStatsToday()->useShiCai[3], 1);
    gd->loadShiCai();
    EXPECT_EQ(gd->getShiCai(4)->ownCount, 49);
    gd->loadStats();
    EXPECT_EQ(gd->getStats(1)->useShiCai[3], 1);
}

TEST_F(FoodTest, BuyingNeedsTheWholePrice) {
    start();
    gd->startDayCelue();
    ShiCaiVO* rice = gd->getShiCai(1);
    // The price is set by hand in place of the morning's random one: ten cost 70, so 69 is one
    // short and 70 just enough.
    rice->price = 7;
    const int stock = rice->ownCount;
    record({notify::N_ALERT_LABEL});
    gd->setCash(69);
    EXPECT_FALSE(gd->finishBuyShiCai(rice, 10));
    EXPECT_EQ(gd->getCash(), 69);
    EXPECT_EQ(rice->ownCount, stock);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedString("金币不够"));

    gd->setCash(70);
    // Compared as a difference, so whatever the morning already booked does not matter.
    const int spent = gd->getStatsToday()->zhichu;
    EXPECT_TRUE(gd->finishBuyShiCai(rice, 10));
    EXPECT_EQ(gd->getCash(), 0);
    EXPECT_EQ(gd->getStatsToday()->zhichu, spent + 70);
    gd->loadShiCai();
    EXPECT_EQ(gd->getShiCai(1)->ownCount, stock + 10);
}

TEST_F(FoodTest, SavedRowsWithoutACatalogueEntryAreSkipped) {
    start();
    // Written straight into the tables, so that the loaders meet ids the catalogue does not have;
    // they must pass over them without adding an entry or failing.
    gd->save().execSql("INSERT INTO shicai (id, ownCount) VALUES (42, 9)");
    gd->save().execSql("INSERT INTO caiyao (id, startDevDate) VALUES (9999, 3)");
    gd->loadShiCai();
    gd->loadActiveCaiYao();
    EXPECT_EQ(gd->getShiCai(42), nullptr);
    EXPECT_EQ(gd->getShiCaiMap().size(), 10u);
    gd->calcTodayCaiYaos(false);
    EXPECT_EQ(gd->getActiveCaiYaoList().size(), 10u);
}

} // namespace
