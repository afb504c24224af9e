/*
 * Checks how events and input travel through the dispatcher. The first half posts named events on
 * dispatchers local to each test and covers delivery order, removal during delivery, payload kinds
 * and the lifetime of subscriptions and of the nodes they call. The second half feeds touches,
 * wheel turns, zooms and the back key to the Director's own dispatcher, with nodes hung on the
 * fixture's scene because draw order and visibility decide who hears. In most tests handlers
 * append to a list, and comparing the whole list proves both the order and that nobody else was
 * called.
 */
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pel;

TEST(Events, DeliveredInRegistrationOrderWithNestedPostsAtOnce) {
    EventDispatcher events;
    std::vector<std::string> log;
    // The nested post runs to its end inside the first handler: b7 lands between "a1" and "a1
    // done", and a2, the second listener of the outer event, waits until both are logged. A queue
    // would have put b7 last.
    events.listen("N_A", [&](const EventData&) {
        log.push_back("a1");
        events.post("N_B", 7);
        log.push_back("a1 done");
    });
    events.listen("N_A", [&](const EventData&) { log.push_back("a2"); });
    events.listen("N_B", [&](const EventData& e) { log.push_back("b" + std::to_string(e.asInt())); });
    events.post("N_A");
    // A name without listeners is a valid post and leaves the log as it was.
    events.post("N_NOBODY_LISTENS");
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b7", "a1 done", "a2"}));
}

TEST(Events, ListenersMayRemoveThemselvesOrOthersDuringDelivery) {
    EventDispatcher events;
    std::vector<std::string> log;
    // The handler captures both ids by reference, since neither has its value yet when the lambda
    // is made; they are filled in before the first post reads them.
    EventDispatcher::ListenerId self = 0, later = 0;
    self = events.listen("N_X", [&](const EventData&) {
        log.push_back("self");
        events.remove(self);
        events.remove(later);
        // A listener added during a delivery misses the event in progress and hears the next one,
        // so the first post logs "self" alone.
        events.listen("N_X", [&](const EventData&) { log.push_back("added"); });
    });
    later = events.listen("N_X", [&](const EventData&) { log.push_back("later"); });
    events.post("N_X");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    events.post("N_X");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
    // Two listeners were removed and one was added. The second post adds no more, because the
    // handler that does the adding is gone.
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
    // Starts as a non-null value that is never dereferenced, so the null expected below can only
    // come from the handler having run and as<Other>() having refused the Record.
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
    // The payload carries the address of the record, not a copy: the handler must get the very
    // same pointer back.
    events.post("N_OBJECT", EventData::object(&record));
    events.post("N_NONE");
    EXPECT_EQ(asInt, 42);
    EXPECT_EQ(text, "顾客\"老王\"结了帐");
    EXPECT_EQ(point, Vec2(1.5f, -2));
    EXPECT_EQ(object, &record);
    EXPECT_EQ(wrongType, nullptr);
    EXPECT_TRUE(none);
}

namespace {

struct Counter {
    void onEvent(const EventData& e) { heard.push_back(e.isInt() ? e.asInt() : 0); }
    std::vector<int> heard;
};

// A node that leaves its parent when it hears the event: the parent held its last reference.
class Leaver : public Node {
public:
    // The members are used after removeFromParent() on purpose. The parent held the last
    // reference, so without one kept by the dispatcher for the length of the call, getName() would
    // read a destroyed node.
    void onLeave(const EventData&) {
        removeFromParent();
        *heard += getName(); // still a whole node while its handler runs (the sanitised build checks)
    }
    std::string* heard = nullptr;
};

} // namespace

