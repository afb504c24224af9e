/*
 * Sends touches through the Director's event dispatcher and checks how Button and Menu claim them,
 * change their look and call back. A touch must begin with down(), because the node that claims it
 * there is the one that gets the later moves and the release. Two records shared by the helpers
 * tell the outcome: `clicks` lists the buttons that called back, and `behind` counts the touches
 * that no node claimed.
 */
#include "engine/Button.h"
#include "engine/Menu.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pel::test {
namespace {

class ButtonTest : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        addFrame("yellowBtn", 100, 40);
        addFrame("yellowBtnDown", 100, 40);
        addFrame("yellowBtnDisable", 100, 40);
    }
    // A button centred on (200, 300), covering x 150..250 and y 280..320.
    Ptr<Button> addButton(const std::string& pressed = "yellowBtnDown", const std::string& disabled = "yellowBtnDisable") {
        auto button = Button::create("yellowBtn", pressed, disabled, [this](Node* sender) { clicks.push_back(sender); });
        button->setPosition(200, 300);
        scene->addChild(button);
        return button;
    }
    EventDispatcher& events() { return Director::get().events(); }
    // All four helpers use touch id 1, so a down, its moves and its release count as one finger.
    void down(Vec2 p) { events().touchesBegan({{1, p}}); }
    void move(Vec2 p) { events().touchesMoved({{1, p}}); }
    void up(Vec2 p) { events().touchesEnded({{1, p}}); }
    void cancel(Vec2 p) { events().touchesCancelled({{1, p}}); }
    // A listener behind every node that records the touches reaching it.
    void listenBehind() {
        auto l = std::make_shared<TouchListener>();
        // Returning false leaves the touch unclaimed: the listener counts where a touch begins and
        // takes no further part in it.
        l->onBegan = [this](Touch&) {
            ++behind;
            return false;
        };
        events().addTouchListener(l, 1);
    }

    // Plain pointers, which keep no button alive; the tests only compare them.
    std::vector<Node*> clicks;
    int behind = 0;
};

TEST_F(ButtonTest, PressAndReleaseInsideCallsBackOnceWithTheButton) {
    auto button = addButton();
    listenBehind();
    down({210, 310});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtnDown");
    EXPECT_TRUE(clicks.empty()); // nothing happens on touch down
    EXPECT_EQ(behind, 0);        // the claimed touch is swallowed
    // Still inside the button (x up to 250, y from 280), so sliding this far keeps the click.
    move({240, 285});
    up({240, 285});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtn");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], button.get());
}

