// The town map and the workshop over the whole game, headless, played by taps through the engine's
// touch dispatch: places open as the guide unlocks them, the workshop enters furnishing mode (asking
// first during business), and the furniture shop sells what the level allows and the cash pays for.

#include "scene/SceneFixture.h"
#include "shell/AppShell.h"

#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "engine/Button.h"
#include "model/HXRestaurant.h"
#include "progress/HXNewbeGuide.h"
#include "ui/UIAlert.h"
#include "ui/UIAlertLabel.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIDaoJuShop.h"
#include "ui/UILiangHang.h"
#include "ui/UIRecruit.h"
#include "ui/UIStaticItemShop.h"
#include "ui/UIYanFa.h"
#include "ui/UIXiaoZhen.h"
#include "ui/UIYingYe.h"
#include "world/UTMathGeometry.h"

namespace pel::test {
namespace {

// Plays a whole game by simulated touches, steps it forward with run(), and reads the outcome from
// the HUD, the scene and the game data. startUnlocked() writes the unlocks, starts the game and
// opens the map; helpers that go through hud need it, or a test's own assignment, to have come
// first. Map, alert and shop are looked up anew at each call because they come and go, so null
// means the panel is not up. Short runs between taps give menus and panels time to come into place
// before the next touch is aimed.
class TownMapTest : public SceneFixture {
protected:
    // The HUD maker has to be in place before start(), since the tests cast the scene's HUD to
    // UIYingYe unchecked. The shop's scroll position outlives the panel, so one left by an earlier
    // test is dropped here; the shop test counts on beginning at the top of the list.
    void SetUp() override {
        SceneFixture::SetUp();
        AppShell::installHud();
        UIStaticItemShop::forgetScrollPosition();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The maker is set through a static call and would stay for later tests, so it is taken
        // out once the scene is down.
        HXSceneHud::installMaker(nullptr);
    }
    // A game past the guide with these features unlocked, and the town map opened by its button.
    void startUnlocked(std::initializer_list<const char*> keys) {
        // Entries end in a semicolon so that more can be appended: {"xiaozhen", "gjp"} gives
        // "phrase:13;done:1;xiaozhen:1;gjp:1;".
        std::string unlocks = "phrase:13;done:1;";
        for (const char* key : keys) unlocks += std::string(key) + ":1;";
        setUnlocks(unlocks);
        start();
        hud = static_cast<UIYingYe*>(scene->getHud());
        run(0.5f);
        // The board may be up already, as it is on a morning after a new place has opened; the
        // button is tapped just when it is not, so an open board is left alone.
        if (!town()) tap(menuButton(UIYingYe::BottomMenuMain, "mapBtn"));
        run(0.5f);
    }

