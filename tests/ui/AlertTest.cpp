// Message and confirmation boxes answer once, by the button the player taps.

#include "UIFixture.h"

#include "app/UTLanguage.h"
#include "ui/UIAlert.h"
#include "ui/UITextSize.h"

#include <optional>

namespace pel::test {
namespace {

// Puts message and confirmation boxes into a scene, taps their buttons and checks what the boxes
// report back. confirm() ties a box's callbacks to the fixture's answers and closings, so a test
// can read there how often the box spoke and what it said. Boxes are given time to pop open before
// they are tapped. A tapped box reports its closing at once, but leaves the scene only when its
// shrinking animation has ended.
class AlertTest : public UIFixture {
protected:
    Ptr<UIAlert> confirm() {
        auto alert = UIAlert::create();
        alert->showConfirm("Sell the stove?", [this](bool yes) { answers.push_back(yes); });
        alert->setOnClosing([this] { ++closings; });
        scene->addChild(alert);
        run(UIPanelBase::kAnimSeconds + 0.05f);
        return alert;
    }
    std::vector<bool> answers;
    int closings = 0;
};

TEST_F(AlertTest, EachButtonOfAConfirmationAnswersOnceEvenWhenTappedAgainWhileClosing) {
    struct Case {
        const char* button;
        bool answer;
    };
    for (const Case c : {Case{"yes", true}, {"no", false}, {"close", false}}) {
        // The fixture lives through all three cases, so what the previous box reported is cleared
        // first.
        answers.clear();
        closings = 0;
        auto alert = confirm();
        const Node* button = std::string(c.button) == "yes" ? static_cast<Node*>(alert->getYesButton())
                             : std::string(c.button) == "no" ? static_cast<Node*>(alert->getNoButton())
                                                              : alert->getCloseButton();
        // Worked out before the first tap, so that both taps land on the same point although the
        // box shrinks in between.
        const Vec2 at = centreOf(button);
        tap(at);
        run(0.05f);
        tap(at); // the box is still shrinking away
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.button;
        EXPECT_EQ(closings, 1) << c.button;
        // With the 0.05 s above, this outlasts the closing animation. The Ptr still held here
        // keeps the box alive, so its parent can be read after it has left the scene.
        run(UIPanelBase::kAnimSeconds);
        EXPECT_EQ(alert->getParent(), nullptr) << c.button;
    }
}

TEST_F(AlertTest, AMessageBoxIsTitledAsAWarningAndClosedByItsButton) {
    auto alert = UIAlert::create();
    alert->showAlert("Not enough coins");
    alert->setOnClosing([this] { ++closings; });
    scene->addChild(alert);
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(alert->getTitleLabel()->getString(), UTLanguage::getLocalizedString("警告"));
    EXPECT_EQ(alert->getMessageLabel()->getString(), "Not enough coins");
    EXPECT_EQ(alert->getNoButton(), nullptr);
    tap(alert->getYesButton());
    // No time runs between the tap and these checks: the closing is reported when it begins, not
    // when the box is gone.
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(alert->isClosing());
}

TEST_F(AlertTest, ALongMessageGetsSmallerTypeInsteadOfRunningUnderTheButtons) {
    for (const std::string& text : {std::string("Not enough coins"),
                                    UTLanguage::getLocalizedString("存档损坏，已开始新游戏") + " " +
                                        UTLanguage::getLocalizedString("存档损坏，已恢复最近的备份")}) {
        auto alert = UIAlert::create();
        alert->showConfirm(text, {});
        const Label* message = alert->getMessageLabel();
        // The label's position is taken as its top edge, so its height is subtracted to find where
        // the text ends.
        const float bottom = message->getPositionY() - message->getContentSize().height;
        EXPECT_GT(bottom, UIAlert::kButtonY) << text;
        EXPECT_GE(message->getFontSize(), uitext::kMinSize) << text;
        // Only the 16-byte message must keep size 32; the two joined translations may shrink, down
        // to kMinSize.
        if (text.size() < 20) EXPECT_FLOAT_EQ(message->getFontSize(), 32);
    }
}

// The HUD keeps its backdrop while any box is open: each box reports its closing exactly once.
TEST_F(AlertTest, TwoStackedBoxesKeepTheBackdropUntilBothHaveClosed) {
    auto backdrop = Node::create();
    scene->addChild(backdrop, 6);
    int open = 0;
    std::vector<Ptr<UIAlert>> boxes;
    for (const char* text : {"first", "second"}) {
        auto alert = UIAlert::create();
        alert->showAlert(text);
        // A box that reported twice would take the count from 2 to 0 by itself and remove the
        // backdrop while the other box is still open.
        alert->setOnClosing([&] {
            if (--open == 0) backdrop->removeFromParent();
        });
        scene->addChild(alert, 7);
        ++open;
        boxes.push_back(alert);
    }
    run(UIPanelBase::kAnimSeconds + 0.05f);
    countTouchesBehind();
    tap(boxes[1]->getYesButton()); // the top box
    // This tap meets the top box while it closes. It must neither count again nor reach the box
    // below, or open would be 0 instead of 1.
    tap(boxes[1]->getYesButton());
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(open, 1);
    EXPECT_NE(backdrop->getParent(), nullptr);
    tap(boxes[0]->getYesButton());
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(backdrop->getParent(), nullptr);
    EXPECT_EQ(behind, 0) << "the taps went to the boxes";
}

} // namespace
} // namespace pel::test
