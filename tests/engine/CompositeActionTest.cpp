/*
 * Plays sequences, spawns and repeats on the fixture's node and checks the node's state, the log
 * and the count of running actions. A call-back made by note() writes its name and frame into the
 * shared log, so one comparison shows both order and timing. Most tests advance in frames of a
 * sixtieth of a second, while some call the Director's step directly to put one long frame across
 * several steps. The later tests stop actions from outside, by removing the node, and from within
 * their own call-backs.
 */
#include "ActionFixture.h"

#include "engine/Actions.h"

#include <functional>
#include <string>
#include <vector>

using namespace pel;

namespace {

class CompositeActionTest : public ActionFixture {
protected:
    // A call-back that notes its name and the frame it ran on.
    ActionPtr note(const std::string& what) {
        // The frame is read when the call-back runs, not when the action is built, so an entry
        // such as "moved@30" gives the time of the call. The name is captured by value because the
        // action outlives this call.
        return CallFunc::create([this, what] { log.push_back(what + "@" + std::to_string(frame)); });
    }
    std::vector<std::string> log;
};

} // namespace

// Instant steps take no time, so the duration is 0.5 + 0.25 = 0.75. The move fills frames 1 to 30
// and the delay the next 15, which puts "end" on frame 45. Each call-back shares the frame in
// which the step before it ended.
TEST_F(CompositeActionTest, SequenceRunsStepsInOrderAndCallsBackOnTheFrameAStepEnds) {
    Vec2 seenAtCallBack;
    auto seq = Sequence::create({note("start"), MoveBy::create(0.5f, {100, 0}),
                                 CallFunc::create([&] { seenAtCallBack = node->getPosition(); }), note("moved"),
                                 DelayTime::create(0.25f), note("end")});
    EXPECT_FLOAT_EQ(seq->duration(), 0.75f);
    node->runAction(seq);
    seconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "moved@30", "end@45"}));
    EXPECT_EQ(seenAtCallBack, Vec2(100, 0)); // the move had ended when its call-back ran
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A step that ends inside a frame must hand on the unused part of that frame, or chains drift
// later with each step. Each first step lasts 0.5 s and moves the node 100 to the right, but is
// built differently, because every composite has to report its own time left.
TEST_F(CompositeActionTest, TimeLeftWhenAStepEndsGoesToTheNext) {
    struct Case {
        const char* name;
        ActionPtr first;
    };
    // The two spawns differ only in the order of their parts: the time left must follow the
    // longest part, not the last one listed.
    const std::vector<Case> cases = {
        {"move", MoveBy::create(0.5f, {100, 0})},
        {"spawn, longest part last", Spawn::create({DelayTime::create(0.25f), MoveBy::create(0.5f, {100, 0})})},
        {"spawn, longest part first", Spawn::create({MoveBy::create(0.5f, {100, 0}), DelayTime::create(0.25f)})},
        {"repeat", Repeat::create(MoveBy::create(0.25f, {50, 0}), 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        node->runAction(Sequence::create({c.first, MoveBy::create(0.5f, {0, 100}), note("done")}));
        Director::get().step(0.3f);
        Director::get().step(0.3f); // the first step ends 0.1 s into this frame
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        // Two frames of 0.3 s make 0.6 s, so the second move has had 0.1 s of its 0.5 s: a fifth
        // of 100 is 20.
        EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
        Director::get().step(0.4f);
        EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // The log belongs to the fixture and outlasts freshScene(), so it is emptied here for the
        // next case's count.
        log.clear();
    }
}

TEST_F(CompositeActionTest, OneLongFrameRunsEveryStepItCovers) {
    node->runAction(Sequence::create({note("a"), MoveBy::create(0.2f, {10, 0}), note("b"),
                                      Repeat::create(Sequence::create({DelayTime::create(0.1f), note("r")}), 3),
                                      note("c")}));
    // Stepping the Director directly does not advance the fixture's frame counter, so all entries
    // carry @0 and only their order matters.
    Director::get().step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@0", "r@0", "r@0", "r@0", "c@0"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

// Halfway, the move is over and the fade has covered 100 of the 200 between 255 and 55, which
// gives 155. The call-back must wait for the fade, on frame 60.
TEST_F(CompositeActionTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    auto spawn = Spawn::create({MoveBy::create(0.5f, {100, 0}), FadeTo::create(1, 55)});
    EXPECT_FLOAT_EQ(spawn->duration(), 1);
    node->runAction(Sequence::create({spawn, note("spawned")}));
    seconds(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getOpacity(), 155);
    seconds(0.5f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(log, (std::vector<std::string>{"spawned@60"}));
}

TEST_F(CompositeActionTest, RepeatForeverRestartsFromWhereTheNodeStands) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++rounds; })})));
    // Four rounds of 0.5 s give 40, and half of the fifth adds 5. The 1 s frame below then
    // finishes the fifth round, runs the sixth whole and starts half of the seventh: 45 + 20 = 65.
    seconds(2.25f);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    Director::get().step(1.0f); // two rounds in one frame
    EXPECT_EQ(rounds, 6);
    EXPECT_NEAR(node->getPositionX(), 65, 1e-3);
}