    static EventDispatcher& events() { return Director::get().events(); }
    // Press and release share touch id 0 and the same point, with no frame run in between.
    static void tapAt(Vec2 at) {
        events().touchesBegan({{0, at}});
        events().touchesEnded({{0, at}});
    }
    // Aims at the middle of the content in the node's own space, so a node of 100 by 40 is touched
    // at its local (50, 20). The node is dereferenced, so it must not be null.
    static void tap(const Node* node) {
        const Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // The 32 is added in the world layer's units before the conversion, so the layer's scale
    // applies to it too.
    void tapTile(Vec2 tile) { tapAt(scene->getWorldLayer()->convertToWorldSpace(utmath::calcPxPosCenter(tile) + Vec2{0, 32})); }
    Button* menuButton(UIYingYe::BottomMenuType menu, const char* frame) const { return hud->getMenuButton(menu, frame); }
    UIXiaoZhen* town() const { return hud->getTownMap(); }
    // Gives null both when nothing carries the tag and when the node there is of another type.
    UIAlert* alert() const { return dynamic_cast<UIAlert*>(hud->getChildByTag(UIYingYe::kAlertZ)); }
    UIStaticItemShop* shop() const { return dynamic_cast<UIStaticItemShop*>(hud->getChildByTag(UIYingYe::kPanelZ)); }
    // Later notices overwrite earlier ones in the walk, so the text comes from the last notice in
    // child order; with no notice up it is an empty string.
    std::string lastNotice() const {
        std::string text;
        for (const auto& child : hud->getChildren())
            if (auto* notice = dynamic_cast<UIAlertLabel*>(child.get())) text = notice->getLabel()->getString();
        return text;
    }

    // Shared body of the two late-answer tests. True gives the yes once the next morning's
    // preparation has begun; false gives it as soon as the restaurant is no longer open for
    // business.
    void answerTheWorkshopLate(bool inTheMorning);

    // Not owned. Null until a game has been started, and out of date after a tear-down until the
    // next start assigns it again.
    UIYingYe* hud = nullptr;
};

// Four of the places are a panel each: a tap opens it (with a word on what the place is for).
TEST_F(TownMapTest, ATapOnAPlaceOpensItsPanel) {
    // The type check is a plain function pointer, which the lambdas convert to because they
    // capture nothing. A missing panel reaches it as null and fails the check without a crash. A
    // null description means that no notice is compared.
    struct Case {
        UIXiaoZhen::Place place;
        bool (*isIt)(const Node*);
        const char* description;
    };
    const Case cases[] = {
        {UIXiaoZhen::TalentMarket, [](const Node* n) { return dynamic_cast<const UIRecruit*>(n) != nullptr; }, nullptr},
        {UIXiaoZhen::GrainShop, [](const Node* n) { return dynamic_cast<const UILiangHang*>(n) != nullptr; }, "粮行功能说明"},
        {UIXiaoZhen::Research, [](const Node* n) { return dynamic_cast<const UIYanFa*>(n) != nullptr; }, "研发功能说明"},
        {UIXiaoZhen::PropShop, [](const Node* n) { return dynamic_cast<const UIDaoJuShop*>(n) != nullptr; }, "道具功能说明"},
    };
    // Places are tried in a fresh game apiece, so the panel opened by one round does not lie over
    // the map in the next.
    for (const Case& c : cases) {
        startUnlocked({"xiaozhen", "rcsc", "lh", "yf", "daojushop"});
        ASSERT_NE(town(), nullptr);
        tap(town()->getPlaceButton(c.place));
        run(0.5f);
        EXPECT_TRUE(c.isIt(hud->getChildByTag(UIYingYe::kPanelZ))) << c.place;
        if (c.description) EXPECT_EQ(lastNotice(), UTLanguage::getLocalizedString(c.description)) << c.place;
        // The base versions are called on purpose: this class's own TearDown would take out the
        // HUD maker, which the next start() needs. The last SetUp leaves a fixture standing for
        // the regular TearDown.
        SceneFixture::TearDown();
        SceneFixture::SetUp();
    }
}

// The places' names read alike in both languages: one line each, one size, apart from each other.
TEST_F(TownMapTest, ThePlaceNamesStandOnOneLineAtOneSize) {
    startUnlocked({"xiaozhen", "rcsc", "lh", "gjp", "yf", "daojushop"});
    for (const char* lang : {"en", "zh"}) {
        // Order matters: the override is set, the tables are reloaded, and then a board is built,
        // so its captions come from the new tables.
        UTLanguage::setLanguageOverride(lang);
        UTLanguage::reloadTables();
        Ptr<UIXiaoZhen> board = UIXiaoZhen::create(hud->panelRefs());
        ASSERT_NE(board, nullptr);
        const Label* first = board->getPlaceCaption(UIXiaoZhen::TalentMarket);
        // Height of one line in the captions' own size. With a line of 30, the factor 1.2 below
        // lets a caption be 36 high, while one wrapped onto two lines would stand near 60 and
        // fail.
        const float lineHeight = Label::create("Ag", "font.ttf", first->getFontSize())->getContentSize().height;
        // Starts far to the left so that the first caption passes. After that a caption must begin
        // to the right of the one before, which holds only while the Place values run from left to
        // right on the board.
        float lastRight = -1e9f;
        for (int i = 0; i < UIXiaoZhen::kPlaceCount; ++i) {
            const Label* caption = board->getPlaceCaption(static_cast<UIXiaoZhen::Place>(i));
            EXPECT_EQ(caption->getFontSize(), first->getFontSize()) << lang << " " << i;
            // A name squeezed to fit would keep its font size and show up here as a scale below 1.
            EXPECT_FLOAT_EQ(caption->getScaleX(), 1) << lang << " " << caption->getString();
            EXPECT_LE(caption->getContentSize().height, lineHeight * 1.2f) << lang << " " << caption->getString();
            const Rect box = caption->getBoundingBox();
            EXPECT_GT(box.minX(), lastRight) << lang << " " << caption->getString();
            lastRight = box.maxX();
        }
    }
    UTLanguage::setLanguageOverride("");
    UTLanguage::reloadTables();
}

TEST_F(TownMapTest, EachPlaceOpensAsTheGuideUnlocksItAndItsBubbleGoesWhenSeenTo) {
    startUnlocked({"xiaozhen"});
    ASSERT_NE(town(), nullptr);
    EXPECT_EQ(town()->getParent(), menuButton(UIYingYe::BottomMenuMain, "mapBtn")->getParent()) << "the board rides on the main menu";
    // Compared exactly, so the slide has to be finished by the end of the run in startUnlocked().
    EXPECT_EQ(town()->getPositionY(), UIXiaoZhen::kShownY);
    for (int p = 0; p < UIXiaoZhen::kPlaceCount; ++p) {
        const auto place = static_cast<UIXiaoZhen::Place>(p);
        EXPECT_FALSE(town()->getPlaceButton(place)->isEnabled()) << p;
        EXPECT_FALSE(town()->getPlaceCaption(place)->isVisible()) << p;
    }
    // A locked place cannot be pressed.
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    EXPECT_FALSE(scene->isGongJiangPu());

    struct Case {
        // Feature key as stored in the game data, the place it opens, and whether opening it puts
        // a bubble on the button.
        const char* key;
        UIXiaoZhen::Place place;
        bool bubble;
    };
    const Case cases[] = {{"gjp", UIXiaoZhen::Workshop, true},
                          {"rcsc", UIXiaoZhen::TalentMarket, true},
                          {"lh", UIXiaoZhen::GrainShop, true},
                          {"daojushop", UIXiaoZhen::PropShop, false}};
    for (const Case& c : cases) {
        // The value is stored before the notice goes out, so a listener that reads the data finds
        // the place open. No frame is run before the checks: the board must change during the post
        // itself.
        gd->getExtData(1)->setValFor(c.key, 1);
        notify::post(notify::N_GUIDE_UNLOCKED, c.key);
        Button* button = town()->getPlaceButton(c.place);
        EXPECT_TRUE(button->isEnabled()) << c.key;
        EXPECT_TRUE(town()->getPlaceCaption(c.place)->isVisible()) << c.key;
        EXPECT_EQ(UIIconBubbleHelper::bubbleOf(button) != nullptr, c.bubble) << c.key;
    }
    // Hiring takes the talent market's bubble away.
    hire(eEmployeeType::XiaoEr, 50);
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(town()->getPlaceButton(UIXiaoZhen::TalentMarket)), nullptr);

