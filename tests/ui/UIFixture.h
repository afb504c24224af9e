#pragma once
// Widgets and panels on an empty running scene, with the generated interface sheet loaded, a fresh
// data folder, and taps played through the engine's touch dispatch as a finger would.

#include "support/SceneTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pel::test {

class UIFixture : public SceneTest {
protected:
    void SetUp() override {
        env.set("PELMORA_DATA_DIR", data.str());
        SceneTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
    }
    void TearDown() override {
        SceneTest::TearDown();
        SpriteFrameCache::get().removeAll();
    }

    static EventDispatcher& events() { return Director::get().events(); }
    static void tap(Vec2 world) {
        events().touchesBegan({{0, world}});
        events().touchesEnded({{0, world}});
    }
    // The middle of a node's content, in world coordinates.
    static Vec2 centreOf(const Node* node) {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static void tap(const Node* node) { tap(centreOf(node)); }

    // Counts the touches that reach the world: a listener behind every node, as the map's is.
    int* countTouchesBehind() {
        auto listener = std::make_shared<TouchListener>();
        listener->onBegan = [this](Touch&) {
            ++behind;
            return false;
        };
        events().addTouchListener(listener, 1);
        return &behind;
    }

    // Records the posts of `names`, as "NAME" or "NAME int".
    void record(std::initializer_list<const char*> names) {
        for (const char* name : names)
            events().listen(name, [this, name](const EventData& e) {
                posted.push_back(e.isInt() ? std::string(name) + " " + std::to_string(e.asInt()) : std::string(name));
            });
    }

    ScopedEnv env;
    TempDir data;
    int behind = 0;
    std::vector<std::string> posted;
};

} // namespace pel::test
