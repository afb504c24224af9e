#pragma once
// A running scene with a world layer, the characters' and furniture's frames in the cache, a fresh
// path finder and host, and a recorder of the events the world posts.

#include "app/Notifications.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "world/HXCustomer.h"
#include "world/HXPeople.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::Director::get().reset();
        scene = pel::Node::create();
        layer = pel::Node::create();
        scene->addChild(layer);
        pel::Director::get().runScene(scene);
        HXWorldHost::install(&host);
        host.trackFinder().clearObstruct();
        std::vector<std::string> names{"head101B.png", "head101T.png", "head101X.png", "body501MovingB2.png",
                                       "501.png", "601.png", "601T.png", "701.png", "701T.png", "30005.png", "20005.png"};
        // Every act of body 501 in both views: a character without its body frames cannot be shown.
        for (const char* act : {"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"})
            for (const char* view : {"B", "T"}) names.push_back(std::string("body501") + act + view + "1.png");
        for (const std::string& name : names) {
            pel::SpriteFrame frame;
            frame.name = name;
            frame.texture = "test.png";
            frame.rect = {0, 0, 40, 60};
            frame.sourceSize = {40, 60};
            pel::SpriteFrameCache::get().addSpriteFrame(frame);
        }
        pel::Audio::setBackend(nullptr);
    }

    void TearDown() override {
        HXWorldHost::install(nullptr);
        pel::Director::get().reset();
    }

    // Steps whole frames of 1/60 s until `seconds` have passed.
    void run(float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames)
            pel::Director::get().step(1.0f / 60.0f);
    }

    // Records every post of an event name: its int payload, or -1.
    std::vector<int>& record(const char* event) {
        auto& seen = posts.emplace_back();
        pel::Director::get().events().listen(event, [&seen](const pel::EventData& d) { seen.push_back(d.asInt(-1)); });
        return seen;
    }

    pel::Ptr<HXPeople> walker(float x, float y, eDirection d = eDirection::DownRight) {
        auto people = HXPeople::create(101, 501, d, x, y);
        layer->addChild(people);
        return people;
    }

    struct Host : HXWorldHost {
        std::vector<HXStaticItem*> cooked;
        std::vector<std::pair<HXCaiYao*, HXPeople*>> delivered;
        void playerCookFinish(HXStaticItem* stove) override { cooked.push_back(stove); }
        void playerDeliverFinish(HXCaiYao* dish, HXPeople* customer) override { delivered.push_back({dish, customer}); }
    };

    // A customer as the furniture and the cook queue see it.
    struct Customer : HXPeople, HXCustomer {
        bool leaving = false;
        int settled = 0;
        bool isLeaving() const override { return leaving; }
        void jiezhangFinish(bool) override { ++settled; }
    };

    pel::Ptr<Customer> customer(float x, float y, eDirection d) {
        auto c = std::make_shared<Customer>();
        c->initFromData(101, 501, d, x, y);
        layer->addChild(c);
        return c;
    }

    Host host;
    pel::Ptr<pel::Node> scene, layer;
    std::deque<std::vector<int>> posts; // stable addresses for the listeners
};