    // The close button slides the board away; the map button brings it back.
    tap(town()->getCloseButton());
    // The HUD lets go of the board at the tap, while the node may still be sliding. The lookup by
    // tag after 0.4 s shows that the node has left the menu as well.
    EXPECT_EQ(town(), nullptr);
    run(0.4f);
    EXPECT_EQ(menuButton(UIYingYe::BottomMenuMain, "mapBtn")->getParent()->getChildByTag(UIYingYe::kTownMapTag), nullptr);
    tap(menuButton(UIYingYe::BottomMenuMain, "mapBtn"));
    ASSERT_NE(town(), nullptr);
    run(0.4f);
    // Closing the furniture shop takes the workshop's bubble away (the unlock hands it out once).
    HXNewbeGuide::setXiaoZhenUnlocked("gjp");
    // The first refresh uses up the mark set by setXiaoZhenUnlocked() and shows the bubble; the
    // second finds no mark and takes it away.
    town()->refreshBubbles();
    Button* workshop = town()->getPlaceButton(UIXiaoZhen::Workshop);
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(workshop), nullptr);
    town()->refreshBubbles();
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(workshop), nullptr) << "handed out once";
    // The mark is spent by now. Setting it again gives the refresh a bubble to show, without which
    // the check after the close notice would prove nothing.
    HXNewbeGuide::setXiaoZhenUnlocked("gjp");
    town()->refreshBubbles();
    notify::post(notify::N_UI_STATICITEMSHOP_CLOSED);
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(workshop), nullptr);
}