// A repeated action of no length uses up no time, so repeating it until the frame's time is spent
// would never end. One run a frame is the rule.
TEST_F(CompositeActionTest, RepeatingSomethingInstantRunsOnceAFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(CompositeActionTest, StoppingByTagOrByActionStopsOnlyThatAction) {
    auto other = Node::create();
    scene->addChild(other);
    auto tagged = [](ActionPtr action, int tag) {
        action->setTag(tag);
        return action;
    };
    node->runAction(tagged(RepeatForever::create(MoveBy::create(1, {60, 0})), 3));
    Action* turn = node->runAction(tagged(RepeatForever::create(RotateBy::create(1, 60)), 4));
    other->runAction(tagged(RepeatForever::create(MoveBy::create(1, {60, 0})), 3));
    seconds(0.5f);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getActionByTag(4), turn);
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 60, 1e-3); // the same tag on another node runs on

    node->stopAction(turn);
    other->stopAllActions();
    seconds(0.5f);
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions() + other->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ActionsOfARemovedNodeStop) {
    // This second reference keeps the node alive after it leaves the scene, so its position can
    // still be read.
    Ptr<Node> keep = node;
    node->runAction(Sequence::create({MoveBy::create(1, {60, 0}), note("never")}));
    seconds(0.5f);
    node->removeFromParent();
    seconds(1);
    EXPECT_NEAR(keep->getPositionX(), 30, 1e-3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keep->getNumberOfRunningActions(), 0u);
    scene->addChild(keep); // coming back does not revive them
    seconds(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(CompositeActionTest, ANodeTakenOffWithoutCleanupResumesWhereItPaused) {
    Ptr<Node> keep = node;
    node->runAction(Sequence::create({MoveBy::create(1, {60, 0}), note("moved")}));
    seconds(0.5f);
    // Passing false keeps the actions, paused, whereas the plain call in the test above drops
    // them.
    node->removeFromParent(false);
    seconds(1);
    EXPECT_NEAR(keep->getPositionX(), 30, 1e-3);
    scene->addChild(keep);
    seconds(0.5f);
    EXPECT_NEAR(keep->getPositionX(), 60, 1e-3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CompositeActionTest, CallBackMayEndItsOwnSequence) {
    // A walk: each step's call-back cancels the step (tag 2) and starts the next under the same tag.
    int stepsLeft = 3;
    std::function<void()> walk = [&] {
        // The old step is stopped before the new one starts, since both carry tag 2. On the first
        // call there is nothing to stop. The count goes 3, 2, 1, 0, so three moves of 10 run and
        // the fourth call only stops the last step.
        node->stopActionByTag(2);
        if (stepsLeft-- == 0) return;
        auto step = Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create(walk), note("after")});
        step->setTag(2);
        node->runAction(step);
    };
    walk();
    seconds(1);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_TRUE(log.empty()); // nothing after a call-back that stopped its sequence runs
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A call-back that removes its node, the last reference to it, ends the node's actions with it.
    Weak<Node> watch = node;
    // The call-back captures a plain pointer, because a counted one would keep the node alive and
    // the test could not see it die. After the reset below, the scene holds the last reference.
    Node* raw = node.get();
    node->runAction(Blink::create(5, 10));
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(); }),
                                      note("never")}));
    node.reset();
    seconds(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(log.empty());
}
