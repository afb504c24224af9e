// The granary, the grain shop with its purchase box, research, the prop shop and the prop store,
// played with taps: what they show, when their buttons work, and what a purchase changes in the save.

#include "HudFixture.h"

#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIDaoJuShop.h"
#include "ui/UIDaoJuShopLi.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UILiangCang.h"
#include "ui/UILiangCangLi.h"
#include "ui/UILiangHang.h"
#include "ui/UILiangHangConfirmBuy.h"
#include "ui/UILiangHangLi.h"
#include "ui/UIMarketLists.h"
#include "ui/UIYanFa.h"
#include "ui/UIYanFaLi.h"

#include <sqlite3.h>

namespace pel::test {
namespace {

// Plays the market panels on a game whose guide is over: a test opens a panel, sets cash, price or
// stock directly on the game's objects, taps, and reads the result. Results are checked in up to
// three places: the labels and buttons, the game data in memory, and the save file. cellOf() finds
// the row to tap, and saved() queries the database through a connection of its own, so it sees
// what was really written and not what the game holds in memory.
class MarketPanelTest : public HudFixture {
protected:
    // Gives nullptr when the index is past the last cell or the cell is not an Li, which lets a
    // caller walk the rows until they run out. The index must not be negative, as only the upper
    // end is checked.
    template <class Li, class Panel> static Li* cellOf(Panel* panel, int index = 0) {
        const auto& cells = panel->getShelf()->getChildren();
        return index < static_cast<int>(cells.size()) ? dynamic_cast<Li*>(cells[static_cast<std::size_t>(index)].get()) : nullptr;
    }
    // One number of the save.
    int saved(const std::string& sql) {
        sqlite3* db = nullptr;
        // Stays -1 when the query cannot be prepared or finds no row, so a failed read does not
        // pass for a saved 0.
        int value = -1;
        sqlite3_open((data.str() + "/save.db").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        // The statement goes first, because SQLite refuses to close a connection that still has
        // one open. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }
};

TEST_F(MarketPanelTest, FiftyUnitsAtSevenNeedThreeHundredAndFiftyAndBuyingThemChangesCashAndStockInTheSave) {
    startAfterGuide();
    UILiangHang::open(hud->panelRefs());
    auto* shop = opened<UILiangHang>();
    ASSERT_NE(shop, nullptr);
    auto* row = cellOf<UILiangHangLi>(shop);
    ASSERT_NE(row, nullptr);
    ShiCaiVO* rice = row->getVO();
    // Set before the box opens, so that its cost comes to 50 * 7 = 350.
    rice->price = 7;
    const int stock = rice->ownCount;

    // With 349 the button is off and the tap must buy nothing; with 350 the purchase goes through
    // and uses up the cash.
    for (const auto& [cash, enabled] : {std::pair{349, false}, std::pair{350, true}}) {
        gd->setCash(cash);
        tap(row->getBuyButton());
        auto* box = opened<UILiangHangConfirmBuy>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getQuantity(), 50);
        EXPECT_EQ(box->getCostLabel()->getString(), "350");
        EXPECT_EQ(box->getConfirmButton()->isEnabled(), enabled) << cash;
        tap(box->getConfirmButton());
        run(0.5f);
        // A refused purchase leaves the box open, so it is closed here before the second pass
        // opens another. After the successful purchase the box has to close by itself.
        if (!enabled) box->closeMe(false);
    }
    EXPECT_EQ(panel<UILiangHangConfirmBuy>(), nullptr);
    EXPECT_EQ(panel<UILiangHang>(), shop) << "the shop stays open below the box";
    EXPECT_EQ(gd->getCash(), 0);
    // This covers both passes: had the tap at 349 bought as well, the stock would have grown by
    // 100.
    EXPECT_EQ(rice->ownCount, stock + 50);
    EXPECT_EQ(saved("select cash from resturant"), 0);
    EXPECT_EQ(saved("select ownCount from shicai where id = " + std::to_string(rice->id)), stock + 50);
    // The label counts up to the new stock over time, so it is read only after a second.
    run(1);
    EXPECT_EQ(row->getStockLabel()->getString(), std::to_string(stock + 50)) << "the stock counted up";
}

TEST_F(MarketPanelTest, TheGranaryButtonsReminderGoesOnceEveryStockIsFiftyOrMore) {
    startAfterGuide();
    unlock("lh");
    int stock = 52;
    // The stocks become 52, 53, 54 and so on, all above the limit, so the 48 set below is the only
    // reason for a reminder.
    for (auto& [id, vo] : gd->getShiCaiMap()) vo->ownCount = stock++;
    ShiCaiVO* rice = gd->getShiCaiMap().begin()->second.get();
    rice->ownCount = 48;
    hud->refreshBubbles();
    Button* granary = hud->getMenuButton(UIYingYe::BottomMenuMain, "ckBtn");
    ASSERT_NE(UIIconBubbleHelper::bubbleOf(granary), nullptr) << "48 is short";

    UILiangHang::open(hud->panelRefs());
    auto* shop = opened<UILiangHang>();
    ASSERT_NE(shop, nullptr);
    UILiangHangLi* row = nullptr;
    // Stops at the row that shows rice, or with row at nullptr once cellOf() runs past the last
    // cell.
    for (int i = 0; (row = cellOf<UILiangHangLi>(shop, i)) && row->getVO() != rice; ++i) {}
    ASSERT_NE(row, nullptr);
    gd->setCash(100000);
    tap(row->getBuyButton());
    auto* box = opened<UILiangHangConfirmBuy>();
    ASSERT_NE(box, nullptr);
    // Buys the amount the box opens with; 50 units lift the stock from 48 to 98.
    tap(box->getConfirmButton());
    run(0.5f);
    shop->closeMe(false);
    run(0.5f);
    // refreshBubbles() is not called again here: the purchase and the closing of the shop must
    // have removed the reminder by themselves.
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(granary), nullptr) << "every stock is 50 or more";
}

TEST_F(MarketPanelTest, NothingInThePurchaseBoxBuysNothing) {
    startAfterGuide();
    ShiCaiVO* rice = gd->getShiCaiMap().begin()->second.get();
    const int cash = gd->getCash(), stock = rice->ownCount;
    // Asks for the box by notification, with no grain shop open beneath it.
    notify::post(notify::N_UI_BUY_SHICAI, EventData::object(rice));
    auto* box = opened<UILiangHangConfirmBuy>();
    ASSERT_NE(box, nullptr);
    // Holding the button keeps counting down, and two seconds are enough to reach 0, where the
    // quantity stops.
    hold(box->getStepper()->getMinusButton(), 2);
    EXPECT_EQ(box->getQuantity(), 0);
    tap(box->getConfirmButton());
    EXPECT_EQ(gd->getCash(), cash);
    EXPECT_EQ(rice->ownCount, stock);
}

TEST_F(MarketPanelTest, TheGranaryAsksForLowStockOnlyOnceTheGrainShopIsOpenAndHasNoUseOnTheFirstDay) {
    startAfterGuide();
    ASSERT_EQ(gd->getToday(), 1);
    gd->getShiCaiMap().begin()->second->ownCount = 49;
    // The locked pass has to come first, since unlock() lasts for the rest of the game.
    for (bool shopOpen : {false, true}) {
        if (shopOpen) unlock("lh");
        UILiangCang::open(hud->panelRefs());
        auto* granary = opened<UILiangCang>();
        ASSERT_NE(granary, nullptr);
        auto* row = cellOf<UILiangCangLi>(granary);
        // One comparison serves both passes: a stock of 49 shows no bubble while the shop is
        // locked and shows one once it is open.
        EXPECT_EQ(UIIconBubbleHelper::bubbleOf(row->getBubbleAnchor()) != nullptr, shopOpen);
        EXPECT_EQ(row->getUseLabel()->getString(), "0");
        granary->closeMe(false);
    }
    UILiangHang::open(hud->panelRefs());
    auto* shop = opened<UILiangHang>();
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(cellOf<UILiangHangLi>(shop)->getBubbleAnchor()), nullptr);
}

TEST_F(MarketPanelTest, ResearchCostingFiveHundredNeedsThatMuchAndStartsAfterTheYes) {
    startAfterGuide();
    UIYanFa::open(hud->panelRefs());
    auto* research = opened<UIYanFa>();
    ASSERT_NE(research, nullptr);
    auto* row = cellOf<UIYanFaLi>(research);
    ASSERT_NE(row, nullptr);
    CaiYaoVO* dish = row->getVO();
    dish->developPrice = 500;
    for (const auto& [cash, enabled] : {std::pair{499, false}, std::pair{500, true}}) {
        gd->setCash(cash);
        // Read straight after setCash(), with neither a reopened panel nor a frame between, so the
        // row must follow the cash at once.
        EXPECT_EQ(row->getUpgradeButton()->isEnabled(), enabled) << cash;
    }
    // The last pass left exactly 500, which the yes below spends entirely.
    tap(row->getUpgradeButton());
    answer(true);
    EXPECT_EQ(gd->getCash(), 0);
    EXPECT_EQ(saved("select startDevDate from caiyao where id = " + std::to_string(dish->id)), gd->getToday());
    // Looked up afresh, since the start of research may rebuild the rows and leave the earlier
    // pointer stale.
    auto* now = cellOf<UIYanFaLi>(research);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getCostLabel()->getString(), UTLanguage::getLocalizedString("研发中"));
    EXPECT_FALSE(now->getUpgradeButton()->isVisible());
    // No second research while this one runs: the other rows offer none.
    auto* next = cellOf<UIYanFaLi>(research, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->getUpgradeButton()->isVisible());
    EXPECT_FALSE(next->getCostLabel()->isVisible());
}

