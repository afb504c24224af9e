/*
 * Tests the dispatcher's two jobs: passing named events to listeners, and routing touches and the
 * back key. The event tests each use a dispatcher of their own, while the touch tests go through
 * the Director's, where the scene's nodes take part in the order. In both halves listeners write
 * into a log or a counter, and the expected contents show who was called, in what order and who
 * was left out.
 */
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

TEST(Events, DeliveredInRegistrationOrderWithNestedPostsAtOnce) {
    EventDispatcher events;
    std::vector<std::string> log;
    events.listen("N_A", [&](const EventData&) {
        log.push_back("a1");
        // The nested post is delivered in full before it returns, so "b7" lands between the two
        // entries of this listener, and "a2" comes only after them.
        events.post("N_B", 7);
        log.push_back("a1 done");
    });
    events.listen("N_A", [&](const EventData&) { log.push_back("a2"); });
    events.listen("N_B", [&](const EventData& e) { log.push_back("b" + std::to_string(e.asInt())); });
    events.post("N_A");
    events.post("N_NOBODY_LISTENS");
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b7", "a1 done", "a2"}));
}

// Changes made during a delivery: a listener removed before its turn is not called, and one added
// waits for the next post. So the first post logs only "self" and the second only "added".
TEST(Events, ListenersMayRemoveThemselvesOrOthersDuringDelivery) {
    EventDispatcher events;
    std::vector<std::string> log;
    // Both ids are captured by reference, as they are known only once listen() has returned; the
    // listener reads them when it runs.
    EventDispatcher::ListenerId self = 0, later = 0;
    self = events.listen("N_X", [&](const EventData&) {
        log.push_back("self");
        // The listener goes on using its captures after this call, so the dispatcher has to keep a
        // running function alive until it returns.
        events.remove(self);
        events.remove(later);
        events.listen("N_X", [&](const EventData&) { log.push_back("added"); });
    });
    later = events.listen("N_X", [&](const EventData&) { log.push_back("later"); });
    events.post("N_X");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    events.post("N_X");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
    EXPECT_EQ(events.listenerCount("N_X"), 1u);
}

TEST(Events, PayloadsReadBackByKind) {
    struct Record {
        int id = 5;
    } record;
    struct Other {};
    EventDispatcher events;
    int asInt = 0;
    std::string text;
    Vec2 point;
    Record* object = nullptr;
    // Starts as a non-null value that is never followed, so the null checked below can only come
    // from as<Other>() refusing a Record.
    Other* wrongType = reinterpret_cast<Other*>(1);
    bool none = false;
    events.listen("N_INT", [&](const EventData& e) { asInt = e.asInt(); });
    events.listen("N_TEXT", [&](const EventData& e) { text = e.asText(); });
    events.listen("N_POINT", [&](const EventData& e) { point = e.asPoint(); });
    events.listen("N_OBJECT", [&](const EventData& e) {
        object = e.as<Record>();
        wrongType = e.as<Other>();
    });
    events.listen("N_NONE", [&](const EventData& e) { none = e.isNone(); });
    events.post("N_INT", 42);
    events.post("N_TEXT", std::string("顾客\"老王\"结了帐"));
    events.post("N_POINT", Vec2{1.5f, -2});
    events.post("N_OBJECT", EventData::object(&record));
    events.post("N_NONE");
    EXPECT_EQ(asInt, 42);
    EXPECT_EQ(text, "顾客\"老王\"结了帐");
    EXPECT_EQ(point, Vec2(1.5f, -2));
    EXPECT_EQ(object, &record);
    EXPECT_EQ(wrongType, nullptr);
    EXPECT_TRUE(none);
}

TEST(Events, RemoveAllForAnOwner) {
    EventDispatcher events;
    // Only the address of panel matters: it is the key that ties the first two listeners to one
    // owner. The third has no owner and stays, so it alone hears N_A and the count is 1.
    int panel = 0, heard = 0;
    events.listen("N_A", [&](const EventData&) { ++heard; }, &panel);
    events.listen("N_B", [&](const EventData&) { ++heard; }, &panel);
    events.listen("N_A", [&](const EventData&) { ++heard; });
    events.removeAllFor(&panel);
    events.post("N_A");
    events.post("N_B");
    EXPECT_EQ(heard, 1);
}