TEST_F(TownMapTest, TheWorkshopEntersFurnishingAtOnceBeforeBusinessAndAsksFirstDuringIt) {
    startUnlocked({"xiaozhen", "gjp"});
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    // Mode, menu type and start button change with the tap itself; the run further down is for the
    // new menu's button to be reachable.
    EXPECT_TRUE(scene->isGongJiangPu());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);
    EXPECT_FALSE(hud->getStartDayGroup()->isVisible());
    run(0.5f);
    tap(menuButton(UIYingYe::BottomMenuGongJiangPu, "zxRightBtn"));
    EXPECT_FALSE(scene->isGongJiangPu());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain);
    EXPECT_TRUE(hud->getStartDayGroup()->isVisible());

    // Opening the day takes the board away; during business the workshop asks, and no keeps the day.
    run(0.5f);
    // The start button is taken to be the group's first child, so a child put before it would
    // catch this tap instead.
    tap(hud->getStartDayGroup()->getChildren().front().get());
    ASSERT_TRUE(gd->getIsYingye());
    run(0.5f);
    EXPECT_EQ(town(), nullptr);
    tap(menuButton(UIYingYe::BottomMenuMain, "mapBtn"));
    run(0.5f);
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    ASSERT_NE(alert(), nullptr);
    // The question alone changes nothing; the mode is entered with the yes.
    EXPECT_FALSE(scene->isGongJiangPu());
    run(0.4f);
    tap(alert()->getNoButton());
    run(0.4f);
    EXPECT_TRUE(gd->getIsYingye());
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseBusiness);

    // Yes ends the day and enters the workshop; the next morning waits without its start button.
    const int day = gd->getToday();
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    run(0.4f);
    tap(alert()->getYesButton());
    // Furnishing begins at the yes, while the change of day is still to come, and has to last
    // through it.
    EXPECT_TRUE(scene->isGongJiangPu());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);
    // Waits for date and phase together, since a new date by itself does not show that the morning
    // is ready.
    ASSERT_TRUE(runUntil([&] { return gd->getToday() == day + 1 && gd->getDayPhase() == HXGameData::kPhasePreparation; }, 5));
    run(0.5f);
    // A new morning would normally offer its start button; it stays hidden until furnishing is
    // left.
    EXPECT_FALSE(hud->getStartDayGroup()->isVisible());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);
    tap(menuButton(UIYingYe::BottomMenuGongJiangPu, "zxRightBtn"));
    EXPECT_TRUE(hud->getStartDayGroup()->isVisible());
}

// The workshop's question left open while the day runs out: a yes given during the day change or
// the next morning ends no day that has not opened; the morning goes straight to furnishing.
void TownMapTest::answerTheWorkshopLate(bool inTheMorning) {
    startUnlocked({"xiaozhen", "gjp"});
    tap(hud->getStartDayGroup()->getChildren().front().get());
    run(0.5f);
    tap(menuButton(UIYingYe::BottomMenuMain, "mapBtn"));
    run(0.5f);
    const int day = gd->getToday();
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    ASSERT_NE(alert(), nullptr);
    run(0.4f);
    // One minute short of closing lets the day end by its own clock, with no call to endDay() and
    // with the alert still up.
    gd->setToday(day, HXGameData::kDayEndMinute - 1); // the question stays open past 22:00
    // Two moments for the same answer: the new morning is already there, or business has just
    // stopped and the change of day may still be under way. The second wait has the shorter limit.
    if (inTheMorning)
        ASSERT_TRUE(runUntil([&] { return gd->getToday() == day + 1 && gd->getDayPhase() == HXGameData::kPhasePreparation; }, 5));
    else
        ASSERT_TRUE(runUntil([&] { return !scene->restaurant().isOpenForBusiness(); }, 1));
    ASSERT_NE(alert(), nullptr);
    tap(alert()->getYesButton());
    EXPECT_TRUE(scene->isGongJiangPu());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);
    run(3); // a day change would be over by now
    // With the question asked on day 4, the clock's own ending makes it day 5; a yes that ended
    // another day would show as 6.
    EXPECT_EQ(gd->getToday(), day + 1);
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhasePreparation);
    EXPECT_FALSE(gd->getIsYingye());
    EXPECT_TRUE(scene->isGongJiangPu());
    // Takes the parents into account as well, so the button counts as hidden even if it is an
    // ancestor that is switched off.
    EXPECT_FALSE(hud->getStartDayGroup()->isVisibleInTree());
    tap(menuButton(UIYingYe::BottomMenuGongJiangPu, "zxRightBtn"));
    EXPECT_TRUE(hud->getStartDayGroup()->isVisibleInTree()) << "the morning waits to be opened";
}

