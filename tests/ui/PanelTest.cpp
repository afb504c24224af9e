// The panel protocol: opening, closing once, touches kept from the world, closing on an outside touch.

#include "UIFixture.h"

#include "app/Notifications.h"
#include "ui/UIAlert.h"
#include "ui/UIPanelBase.h"

namespace pel::test {
namespace {

// A panel that counts its hooks.
class CountingPanel : public UIPanelBase {
public:
    using UIPanelBase::init;
    // The flag is read while the panel initialises, so it must be set before make; changing it
    // later does not affect a panel already built.
    bool init() override { return UIPanelBase::init(588, 520, outside); }
    void preCloseMe(bool) override { ++preClosed; }
    void afterCloseMe() override {
        ++afterClosed;
        // Sampled inside the hook, since by the time a test can look the panel has already left
        // its parent.
        stillInParent = getParent() != nullptr;
    }
    static bool outside;
    int preClosed = 0, afterClosed = 0;
    bool stillInParent = false;
};
bool CountingPanel::outside = true;

class PanelTest : public UIFixture {
protected:
    // Sets the flag, builds the panel and runs just past the opening animation, so tests start
    // with a panel at rest. The returned Ptr keeps it alive after it leaves the scene, which is
    // what lets its counters be read then.
    Ptr<CountingPanel> open(bool closeOnOutsideTouch = true) {
        CountingPanel::outside = closeOnOutsideTouch;
        auto panel = make<CountingPanel>();
        scene->addChild(panel);
        run(UIPanelBase::kAnimSeconds + 0.05f);
        return panel;
    }
};

TEST_F(PanelTest, OpensFromTheCentreToABoardCentredOnScreen) {
    // Built by hand because open() would run the animation through and the starting scale could
    // not be seen.
    CountingPanel::outside = false;
    auto panel = make<CountingPanel>();
    scene->addChild(panel);
    const Size visible = Director::get().getVisibleSize();
    EXPECT_FLOAT_EQ(panel->getScale(), UIPanelBase::kPoppedScale);
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1);
    // The panel's origin lies on the board's top edge: 520 / 2 = 260 above the middle of the
    // screen, with the board hanging down from it.
    EXPECT_FLOAT_EQ(panel->getPositionY(), visible.height / 2 + 520 / 2.0f);
    const Rect board = panel->getBoard()->getBoundingBox();
    EXPECT_FLOAT_EQ(board.size.width, 588);
    EXPECT_FLOAT_EQ(board.size.height, 520);
    EXPECT_FLOAT_EQ(panel->convertToWorldSpace({0, board.midY()}).y, visible.height / 2);
}

TEST_F(PanelTest, ACloseRequestedTwiceRunsItsHooksOnce) {
    for (bool animated : {true, false}) {
        auto panel = open();
        panel->closeMe(animated);
        panel->closeMe(animated);
        // A repeat with the other kind of closing must be ignored too, whether the first close is
        // still animating or already done.
        panel->closeMe(!animated);
        // preCloseMe runs inside closeMe itself, before any frame; afterCloseMe is only expected
        // once the animation time has passed.
        EXPECT_EQ(panel->preClosed, 1);
        run(UIPanelBase::kAnimSeconds + 0.05f);
        EXPECT_EQ(panel->preClosed, 1);
        EXPECT_EQ(panel->afterClosed, 1);
        EXPECT_TRUE(panel->stillInParent) << "afterCloseMe runs before the panel leaves";
        EXPECT_EQ(panel->getParent(), nullptr);
    }
}

TEST_F(PanelTest, ClosesItselfByItsCloseButtonAnimated) {
    auto panel = open();
    tap(panel->getCloseButton());
    EXPECT_EQ(panel->preClosed, 1);
    EXPECT_NE(panel->getParent(), nullptr) << "the closing animation runs first";
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(PanelTest, TouchesOnTheBoardStopThereAndTouchesBesideItPassToTheWorld) {
    auto panel = open();
    countTouchesBehind();
    const Vec2 middle = centreOf(panel->getBoard());
    tap(middle);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(panel->preClosed, 0);
    tap({middle.x, 5}); // below the board
    EXPECT_EQ(behind, 1);

    // The test still holds the panel, so leaving the scene must be enough to let touches through,
    // without waiting for destruction.
    panel->closeMe(false);
    tap(middle);
    EXPECT_EQ(behind, 2) << "a closed panel holds back nothing";
}

TEST_F(PanelTest, OnlyPanelsMadeToCloseOnAnOutsideTouchAnswerTheScene) {
    auto closes = open(true);
    auto stays = open(false);
    auto alert = UIAlert::create();
    alert->showAlert("text");
    scene->addChild(alert);
    events().post(notify::N_SCENE_CLOSE_PANELS);
    EXPECT_EQ(closes->preClosed, 1);
    EXPECT_EQ(stays->preClosed, 0);
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(closes->getParent(), nullptr);
    EXPECT_NE(stays->getParent(), nullptr);
    EXPECT_NE(alert->getParent(), nullptr);
    // Zero also means that the other two, both still on screen, never registered for this
    // notification.
    EXPECT_EQ(events().listenerCount(notify::N_SCENE_CLOSE_PANELS), 0u) << "a closed panel stops listening";
}

TEST_F(PanelTest, APanelRemovedWithoutClosingStopsListening) {
    auto panel = open(true);
    Weak<CountingPanel> weak = panel;
    panel->removeFromParent();
    // Drops the last reference. If the listener held one of its own, the weak pointer would not
    // expire.
    panel.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(events().listenerCount(notify::N_SCENE_CLOSE_PANELS), 0u);
    // With the panel destroyed, this post would reach freed memory if a listener had been left
    // behind.
    events().post(notify::N_SCENE_CLOSE_PANELS);
}

} // namespace
} // namespace pel::test