namespace {

class TouchTest : public test::SceneTest {
protected:
    EventDispatcher& events() { return Director::get().events(); }
    void tap(Vec2 at) {
        events().touchesBegan({{1, at}});
        events().touchesEnded({{1, at}});
    }
    // Builds a listener that logs its calls under the given name. Its onBegan returns claims,
    // which decides whether the end of the touch comes to it too. Name and claims are captured by
    // value, since the listener outlives this call.
    std::shared_ptr<TouchListener> recorder(const std::string& name, bool claims, bool swallow) {
        auto l = std::make_shared<TouchListener>();
        l->swallow = swallow;
        l->onBegan = [this, name, claims](Touch&) {
            log.push_back(name + " began");
            return claims;
        };
        l->onEnded = [this, name](Touch&) { log.push_back(name + " ended"); };
        return l;
    }
    std::vector<std::string> log;
};

} // namespace

// Negative priorities come first, then listeners bound to nodes from the topmost down, then
// positive priorities. They are registered in another order, so arrival alone cannot produce the
// expected log. None claims the touch, so no "ended" appears.
TEST_F(TouchTest, PriorityOrderFixedThenTopmostNodeThenPositive) {
    auto below = Node::create(), above = Node::create();
    scene->addChild(below, 1);
    scene->addChild(above, 2);
    events().addTouchListener(recorder("late", false, false), 5);
    events().addTouchListener(recorder("below", false, false), below.get());
    events().addTouchListener(recorder("above", false, false), above.get());
    events().addTouchListener(recorder("sound", false, false), -1);
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"sound began", "above began", "below began", "late began"}));
}

TEST_F(TouchTest, ClaimingGetsTheEndAndSwallowingHidesTheTouch) {
    auto panel = Node::create();
    scene->addChild(panel);
    // Claiming without swallowing lets the touch go on to the panel. The panel claims and swallows
    // it, so neither the map nor the multi-touch listener behind hears of it.
    events().addTouchListener(recorder("claims", true, false), -2);
    events().addTouchListener(recorder("panel", true, true), panel.get());
    events().addTouchListener(recorder("map", true, false), 1);
    int multi = 0;
    auto pinch = std::make_shared<MultiTouchListener>();
    pinch->onBegan = [&](const std::vector<Touch*>& t) { multi += static_cast<int>(t.size()); };
    events().addMultiTouchListener(pinch, 1);

    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"claims began", "panel began", "claims ended", "panel ended"}));
    EXPECT_EQ(multi, 0);

    log.clear();
    panel->setVisible(false); // a hidden panel hears nothing
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"claims began", "map began", "claims ended", "map ended"}));
    // With the panel hidden, the map claims the touch but does not swallow it, so the multi-touch
    // listener at the same priority gets its one finger.
    EXPECT_EQ(multi, 1);
}

TEST_F(TouchTest, MultiTouchGetsAllFingersAndTheBackKeyIsHeard) {
    std::vector<std::size_t> sizes;
    Vec2 lastDelta;
    auto pinch = std::make_shared<MultiTouchListener>();
    pinch->onBegan = [&](const std::vector<Touch*>& t) { sizes.push_back(t.size()); };
    pinch->onMoved = [&](const std::vector<Touch*>& t) {
        sizes.push_back(t.size());
        lastDelta = t.front()->delta();
    };
    events().addMultiTouchListener(pinch, scene.get());
    events().touchesBegan({{1, {0, 0}}, {2, {10, 0}}});
    events().touchesMoved({{1, {-5, 0}}, {2, {15, 0}}});
    events().touchesEnded({{1, {-5, 0}}, {2, {15, 0}}});
    // Two entries of 2 mean one call for the press and one for the move, each with both fingers,
    // not a call per finger. The end adds nothing, as the listener has no onEnded.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(lastDelta, Vec2(-5, 0));

    int back = 0;
    events().addBackKeyListener([&] { ++back; });
    events().backKeyPressed();
    EXPECT_EQ(back, 1);
}
