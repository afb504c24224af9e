/*
 * Runs each timed action alone for one second from the same starting state and compares the node's
 * whole look a quarter of the way and at the end. A table supplies the action and both expected
 * looks, and one loop plays them all. Separate tests cover rounding of the elapsed time and the
 * easing curves by themselves, without a node.
 */
#include "ActionFixture.h"

#include "engine/Actions.h"
#include "engine/Ease.h"

#include <functional>
#include <string>
#include <vector>

using namespace pel;

namespace {

// What the timed actions change on a node; the defaults are the node's state before each case.
struct Look {
    Vec2 pos{10, 20};
    Vec2 scale{2, 2};
    float rotation = 350;
    int opacity = 200;
    bool visible = true;
};

// The values are listed in the order of Look's fields, so the two must change together.
Look lookOf(const Node& n) {
    return {n.getPosition(), {n.getScaleX(), n.getScaleY()}, n.getRotation(), n.getOpacity(), n.isVisible()};
}

void expectLook(const Look& actual, const Look& expected, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(actual.pos.x, expected.pos.x, 1e-3);
    EXPECT_NEAR(actual.pos.y, expected.pos.y, 1e-3);
    EXPECT_NEAR(actual.scale.x, expected.scale.x, 1e-4);
    EXPECT_NEAR(actual.scale.y, expected.scale.y, 1e-4);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3);
    // Opacity is a whole number and is compared exactly, so rounding counts: FadeIn from 200 has
    // 213.75 after a quarter and must show 214.
    EXPECT_EQ(actual.opacity, expected.opacity);
    EXPECT_EQ(actual.visible, expected.visible);
}

struct IntervalCase {
    const char* name;
    // A factory, so that each action is created only after its case has a fresh scene and a
    // prepared node.
    std::function<ActionPtr()> make; // every case lasts 1 s
    Look quarter;                    // after 0.25 s
    Look end;
};

class IntervalActionTest : public ActionFixture {};

} // namespace

TEST_F(IntervalActionTest, ReachesItsValuesOnTheFrameItsDurationEnds) {
    // A look names only what its action changes; the other fields keep their defaults, so a case
    // also fails if the action touches something else. FadeTo from 200 to 100 has 175 after a
    // quarter. RotateTo counts 350 as -10, and a quarter of the 20 degrees to 10 gives -5. EaseOut
    // at rate 2 turns 0.25 into its square root, 0.5, so a fade from 200 to 0 is already at 100.
    const std::vector<IntervalCase> cases = {
        {"MoveTo", [] { return MoveTo::create(1, {110, 220}); }, {.pos = {35, 70}}, {.pos = {110, 220}}},
        {"MoveBy", [] { return MoveBy::create(1, {100, -20}); }, {.pos = {35, 15}}, {.pos = {110, 0}}},
        {"ScaleTo", [] { return ScaleTo::create(1, 3, 0.5f); }, {.scale = {2.25f, 1.625f}}, {.scale = {3, 0.5f}}},
        {"ScaleBy", [] { return ScaleBy::create(1, 2, -1); }, {.scale = {2.5f, 1}}, {.scale = {4, -2}}},
        // 350° to 10° turns forward through 0°, the short way.
        {"RotateTo", [] { return RotateTo::create(1, 10); }, {.rotation = -5}, {.rotation = 10}},
        {"RotateBy", [] { return RotateBy::create(1, -270); }, {.rotation = 282.5f}, {.rotation = 80}},
        {"FadeTo", [] { return FadeTo::create(1, 100); }, {.opacity = 175}, {.opacity = 100}},
        {"FadeIn", [] { return FadeIn::create(1); }, {.opacity = 214}, {.opacity = 255}},
        {"FadeOut", [] { return FadeOut::create(1); }, {.opacity = 150}, {.opacity = 0}},
        {"BezierTo", [] { return BezierTo::create(1, {10, 220}, {210, 220}, {210, 20}); },
         {.pos = {41.25f, 132.5f}}, {.pos = {210, 20}}},
        {"BezierBy", [] { return BezierBy::create(1, {0, 200}, {200, 200}, {200, 0}); },
         {.pos = {41.25f, 132.5f}}, {.pos = {210, 20}}},
        {"DelayTime", [] { return DelayTime::create(1); }, {}, {}},
        {"Blink", [] { return Blink::create(1, 1); }, {.visible = false}, {}},
        {"EaseSineInOut", [] { return EaseSineInOut::create(MoveTo::create(1, {110, 20})); },
         {.pos = {24.6447f, 20}}, {.pos = {110, 20}}},
        {"EaseBackOut", [] { return EaseBackOut::create(ScaleTo::create(1, 3)); },
         {.scale = {2.81741f, 2.81741f}}, {.scale = {3, 3}}},
        {"EaseOut", [] { return EaseOut::create(FadeTo::create(1, 0), 2); }, {.opacity = 100}, {.opacity = 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        node->setPosition({10, 20});
        node->setScale(2);
        node->setRotation(350);
        node->setOpacity(200);
        ActionPtr action = c.make();
        EXPECT_FLOAT_EQ(action->duration(), 1);
        node->runAction(action);

        frames(15);
        expectLook(lookOf(*node), c.quarter, "a quarter of the way");
        // 15 + 44 frames make 59, one short of the full second, so an action that ends a frame
        // early or late fails here or just below.
        frames(44);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "still running on frame 59";
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "ended on frame 60";
        EXPECT_TRUE(action->isDone());
        expectLook(lookOf(*node), c.end, "at the end");
    }
}

TEST_F(IntervalActionTest, EndsOnTheFrameItsTimeRunsOutDespiteRounding) {
    node->runAction(DelayTime::create(0.3f));
    // Steps of 0.1 need not add up to exactly 0.3 in binary floating point, yet the delay must end
    // on the third step and not wait for a fourth.
    for (int i = 0; i < 3; ++i) Director::get().step(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Ease, CurvesKeepTheirEndsAndBendTheMiddle) {
    struct Curve {
        const char* name;
        std::function<float(float)> f;
        float half; // value at 0.5
    };
    // The middle values follow from the curves: sineIn is 1 - cos(45°) = 0.29289, in at rate 2 is
    // 0.5 squared, and out at rate 1.2 is 0.5 to the power 1/1.2 = 0.56123.
    const std::vector<Curve> curves = {
        {"backIn", ease::backIn, -0.0877f},
        {"backOut", ease::backOut, 1.0877f},
        {"backInOut", ease::backInOut, 0.5f},
        {"sineIn", ease::sineIn, 0.29289f},
        {"sineOut", ease::sineOut, 0.70711f},
        {"sineInOut", ease::sineInOut, 0.5f},
        {"in rate 2", [](float t) { return ease::in(t, 2); }, 0.25f},
        {"out rate 2", [](float t) { return ease::out(t, 2); }, 0.70711f},
        {"inOut rate 2", [](float t) { return ease::inOut(t, 2); }, 0.5f},
        {"out rate 1.2", [](float t) { return ease::out(t, 1.2f); }, 0.56123f},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, not nearly, because an eased action lands on its target
        // only if the curve gives exactly 1 there.
        EXPECT_EQ(c.f(0), 0.0f);
        EXPECT_EQ(c.f(1), 1.0f);
        EXPECT_NEAR(c.f(0.5f), c.half, 1e-4);
    }
    // Back in-out pulls back early in its first half and overshoots late in its second.
    EXPECT_LT(ease::backInOut(0.1f), 0);
    EXPECT_GT(ease::backInOut(0.9f), 1);
}
