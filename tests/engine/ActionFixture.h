#pragma once
// A running scene with one node on it, stepped at the game's fixed 1/60 s.

#include "engine/Director.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { freshScene(); }
    void TearDown() override { pel::Director::get().reset(); }

    // A new running scene holding one fresh node; table tests start each case here.
    void freshScene() {
        pel::Director::get().reset();
        frame = 0;
        scene = pel::Node::create();
        pel::Director::get().runScene(scene);
        node = pel::Node::create();
        scene->addChild(node);
    }

    // Steps whole frames; `frame` counts them from 1 so call-backs can note when they ran.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            pel::Director::get().step(pel::Director::kFrameInterval);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    pel::Ptr<pel::Node> scene;
    pel::Ptr<pel::Node> node;
    int frame = 0;
};