TEST_F(ButtonTest, LeavingTheButtonOrACancelCallsNothing) {
    auto button = addButton();
    down({200, 300});
    move({300, 300});
    EXPECT_FALSE(button->isPressed()); // the pressed look goes while the finger is off the button
    move({205, 300});
    EXPECT_TRUE(button->isPressed());
    // Coming back in and leaving again: where the finger is lifted decides, not that it was inside
    // earlier.
    move({300, 300});
    up({300, 300});
    EXPECT_TRUE(clicks.empty());

    down({200, 300});
    cancel({200, 300});
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, TouchOutsideIsNotClaimed) {
    addButton();
    listenBehind();
    // x 100 is left of the button's edge at 150. The release then lands on the button's middle,
    // yet without a claim at the start it is no click.
    down({100, 300});
    up({200, 300});
    EXPECT_EQ(behind, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledFrameAndLetsTouchesThrough) {
    auto button = addButton();
    listenBehind();
    button->setEnabled(false);
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtnDisable");
    down({200, 300});
    up({200, 300});
    EXPECT_EQ(behind, 1);
    EXPECT_TRUE(clicks.empty());

    // Disabled while held: the release does nothing.
    button->setEnabled(true);
    down({200, 300});
    button->setEnabled(false);
    up({200, 300});
    EXPECT_TRUE(clicks.empty());
    // Enabling again brings back the normal frame, not the pressed one the button wore when it was
    // disabled.
    button->setEnabled(true);
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtn");
}

TEST_F(ButtonTest, LooksWithoutPressedOrDisabledFramesOfTheirOwn) {
    // With the pressed frame equal to the normal one and no disabled frame, the button moves its
    // picture down while pressed and tints it when disabled, so both states can still be seen.
    auto button = addButton("yellowBtn", "");
    const Vec2 rest = button->picture()->getPosition();
    down({200, 300});
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtn");
    EXPECT_EQ(button->picture()->getPosition(), rest - Vec2(0, MenuItemImage::kPressedDrop));
    up({200, 300});
    EXPECT_EQ(button->picture()->getPosition(), rest);
    button->setEnabled(false);
    EXPECT_EQ(button->picture()->getColor(), MenuItemImage::kGreyed);
    EXPECT_EQ(button->picture()->displayFrameName(), "yellowBtn");
}

TEST_F(ButtonTest, TheButtonDrawnOnTopTakesTheTouch) {
    auto lower = addButton();
    auto upper = addButton();
    upper->setPosition(220, 300); // overlaps the lower one from x 170 to 250
    // x 230 lies in both buttons, 150..250 and 170..270. Their z orders are equal, so the one
    // added later is on top.
    down({230, 300});
    up({230, 300});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], upper.get());

    // Now drawn below the other button, it loses the same point to it: touch order follows drawing
    // order, not the order of creation.
    upper->setLocalZOrder(-1);
    down({230, 300});
    up({230, 300});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], lower.get());

    // Hidden or off the scene: no touches.
    lower->setVisible(false);
    upper->removeFromParent();
    down({230, 300});
    up({230, 300});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButtonAndAHeldButtonMayEnd) {
    auto button = Button::create("yellowBtn", "yellowBtnDown", "", [](Node* sender) { sender->removeFromParent(); });
    button->setPosition(200, 300);
    Weak<Button> weak = button;
    // The move gives the scene the test's only strong reference, so `weak` can expire as soon as
    // the callback has removed the button and the touch is over.
    scene->addChild(std::move(button));
    down({200, 300});
    up({200, 300});
    EXPECT_TRUE(weak.expired()); // removed by its own callback and released

    // Unlike the button above, this one records into `clicks`, so an empty list at the end shows
    // that the release called nothing.
    auto held = addButton();
    weak = held;
    down({200, 300});
    held->removeFromParent();
    // The button dies between down and up, while it still has the touch claimed; the assertion
    // below makes sure of that before the release is sent.
    held.reset();
    ASSERT_TRUE(weak.expired());
    up({200, 300}); // reaches nothing
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, MenuActivatesTheItemUnderTheFingerWhenItIsLifted) {
    addFrame("tab", 80, 40);
    std::vector<int> activated;
    auto callback = [&](Node* sender) { activated.push_back(sender->getTag()); };
    auto income = MenuItemImage::create("tab", "", "", callback);
    income->setPosition(0, 0);
    income->setTag(1);
    auto costs = MenuItemImage::create("tab", "", "", callback);
    costs->setPosition(100, 0);
    costs->setTag(2);
    auto caption = MenuItemLabel::create(Label::create("Next", "font.ttf", 20), callback);
    caption->setPosition(200, 0);
    caption->setTag(3);
    auto menu = Menu::create({income, costs, caption});
    // Item positions are relative to the menu, so the centres lie at x 320, 420 and 520. The 80
    // wide tabs cover 280..360 and 380..460.
    menu->setPosition(320, 480);
    scene->addChild(menu);
    listenBehind();

    down({320, 480});
    EXPECT_TRUE(income->isSelected());
    move({420, 480}); // slides onto the next item
    EXPECT_FALSE(income->isSelected());
    EXPECT_TRUE(costs->isSelected());
    up({420, 480});
    // The item where the touch began is not activated, only the one under the finger at the end.
    EXPECT_EQ(activated, std::vector<int>{2});
    EXPECT_EQ(behind, 0);

    down({520, 480});
    // A label item has no pressed frame to show, so its press appears as a change of scale.
    EXPECT_FLOAT_EQ(caption->getLabel()->getScale(), MenuItemLabel::kPressedScale);
    up({520, 480});
    EXPECT_EQ(activated, (std::vector<int>{2, 3}));

    // A disabled item (the selected tab) is not claimed; the touch falls through.
    income->setEnabled(false);
    down({320, 480});
    up({320, 480});
    EXPECT_EQ(activated, (std::vector<int>{2, 3}));
    EXPECT_EQ(behind, 1);

    // Lifting between the items activates nothing.
    down({420, 480});
    // x 470 is past the second tab's edge at 460. The caption is centred on 520, so this point is
    // a gap only while its text is less than 100 wide.
    up({470, 480});
    EXPECT_EQ(activated, (std::vector<int>{2, 3}));
}

} // namespace
} // namespace pel::test
