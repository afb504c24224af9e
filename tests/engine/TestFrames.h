#pragma once
// Sprite frames put straight into the cache for node tests, and a fixture that removes them again.

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

#include "support/SceneTest.h"

#include <string>

namespace pel::test {

inline void addFrame(const std::string& name, float width, float height) {
    SpriteFrame f;
    f.name = name;
    f.texture = "test.png";
    f.rect = Rect(0, 0, width, height);
    f.sourceSize = Size(width, height);
    SpriteFrameCache::get().addSpriteFrame(f);
}

class NodeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SpriteFrameCache::get().removeAll();
    }
    void TearDown() override {
        SpriteFrameCache::get().removeAll();
        setLogQuiet(false);
        SceneTest::TearDown();
    }
};

} // namespace pel::test
