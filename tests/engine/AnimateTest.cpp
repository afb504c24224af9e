/*
 * Runs Animate on a sprite that records its frame changes, and checks the frames shown, the total
 * duration, what a stop leaves behind and how a follow-up action is timed. Each test starts an
 * action, advances the scene by the fixture's fixed steps and then reads the record, so expected
 * times are whole numbers of 1/60 s steps.
 */
#include "ActionFixture.h"

#include "engine/Actions.h"
#include "engine/FrameDisplay.h"

#include <set>
#include <string>
#include <vector>

using namespace pel;

namespace {

// Knows the frames "a", "b", "c" and "rest", and notes every frame change.
class FakeSprite : public Node, public FrameDisplay {
public:
    // An unknown name is refused with nothing changed, and repeating the current name succeeds
    // without being noted, so `shown` lists changes rather than calls.
    bool setDisplayFrame(const std::string& name) override {
        if (!known.contains(name)) return false;
        if (name != frame) shown.push_back(name);
        frame = name;
        return true;
    }
    const std::string& displayFrameName() const override { return frame; }

    std::set<std::string> known{"a", "b", "c", "rest"};
    std::string frame = "rest";
    std::vector<std::string> shown;
};

AnimationPtr abc(unsigned loops, bool restore) {
    return std::make_shared<Animation>(Animation{{"a", "b", "c"}, 0.1f, loops, restore});
}

class AnimateTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        sprite = make<FakeSprite>();
        scene->addChild(sprite);
    }
    Ptr<FakeSprite> sprite;
};

using Frames = std::vector<std::string>;

} // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThroughEveryLoop) {
    struct Case {
        bool restore;
        Frames shown;
    };
    for (const Case& c : {Case{true, {"a", "b", "c", "a", "b", "c", "rest"}}, Case{false, {"a", "b", "c", "a", "b", "c"}}}) {
        SCOPED_TRACE(c.restore ? "restoring" : "keeping the last frame");
        freshScene();
        sprite = make<FakeSprite>();
        scene->addChild(sprite);
        auto animate = Animate::create(abc(2, c.restore));
        EXPECT_FLOAT_EQ(animate->duration(), 0.6f);
        sprite->runAction(animate);
        // Nine steps, halfway through "b" (0.1 to 0.2 s). The 27 steps that follow complete the 36
        // of two loops: 2 × 3 × 0.1 s = 0.6 s.
        seconds(0.15f);
        EXPECT_EQ(sprite->frame, "b");
        seconds(0.45f);
        EXPECT_EQ(sprite->shown, c.shown);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, StoppedHalfwayGivesBackTheOriginalFrameWhenAsked) {
    sprite->runAction(Animate::create(abc(1, true)));
    seconds(0.15f);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->frame, "rest");

    sprite->runAction(Animate::create(abc(1, false)));
    seconds(0.15f);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->frame, "b");
}

TEST_F(AnimateTest, MissingFramesAreSkippedAndTheOldFrameStays) {
    sprite->known.erase("b");
    sprite->runAction(Animate::create(abc(1, false)));
    // The refused "b" still takes its 0.1 s, so "a" stays up until "c" is due at 0.2 s.
    seconds(0.3f);
    EXPECT_EQ(sprite->shown, (Frames{"a", "c"}));
}

TEST_F(AnimateTest, ANodeWithoutFramesWaitsOutTheDuration) {
    int ended = -1;
    node->runAction(Sequence::create({Animate::create(abc(2, true)), CallFunc::create([&] { ended = frame; })}));
    seconds(1);
    // 0.6 s at 60 steps a second: the callback runs in the very step that ends the animation.
    EXPECT_EQ(ended, 36);
}

TEST_F(AnimateTest, ASpriteDestroyedMidAnimationIsNotTouched) {
    Weak<Node> watch = sprite;
    sprite->runAction(RepeatForever::create(Animate::create(abc(1, true))));
    seconds(0.15f);
    sprite->removeFromParent(false); // leaves without cleanup: the action is still held when it dies
    // Drops the last strong reference; the expiry below shows that the running action holds none.
    sprite.reset();
    EXPECT_TRUE(watch.expired());
    seconds(0.5f);
}