TEST_F(TownMapTest, AYesToTheWorkshopDuringTheDayChangeEndsNoSecondDay) { answerTheWorkshopLate(false); }
TEST_F(TownMapTest, AYesToTheWorkshopTheNextMorningFurnishesWithoutSkippingTheDay) { answerTheWorkshopLate(true); }

TEST_F(TownMapTest, TheFurnitureShopSellsWhatTheLevelAllowsAndTheCashPaysFor) {
    startUnlocked({"xiaozhen", "gjp"});
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    run(0.5f);
    tap(menuButton(UIYingYe::BottomMenuGongJiangPu, "zxShopBtn"));
    run(0.4f);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuNone);
    EXPECT_EQ(shop()->getTitleLabel()->getString(), UTLanguage::getLocalizedString("家具商品列表"));

    // Cheapest first; at level 1 what needs a higher level is locked.
    int last = 0;
    // Walks the game data in its own order: prices such as 100, 100, 250 pass, 250 before 100 does
    // not. Entries need a card even while it is scrolled out of sight.
    for (const auto& entry : gd->getDetailedStaticItems()) {
        UIStaticItemShopLi* card = shop()->getCard(entry.get());
        ASSERT_NE(card, nullptr) << entry->name;
        EXPECT_GE(entry->price, last);
        last = entry->price;
        // The 1 is the level this game starts at; a fixture that began higher would need this
        // changed.
        const bool locked = entry->reqLevel > 1;
        EXPECT_EQ(card->isLocked(), locked) << entry->name;
        // A locked card hides its name but still carries its price.
        EXPECT_EQ(card->getNameLabel()->isVisible(), !locked) << entry->name;
        EXPECT_EQ(card->getPriceLabel()->getString(), std::to_string(entry->price));
    }

    // A finger drawn up the list by most of a row settles on the next row; a wheel notch moves a row.
    // Only the rows in the window can be pressed.
    const HXDetailedStaticItemVO* first = gd->getDetailedStaticItems().front().get();
    // Index 6 falls in row 2, counted from 0, because a row holds three cards: 0 to 2, 3 to 5, 6
    // to 8.
    const HXDetailedStaticItemVO* seventh = gd->getDetailedStaticItems()[6].get(); // row 2
    EXPECT_FALSE(shop()->getCard(seventh)->isVisible());
    const Size cardSize = shop()->getCard(first)->getContentSize();
    const Vec2 from = shop()->getCard(first)->convertToWorldSpace({cardSize.width / 2, -60});
    // Past the halfway point, so the list goes on and does not spring back: with rows of 100, a
    // drag of 70 ends at 100.
    const Vec2 to = from + Vec2{0, UIStaticItemShop::kRowHeight * 0.7f};
    events().touchesBegan({{0, from}});
    events().touchesMoved({{0, to}});
    events().touchesEnded({{0, to}});
    EXPECT_FLOAT_EQ(shop()->getScrollView()->getScroll(), UIStaticItemShop::kRowHeight);
    EXPECT_TRUE(events().wheel(from, -1));
    EXPECT_FLOAT_EQ(shop()->getScrollView()->getScroll(), 2 * UIStaticItemShop::kRowHeight);
    // The two notches go from one row to two and back to one. There the first row is out of the
    // window and row 2 is in it, and the steps below, down to the reopened shop, rely on that
    // offset.
    EXPECT_TRUE(events().wheel(from, 1));
    EXPECT_FALSE(shop()->getCard(first)->isVisible());
    EXPECT_TRUE(shop()->getCard(seventh)->isVisible());
    // A tap on a locked card says what opens it and buys nothing.
    UIStaticItemShopLi* lockedCard = nullptr;
    // Takes the first locked card in the window; a card scrolled out of it could not be hit by the
    // tap.
    for (const auto& entry : gd->getDetailedStaticItems())
        if (UIStaticItemShopLi* card = shop()->getCard(entry.get()); !lockedCard && card->isVisible() && card->isLocked())
            lockedCard = card;
    ASSERT_NE(lockedCard, nullptr);
    tap(lockedCard->getBuyButton());
    EXPECT_EQ(lastNotice(), UTLanguage::getLocalizedFormat("餐馆%d级解锁", {lockedCard->getVO()->reqLevel}));
    EXPECT_EQ(scene->getSelectedItem(), nullptr);
    EXPECT_NE(shop(), nullptr);

    // Too little cash: told so, nothing placed. Enough: the shop closes and the piece is placed.
    gd->setCash(seventh->price - 1);
    // Tests the exact limit: for a price of 200, 199 is refused and 200 is enough.
    tap(shop()->getCard(seventh)->getBuyButton());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->getMessageLabel()->getString(), UTLanguage::getLocalizedString("金币不够"));
    EXPECT_EQ(scene->getSelectedItem(), nullptr);
    run(0.4f);
    // Answering puts the alert away and leaves the shop open underneath, which the next purchase
    // needs.
    tap(alert()->getYesButton());
    run(0.4f);
    gd->setCash(seventh->price);
    tap(shop()->getCard(seventh)->getBuyButton());
    EXPECT_EQ(shop(), nullptr);
    ASSERT_NE(scene->getSelectedItem(), nullptr);
    EXPECT_EQ(scene->getSelectedItem()->getRecord()->resId, seventh->resId);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPuSelectionBuyNew);
    run(0.5f);
    // Confirms the placement. The cash was set to the exact price, so 0 is left once the piece is
    // paid for.
    tap(menuButton(UIYingYe::BottomMenuGongJiangPuSelectionBuyNew, "zxRightBtn"));
    EXPECT_EQ(gd->getCash(), 0);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);

    // The shop opens again where it was left.
    run(0.5f);
    tap(menuButton(UIYingYe::BottomMenuGongJiangPu, "zxShopBtn"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_FLOAT_EQ(shop()->getScrollView()->getScroll(), UIStaticItemShop::kRowHeight);
    EXPECT_TRUE(shop()->getCard(seventh)->isVisible());
}

TEST_F(TownMapTest, TheSelectionMenuSellsAndTurnsTheTappedPiece) {
    startUnlocked({"xiaozhen", "gjp"});
    tap(town()->getPlaceButton(UIXiaoZhen::Workshop));
    run(0.5f);
    const HXStaticItemVO* pot = gd->getDecorationItems().front();
    const Vec2 tile{pot->x, pot->y};
    // Id and cash are copied, like the tile, before the sale takes the piece out of the
    // restaurant.
    const int id = pot->id, cash = gd->getCash();
    tapTile(tile);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPuSelection);
    ASSERT_NE(scene->getSelectedItem(), nullptr);
    EXPECT_EQ(scene->getSelectedItem()->getRecord()->id, id);
    run(0.5f);
    // Worked out before the tap, because the tap changes the direction it starts from.
    const auto turned = getRightDirection(scene->getSelectedItem()->getDirection());
    tap(menuButton(UIYingYe::BottomMenuGongJiangPuSelection, "zxXzBtn"));
    EXPECT_EQ(scene->getSelectedItem()->getDirection(), turned);
    tap(menuButton(UIYingYe::BottomMenuGongJiangPuSelection, "zxSellBtn"));
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuGongJiangPu);
    EXPECT_EQ(scene->restaurant().getStaticItem(id), nullptr);
    EXPECT_GT(gd->getCash(), cash);
}

TEST_F(TownMapTest, TheMorningOpensTheBoardOnlyForAPlaceTheGuideHasJustOpened) {
    // Started by hand, since startUnlocked() would tap the map open and hide what is being tested.
    setUnlocks("phrase:13;done:1;xiaozhen:1;rcsc:1;");
    start();
    hud = static_cast<UIYingYe*>(scene->getHud());
    run(0.5f);
    EXPECT_EQ(town(), nullptr) << "the door and the street stay in sight";

    // The place was unlocked from the start; it is this mark, set before the day is played, that
    // makes the next morning open the board.
    HXNewbeGuide::setXiaoZhenUnlocked("rcsc");
    scene->restaurant().startDay();
    scene->restaurant().endDay();
    ASSERT_TRUE(runUntil([&] { return !gd->getIsYingye() && town(); }, 5));
    run(0.5f);
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(town()->getPlaceButton(UIXiaoZhen::TalentMarket)), nullptr) << "the new place is pointed at";
}

} // namespace
} // namespace pel::test