TEST_F(MarketPanelTest, APropDescribesItselfByItsNameAndALinePerBonusInTheOrderOfTheGame) {
    HXDetailedDaoJuVO gift;
    gift.name = "Fan";
    gift.minjie = 10;
    gift.xiangxinli = 5;
    EXPECT_EQ(uimarket::describeDaoJu(gift), "Fan\n" + UTLanguage::getLocalizedString("敏捷") + " +10\n" +
                                                 UTLanguage::getLocalizedString("向心力") + " +5");
    // Set last, yet meili is listed before xiangxinli: the order is fixed by the description, not
    // by the assignments. A bonus of 0, as minjie now has, gets no line at all.
    gift.meili = 3;
    gift.minjie = 0;
    EXPECT_EQ(uimarket::describeDaoJu(gift), "Fan\n" + UTLanguage::getLocalizedString("魅力") + " +3\n" +
                                                 UTLanguage::getLocalizedString("向心力") + " +5");
}

TEST_F(MarketPanelTest, APropIsBoughtForCashEqualToItsPriceAndLandsInTheStore) {
    startAfterGuide();
    UIDaoJuShop::open(hud->panelRefs());
    auto* shop = opened<UIDaoJuShop>();
    ASSERT_NE(shop, nullptr);
    auto* card = cellOf<UIDaoJuShopLi>(shop);
    ASSERT_NE(card, nullptr);
    // Two rows of cards fill the window; the third waits below it.
    const auto& cards = shop->getShelf()->getChildren();
    // The fifth card is needed below as the first one out of sight.
    ASSERT_GT(cards.size(), 4u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(cards[i]->isVisible(), i < 4) << i;
    const int price = card->getVO()->price;
    gd->setCash(price - 1);
    EXPECT_FALSE(card->getBuyButton()->isEnabled());
    gd->setCash(price);
    EXPECT_TRUE(card->getBuyButton()->isEnabled());
    tap(card->getBuyButton());
    answer(true);
    EXPECT_EQ(gd->getCash(), 0);
    ASSERT_EQ(gd->getDaoJuList().size(), 1u);
    EXPECT_EQ(saved("select count(*) from daoju"), 1);
    shop->closeMe(false);

    // Recording starts only now, so the count at the end belongs to the store's closing alone.
    record({notify::N_UI_DAOJUCANGKU_CLOSED});
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "djckBtn"));
    auto* store = opened<UIDaoJuCangKu>();
    ASSERT_NE(store, nullptr);
    // Opened from the menu, the store only shows what is owned and does not ask for a gift to be
    // chosen.
    EXPECT_FALSE(store->isGiftMode());
    EXPECT_EQ(store->getEmptyLabel(), nullptr);
    EXPECT_EQ(store->getShelf()->getChildren().size(), 1u);
    store->closeMe(true);
    EXPECT_EQ(count(notify::N_UI_DAOJUCANGKU_CLOSED), 1);
}

} // namespace
} // namespace pel::test
