// The hints of the first days, headless, played by taps through the engine's touch dispatch: each
// wait that nobody serves — a guest at the door, one waiting to order, an order at a stove without a
// chef, a dish ready with no waiter, a guest at a counter without a cashier — is framed with the
// guide's frame while the guest says what to do, until the player taps what the frame shows; and
// only the first of each kind in a game.

#include "HudFixture.h"
#include "shell/AppShell.h"

#include "engine/SpriteFrameCache.h"
#include "model/HXRestaurant.h"
#include "state/HXHintsShown.h"
#include "ui/UIGuideSquare.h"
#include "ui/UIHeadChat.h"
#include "ui/UISyncScene.h"
#include "world/HXCaiYao.h"

namespace pel::test {
namespace {

constexpr const char* kKinds[] = {"door", "order", "cook", "deliver", "pay"};

class WaitHintsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
        AppShell::installOverlay();
        startAfterGuide();
        overlay = static_cast<UISyncScene*>(scene->getOverlay());
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        HudFixture::TearDown();
        HXSceneOverlay::installMaker(nullptr);
        SpriteFrameCache::get().removeAll();
    }
    // Waits for the hint of `kind`; true when it came, framed.
    bool hintCame(const char* kind, float seconds) {
        return runUntil([&] { return scene->restaurant().getWaitHint() == kind; }, seconds) && overlay->getGuideSquare();
    }
    // The player taps the middle of the frame.
    void tapFrame() {
        const UIGuideSquare* square = overlay->getGuideSquare();
        tap(square->getParent()->convertToWorldSpace(square->getPosition()));
    }
    bool hintGone() {
        run(0.6f);
        return scene->restaurant().getWaitHint().empty() && !overlay->getGuideSquare();
    }
    UISyncScene* overlay = nullptr;
};

TEST_F(WaitHintsTest, EachWaitNobodyServesIsFramedOnceInAGameUntilThePlayerTapsWhatTheFrameShows) {
    scene->restaurant().startDay();
    ASSERT_TRUE(hintCame("door", 60));
    HXBaixing* guest = customerIn(HXBaixing::kAtDoor);
    ASSERT_NE(guest, nullptr);
    EXPECT_NE(overlay->getHeadChat(guest), nullptr) << "the guest says why";
    tapFrame();
    EXPECT_EQ(guest->getStatus(), HXBaixing::kToSeat);
    EXPECT_TRUE(hintGone());
    EXPECT_EQ(overlay->getHeadChat(guest), nullptr);

    ASSERT_TRUE(hintCame("order", 30));
    tapFrame();
    EXPECT_TRUE(hintGone());

    ASSERT_TRUE(hintCame("cook", 2));
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    tapFrame();
    ASSERT_NE(stove->getCaiYao(), nullptr) << "the player cooks";
    EXPECT_TRUE(hintGone());

    ASSERT_TRUE(hintCame("deliver", 8));
    tapFrame();
    EXPECT_EQ(stove->getCaiYao(), nullptr) << "the dish flies to its guest";
    EXPECT_TRUE(hintGone());

    ASSERT_TRUE(hintCame("pay", 40));
    tapFrame();
    EXPECT_TRUE(hintGone());

    // The next guest at the door finds a player who knows: no frame.
    HXBaixing* next = nullptr;
    ASSERT_TRUE(runUntil([&] { return (next = customerIn(HXBaixing::kAtDoor)) != nullptr; }, 60));
    run(1);
    EXPECT_EQ(scene->restaurant().getWaitHint(), "");
    for (const char* kind : kKinds) EXPECT_TRUE(HXHintsShown::wasShown(*gd, kind)) << kind << " is kept in the save";
}

TEST_F(WaitHintsTest, AChefsDishWithNobodyToCarryItIsFramedAtTheChefsStove) {
    for (eEmployeeType job : {eEmployeeType::ZhangGui, eEmployeeType::ChuShi, eEmployeeType::ZaYi}) hire(job, 80);
    scene->restaurant().startDay();
    ASSERT_TRUE(hintCame("order", 60)) << "no waiter: the player takes the order";
    HXBaixing* guest = customerIn(HXBaixing::kWaitOrder);
    tapFrame();
    ASSERT_TRUE(hintGone());
    ASSERT_TRUE(hintCame("deliver", 15));
    const UIGuideSquare* square = overlay->getGuideSquare();
    const Vec2 framed = scene->getWorldLayer()->convertToNodeSpace(square->getParent()->convertToWorldSpace(square->getPosition()));
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    EXPECT_TRUE(stove->getHitArea().containsPoint(framed)) << "the chef's stove";
    tapFrame();
    EXPECT_TRUE(hintGone());
    run(2.1f);
    EXPECT_GE(guest->getStatus(), HXBaixing::kServed) << "the dish reached its guest";
}

TEST_F(WaitHintsTest, StaffWhoServeLeaveNothingToFrame) {
    for (eEmployeeType job : {eEmployeeType::XiaoEr, eEmployeeType::ZhangGui, eEmployeeType::ChuShi, eEmployeeType::ZaYi}) hire(job, 80);
    scene->restaurant().startDay();
    ASSERT_TRUE(runUntil([&] { return gd->getStatsToday()->shouru > 0; }, 120)) << "a guest has paid";
    for (const char* kind : kKinds) EXPECT_FALSE(HXHintsShown::wasShown(*gd, kind)) << kind;
}

} // namespace
} // namespace pel::test