TEST(Events, ASubscriptionHearsUntilItEndsAndMayOutliveItsDispatcher) {
    // Held by pointer so that the test can destroy the dispatcher while a subscription to it still
    // exists.
    auto events = std::make_unique<EventDispatcher>();
    Counter counter;
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(events->listen("N_A", &counter, &Counter::onEvent));
    Subscription second = events->listen("N_B", &counter, &Counter::onEvent);
    events->post("N_A", 1);
    events->post("N_B", 2);
    Subscription moved = std::move(second); // the handler moves with it, and is not removed twice
    EXPECT_FALSE(second.active());
    events->post("N_B", 3);
    moved.reset();
    events->post("N_B", 4);
    // Destroying a subscription ends it just as reset() does, so the 5 posted next is not heard.
    subscriptions.clear();
    events->post("N_A", 5);
    EXPECT_EQ(counter.heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(events->listenerCount("N_A") + events->listenerCount("N_B"), 0u);

    Subscription late = events->listen("N_A", &counter, &Counter::onEvent);
    EXPECT_TRUE(late.active());
    events.reset();
    EXPECT_FALSE(late.active());
    late.reset(); // nothing left to remove from
}

TEST(Events, ANodeIsKeptForItsCallAndAnEndedNodeHearsNothing) {
    EventDispatcher events;
    std::string heardBy;
    auto parent = Node::create();
    auto leaver = make<Leaver>();
    leaver->setName("leaver");
    leaver->heard = &heardBy;
    // Taken before the move into addChild() empties the owning pointer; from then on the parent
    // alone keeps the node alive.
    Leaver* raw = leaver.get();
    parent->addChild(std::move(leaver));
    Subscription heard = events.listen("N_LEAVE", raw, &Leaver::onLeave);
    Weak<Node> watch = parent->getChildren().front();
    events.post("N_LEAVE");
    EXPECT_EQ(heardBy, "leaver");
    EXPECT_TRUE(watch.expired()) << "the node ended once its handler returned";
    // A subscription stays active after its node has ended: it reports the registration, not the
    // life of the target. The second post therefore has to skip the dead node by itself.
    EXPECT_TRUE(heard.active());
    events.post("N_LEAVE"); // its handler is not called on the ended node
    EXPECT_EQ(heardBy, "leaver");
}

namespace {

class TouchTest : public test::SceneTest {
protected:
    EventDispatcher& events() { return Director::get().events(); }
    void tap(Vec2 at) {
        events().touchesBegan({{1, at}});
        events().touchesEnded({{1, at}});
    }
    // `claims` is what onBegan returns, and a listener that returns false gets no "ended" line for
    // that touch. The name is captured by value because the handlers outlive this call.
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

// Registered out of order, so the result cannot come from registration order: -1 first, then the
// nodes from z 2 down to z 1, then 5. Nobody claims, hence no "ended" lines.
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
    // Claiming without swallowing lets the touch go on to the panel; the panel swallows it, so
    // neither the map nor the pinch listener behind it hears anything.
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
    // One finger reached the pinch listener, since the map claimed the touch but did not swallow
    // it.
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
    // One entry for the began call and one for the moved call, each with both fingers together; no
    // onEnded is set. The delta is that of the first finger, from 0 to -5.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(lastDelta, Vec2(-5, 0));

    int back = 0;
    events().addBackKeyListener([&] { ++back; });
    events().backKeyPressed();
    EXPECT_EQ(back, 1);
}

// A card (modal, 100 × 100 at the origin) over a page: a touch on the card reaches only what is
// drawn above it — its own children, those drawn behind it too — and the fixed priorities below 0.
TEST_F(TouchTest, AModalNodeKeepsTheTouchesOnItFromEverythingDrawnBelowIt) {
    auto page = Node::create(), card = Node::create(), onCard = Node::create(), behindCard = Node::create();
    scene->addChild(page, 1);
    scene->addChild(card, 2);
    card->addChild(onCard, 1);
    // Order -1 draws this child behind the card itself, yet as part of the card it still hears
    // touches there.
    card->addChild(behindCard, -1);
    card->setContentSize({100, 100});
    card->setModal(true);
    events().addTouchListener(recorder("sound", false, false), -1);
    events().addTouchListener(recorder("page", false, false), page.get());
    events().addTouchListener(recorder("on card", false, false), onCard.get());
    events().addTouchListener(recorder("behind card", false, false), behindCard.get());
    events().addTouchListener(recorder("map", false, false), 1);
    int multi = 0;
    auto pinch = std::make_shared<MultiTouchListener>();
    pinch->onBegan = [&](const std::vector<Touch*>&) { ++multi; };
    events().addMultiTouchListener(pinch, 1);
    int zooms = 0;
    events().addZoomListener([&](Vec2, float) { ++zooms; });
    std::vector<std::string> wheeled;
    // The name is copied into each handler, which outlives the loop variable. Returning false
    // leaves the notch untaken, so the wheel goes on to the next node below.
    for (auto [name, node] : {std::pair{"page", page.get()}, std::pair{"on card", onCard.get()}})
        events().addWheelListener([&wheeled, name = std::string(name)](Vec2, float) {
            wheeled.push_back(name);
            return false;
        }, node);

    struct Case {
        const char* what;
        Vec2 at;
        bool cardShown;
        std::vector<std::string> heard;
        int multi; // what the map hears: its pinches and zooms
        std::vector<std::string> wheeled;
    };
    const Case cases[] = {
        {"on the card", {50, 50}, true, {"sound began", "on card began", "behind card began"}, 0, {"on card"}},
        {"beside the card", {150, 50}, true, {"sound began", "on card began", "behind card began", "page began", "map began"}, 1,
         {"on card", "page"}},
        {"on a hidden card", {50, 50}, false, {"sound began", "page began", "map began"}, 1, {"page"}},
    };
    // The listeners are shared by all cases, so what they recorded is emptied before each one.
    for (const Case& c : cases) {
        log.clear();
        multi = zooms = 0;
        wheeled.clear();
        card->setVisible(c.cardShown);
        tap(c.at);
        EXPECT_EQ(log, c.heard) << c.what;
        EXPECT_EQ(multi, c.multi) << c.what;
        events().zoomed(c.at, 1.5f);
        EXPECT_EQ(zooms, c.multi) << c.what << ": the map zooms only where its touches reach";
        // The wheel over the card is taken there, whether or not what stands on it takes the notches.
        EXPECT_EQ(events().wheel(c.at, 1), c.multi == 0) << c.what;
        EXPECT_EQ(wheeled, c.wheeled) << c.what;
    }
}

TEST_F(TouchTest, ClosedInputReachesNoListenerUntilTheDispatcherIsCleared) {
    auto held = recorder("held", true, false);
    events().addTouchListener(held, 1);
    int back = 0, zooms = 0;
    events().addBackKeyListener([&] { ++back; });
    events().addZoomListener([&](Vec2, float) { ++zooms; });
    events().touchesBegan({{1, {5, 5}}});
    events().closeInput();
    events().touchesEnded({{1, {5, 5}}}); // a finger held as the game was left ends unheard
    tap({5, 5});
    events().backKeyPressed();
    events().zoomed({5, 5}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"held began"}));
    EXPECT_EQ(back + zooms, 0);

    // Clearing reopens input but also drops the listeners, so the recorder is added again. Three
    // entries are the old "began" plus one began and ended pair.
    events().clear();
    events().addTouchListener(held, 1);
    tap({5, 5});
    EXPECT_EQ(log.size(), 3u) << "a cleared dispatcher hears again";
}
