#pragma once
// A fixture with a fresh director running an empty scene, and the fixed 1/60 s step of the game loop.

#include "engine/Director.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

namespace pel::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::get().reset();
        scene = Node::create();
        Director::get().runScene(scene);
    }
    void TearDown() override { Director::get().reset(); }
    // Steps the director through `seconds` of game time.
    void run(float seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) Director::get().step(Director::kFrameInterval);
    }
    Ptr<Node> scene;
};

} // namespace pel::test
