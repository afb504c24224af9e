// The number stepper, held down by a finger: acceleration, clamping, and letting go.

#include "UIFixture.h"

#include "ui/UINumStepper.h"

namespace pel::test {
namespace {

// Presses the stepper's buttons with a simulated finger and checks how the value moves while time
// runs. Pressing and releasing are separate helpers, so a test sets the length of a hold by the
// frames it runs between them. Each change the stepper announces is collected in a list, which
// shows whether the widget and its listener agree.
class StepperTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        stepper = UINumStepper::create();
        stepper->setPosition(320, 480);
        scene->addChild(stepper);
        stepper->onValueChanged = [this](int v) { heard.push_back(v); };
    }
    // The finger stays down until a release with the same touch id, 0.
    void press(const Node* button) { events().touchesBegan({{0, centreOf(button)}}); }
    void release(const Node* button) { events().touchesEnded({{0, centreOf(button)}}); }
    // The value after holding plus from the start for `seconds`.
    Ptr<UINumStepper> stepper;
    std::vector<int> heard;
};

TEST_F(StepperTest, HoldingPlusStepsByOneThenTenAfterThreeSecondsThenThirtyAfterSix) {
    // High enough that clamping cannot disturb the step sizes measured here.
    stepper->setMax(100000);
    stepper->setValue(0);
    heard.clear();
    press(stepper->getPlusButton());
    EXPECT_EQ(stepper->getValue(), 1) << "a press steps at once";
    EXPECT_FLOAT_EQ(stepper->getPlusButton()->getScale(), UINumStepper::kPressedScale);
    run(2.0f);
    // The gain over half a second is measured, not the total, so the steps made before it do not
    // matter: 5 steps of 1, later 5 of 10 and 5 of 30.
    const int at2 = stepper->getValue();
    run(0.5f);
    EXPECT_EQ(stepper->getValue() - at2, 5) << "ten steps a second of one each";
    run(1.0f);
    const int at35 = stepper->getValue();
    run(0.5f);
    EXPECT_EQ(stepper->getValue() - at35, 50) << "after 3 s, of ten each";
    run(2.5f);
    const int at65 = stepper->getValue();
    run(0.5f);
    EXPECT_EQ(stepper->getValue() - at65, 150) << "after 6 s, of thirty each";

    release(stepper->getPlusButton());
    const int released = stepper->getValue();
    run(1);
    EXPECT_EQ(stepper->getValue(), released) << "letting go stops the steps";
    EXPECT_FLOAT_EQ(stepper->getPlusButton()->getScale(), 1);
    EXPECT_EQ(heard.back(), released);
}

TEST_F(StepperTest, StepsStayWithinTheBoundsButSetValueTakesAnyNumber) {
    stepper->setMin(2);
    stepper->setMax(5);
    stepper->setValue(9);
    EXPECT_EQ(stepper->getValue(), 9);
    // Just one value was heard, so setting the bounds announces nothing.
    EXPECT_EQ(heard, std::vector<int>{9});
    press(stepper->getMinusButton());
    // 9 - 1 is 8, still above the maximum, so the result is 5.
    EXPECT_EQ(stepper->getValue(), 5) << "the next step clamps";
    run(1);
    EXPECT_EQ(stepper->getValue(), 2);
    release(stepper->getMinusButton());
    press(stepper->getPlusButton());
    run(2);
    release(stepper->getPlusButton());
    EXPECT_EQ(stepper->getValue(), 5);
    EXPECT_EQ(stepper->getValueLabel()->getString(), "5");
}

TEST_F(StepperTest, SlidingOntoTheOtherButtonTurnsTheStepsAndATouchBesideThemIsNotTaken) {
    stepper->setMax(100);
    stepper->setValue(50);
    int* behindCount = countTouchesBehind();
    events().touchesBegan({{0, {320, 100}}});
    EXPECT_EQ(*behindCount, 1);
    events().touchesEnded({{0, {320, 100}}});

    press(stepper->getPlusButton());
    EXPECT_EQ(stepper->getValue(), 51);
    events().touchesMoved({{0, centreOf(stepper->getMinusButton())}});
    EXPECT_EQ(stepper->getValue(), 50);
    // Half a step longer than five steps, so the count does not hang on the last frame: 50 becomes
    // 45.
    run(0.55f);
    EXPECT_EQ(stepper->getValue(), 45);
    // The finger is now over minus, so it is lifted there.
    release(stepper->getMinusButton());
    EXPECT_EQ(*behindCount, 1) << "the stepper kept its touch";
}

} // namespace
} // namespace pel::test
