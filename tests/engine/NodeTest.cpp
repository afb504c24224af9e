/*
 * Checks node trees built in memory (child order, ownership, coordinate conversion, inherited
 * opacity and visibility, running state) and then the design size the director derives from a
 * window. Nodes are made afresh in each test, but the director is one shared object, so the tests
 * that change it finish by resetting it or setting the frame size again. Otherwise their scene or
 * window would carry over into later tests. The child order is checked twice, on a small fixed
 * case and against a plain model over a long random run.
 */
#include "engine/Director.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

using namespace pel;

namespace {
// Scaling and rotating go through float arithmetic, so points are compared within 0.001 instead of
// exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}
} // namespace

TEST(Node, ChildrenSortByZOrderThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    ASSERT_EQ(parent->getChildren().size(), 3u);
    EXPECT_EQ(parent->getChildren()[0], b);
    EXPECT_EQ(parent->getChildren()[1], a);
    EXPECT_EQ(parent->getChildren()[2], c);
    a->setLocalZOrder(1); // re-ordering puts it after its equals
    EXPECT_EQ(parent->getChildren()[2], a);
    EXPECT_EQ(parent->getChildByTag(12), c.get());

    // The parent takes its own turn among its children: b at z-order -1 is drawn before it, c and
    // a at 1 after it.
    std::vector<Node*> drawn;
    parent->visitInDrawOrder([&](Node& n) { drawn.push_back(&n); });
    EXPECT_EQ(drawn, (std::vector<Node*>{b.get(), parent.get(), c.get(), a.get()}));
}

TEST(Node, ChildrenStayInZOrderThenArrivalThroughManyMovesAddsAndRemovals) {
    // Against a plain model: each child ranks by its z-order, then by when it last arrived or moved.
    auto parent = Node::create();
    struct Placed {
        Ptr<Node> node;
        int z;
        int arrival;
    };
    std::vector<Placed> model;
    std::mt19937 random(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 2000; ++step) {
        // Only nine z-orders, -4 to 4, so equal ones are common and the arrival rule is put to
        // work.
        const int z = pick(9) - 4;
        // Below four children the step always adds, so a removal or move has a node to act on.
        // Otherwise 0 adds, 1 removes and 2 to 4 move, which makes moves the most frequent.
        const int op = model.size() < 4 ? 0 : pick(5);
        if (op == 0) {
            auto child = Node::create();
            parent->addChild(child, z);
            // One operation happens per step, so the step number is a unique arrival rank. The
            // sort below then has no ties and needs no stable sort.
            model.push_back({child, z, step});
        } else if (op == 1) {
            const int at = pick(static_cast<int>(model.size()));
            model[at].node->removeFromParent();
            model.erase(model.begin() + at);
        } else {
            Placed& moved = model[pick(static_cast<int>(model.size()))];
            // The new z-order may equal the old one; the model still gives the node a fresh
            // arrival, as a move to the same z-order counts as a move.
            moved.node->setLocalZOrder(z);
            moved.z = z;
            moved.arrival = step;
        }
        std::vector<Placed> expected = model;
        std::sort(expected.begin(), expected.end(),
                  [](const Placed& a, const Placed& b) { return std::tie(a.z, a.arrival) < std::tie(b.z, b.arrival); });
        const auto& children = parent->getChildren();
        ASSERT_EQ(children.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(children[i], expected[i].node) << "step " << step << ", child " << i;
    }
}

TEST(Node, RemovingAChildReleasesIt) {
    auto parent = Node::create();
    std::weak_ptr<Node> watch;
    {
        auto child = Node::create();
        watch = child;
        parent->addChild(child);
    }
    // The local pointer is gone by now, so the parent's ownership is what keeps the child alive.
    EXPECT_FALSE(watch.expired());
    parent->getChildren().front()->removeFromParent();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST(Node, TransformsWithAnchorScaleMirroringAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The box is in the parent's space, so the parent's scale of 2 plays no part: the anchor, at
    // the middle of 40 x 20, lies on (10, 10), which puts the corner at (-10, 0).
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    expectNear(child->convertToWorldSpace({20, 10}), {120, 70}); // the child's centre
    expectNear(child->convertToNodeSpace({120, 70}), {20, 10});

    child->setScaleX(-1); // mirrored: same box, flipped content
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    // Local (0, 10) is 20 left of the anchor; mirrored it lies 20 right of it, at x 30 in the
    // parent and 160 in the world.
    expectNear(child->convertToWorldSpace({0, 10}), {100 + 2 * 30, 70});

    child->setScaleX(1);
    child->setRotation(90); // clockwise: local +x points down
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    // Local (30, 10) is 10 right of the anchor. Turned clockwise it is 10 below, at (10, 0) in the
    // parent, hence (120, 50).
    expectNear(child->convertToWorldSpace({30, 10}), {120, 50});
}

TEST(Node, OpacityCascadesAndVisibilityIsInherited) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setVisible(false);
    // The child's own flag stays set; only the query that looks up the tree sees the hidden
    // parent.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST(Node, RunningStateFollowsTheScene) {
    Director::get().reset();
    auto scene = Node::create();
    auto child = Node::create();
    auto grandChild = Node::create();
    child->addChild(grandChild);
    scene->addChild(child);
    EXPECT_FALSE(grandChild->isRunning());
    Director::get().runScene(scene);
    EXPECT_TRUE(grandChild->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(grandChild->isRunning());
    Director::get().reset();
}

TEST(Director, TheShortSideOfTheWindowIs640Units) {
    Director& d = Director::get();
    d.setFrameSize({1280, 1920});
    EXPECT_EQ(d.getVisibleSize(), Size(640, 960));
    EXPECT_FLOAT_EQ(d.getDesignScale(), 0.5f);
    d.setFrameSize({1080, 2340});
    EXPECT_FLOAT_EQ(d.getVisibleSize().width, 640);
    // 2340 * 640 / 1080: the long side keeps the window's proportions and may be fractional.
    EXPECT_FLOAT_EQ(d.getVisibleSize().height, 1386.6666f);
    d.setFrameSize({844, 390}); // a phone on its side: the height is the short side
    EXPECT_FLOAT_EQ(d.getVisibleSize().width, 1385.0256f);
    EXPECT_FLOAT_EQ(d.getVisibleSize().height, 640);
    EXPECT_FLOAT_EQ(d.getDesignScale(), 640.0f / 390);
    d.setFrameSize({2560, 1440});
    EXPECT_FLOAT_EQ(d.getVisibleSize().width, 1137.7778f);
    EXPECT_FLOAT_EQ(d.getVisibleSize().height, 640);
    d.setFrameSize({640, 960});
}
