#pragma once
// The whole game headless in a fresh data folder (a new game: level 1, one stove, one counter, four
// tables with their chairs), opened for business without the spawning timers, so that a test places
// its own staff and customers and steps the fixed 1/60 s director. Running-log lines, alerts, emoji
// and the money events are recorded in order.

#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "actors/HXEmployee.h"
#include "actors/HXXiaoEr.h"
#include "actors/HXZaYi.h"
#include "actors/HXZhangGui.h"
#include "app/Notifications.h"
#include "app/UIEmojiData.h"
#include "shell/Game.h"
#include "testkit/PlainFrames.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"

#include "engine/Director.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActorsTest : public ::testing::Test {
public:
    struct Heard {
        std::string name;
        std::string text; // text payload, or the emoji's name
        int value = 0;    // int payload
        const void* target = nullptr; // the emoji's character
    };

    void SetUp() override {
        pel::Director::get().reset();
        env.set("PELMORA_DATA_DIR", data.str());
        pel::Random::shared().seed(7);
        pel::test::addRestaurantFrames();
        game = std::make_unique<Game>(); // as the launch makes it
        scene = &game->scene();
        gd = &game->state();
        pel::Director::get().runScene(game->root());
        for (const char* name : {notify::N_RT_OUT, notify::N_ALERT_LABEL, notify::N_BAIXING_JIEZHANG,
                                 notify::N_BAIXING_RUNAWAY, notify::N_BAIXING_ENTER, notify::N_BAIXING_LEAVE,
                                 notify::N_XIAOER_DELIVERED, notify::N_BAIXING_DROP_RENQI, notify::N_BAIXING_ADD_RENQI,
                                 notify::N_BAIXING_MINUS_RENQI}) {
            std::string n = name;
            pel::Director::get().events().listen(
                n, [this, n](const pel::EventData& d) { heard.push_back({n, d.asText(), d.asInt(), nullptr}); });
        }
        pel::Director::get().events().listen(notify::N_PEOPLE_EMOJI_SHOW, [this](const pel::EventData& d) {
            if (const UIEmojiData* emoji = d.as<UIEmojiData>())
                heard.push_back({notify::N_PEOPLE_EMOJI_SHOW, emoji->name, 0, emoji->target});
        });
    }

    void TearDown() override {
        game.reset();
        pel::Director::get().reset();
    }

    // A member of staff for the next opening; skills not given are 50.
    HXEmployeeVO* hire(eEmployeeType job, int minjie = 50, int jisuan = 50, int chuyi = 50, int meili = 50) {
        return gd->addEmployee(record(job, minjie, jisuan, chuyi, meili));
    }
    static std::unique_ptr<HXEmployeeVO> record(eEmployeeType job, int minjie, int jisuan, int chuyi, int meili) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->type = vo->typeToday = job;
        vo->head = 101;
        vo->body = 501;
        vo->name = "staff" + std::to_string(static_cast<int>(job));
        vo->xinzi = 10;
        vo->minjie = minjie;
        vo->jisuan = jisuan;
        vo->chuyi = chuyi;
        vo->meili = meili;
        return vo;
    }
    // A waiter, a chef, a cashier and a handyman, in that roster order.
    void hireFullStaff() {
        for (eEmployeeType job : {eEmployeeType::XiaoEr, eEmployeeType::ChuShi, eEmployeeType::ZhangGui, eEmployeeType::ZaYi})
            hire(job);
    }
    // Hired on the spot during business: placed at once.
    HXEmployee* hireNow(eEmployeeType job, int minjie = 50, int jisuan = 50, int chuyi = 50) {
        HXEmployeeVO* vo = gd->recruitInstantEmployee(record(job, minjie, jisuan, chuyi, 50));
        return vo ? scene->restaurant().getEmployee(vo->id) : nullptr;
    }

    // Opens for business with the staff hired so far; nobody spawns by itself.
    void open() {
        scene->restaurant().startDay();
        scene->restaurant().stopShuaBaixing();
    }

    template <class T> T* staff(eEmployeeType job, int nth = 0) const {
        for (const auto& vo : gd->getEmployees())
            if (vo->typeToday == job && nth-- == 0) return dynamic_cast<T*>(scene->restaurant().getEmployee(vo->id));
        return nullptr;
    }
    HXStaticItem* stove() const { return scene->restaurant().getStaticItem(gd->getChufangItems().front()->id); }
    HXStaticItem* counter() const { return scene->restaurant().getStaticItem(gd->getGuitaiItems().front()->id); }

    // A customer walking in from a street end, with the patience given.
    pel::Ptr<HXBaixing> customer(int naixin = HXBaixing::kStartPatience) {
        pel::Ptr<HXBaixing> c = HXBaixing::create(scene->restaurant(), false);
        c->setNaixin(naixin);
        scene->restaurant().addBaixing(c);
        return c;
    }
    // A customer sitting at a table, waiting to order (let in by a tap at the door).
    pel::Ptr<HXBaixing> seatedCustomer(int naixin = HXBaixing::kStartPatience) {
        pel::Ptr<HXBaixing> c = customer(naixin);
        EXPECT_TRUE(runUntil([&] { return c->isClientAndWillEnter(); }, 20)) << "never reached the door";
        c->cStatusGoEnter();
        EXPECT_TRUE(runUntil([&] { return c->getStatus() == HXBaixing::kWaitOrder; }, 20)) << "never sat down";
        return c;
    }
    // The customer's order, as the player's tap takes it.
    void playerOrders(HXBaixing* c) {
        CaiYaoVO* dish = c->ordering(HXBaixing::kPlayerSkill);
        ASSERT_NE(dish, nullptr);
        HXWorldHost::get().cookQueue().push(dish, c);
    }
    // Its patience runs out now, on a tick of its own (it must be waiting to order or for its dish).
    void runOutOfPatience(HXBaixing* c) {
        const long waited = std::lround((1 - c->getNaixinPercent()) * static_cast<float>(c->getNaixin()));
        c->setNaixin(static_cast<int>(waited) + 1);
        c->clientTick();
        EXPECT_EQ(c->getStatus(), HXBaixing::kLeaving) << "did not run away";
    }
    // The customer reaches the street end at once and ends.
    void goneForGood(pel::Ptr<HXBaixing>& c) {
        scene->restaurant().removeBaixing(c.get());
        c.reset();
        step(1); // the scene lets go of it on its next frame
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) pel::Director::get().step(pel::Director::kFrameInterval);
    }
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    // Steps until `done` holds, for at most `seconds`; false when it never did.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            step(1);
        }
        return done();
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const Heard& h : heard) n += h.name == name;
        return n;
    }
    // Whether a heard text of `name` contains `part`.
    bool heardText(const std::string& name, const std::string& part) const {
        for (const Heard& h : heard)
            if (h.name == name && h.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> emojiOn(const void* target) const {
        std::vector<std::string> names;
        for (const Heard& h : heard)
            if (h.name == notify::N_PEOPLE_EMOJI_SHOW && h.target == target) names.push_back(h.text);
        return names;
    }
    int dishesOnMap() const { return static_cast<int>(scene->restaurant().getCaiYaos().size()); }

    pel::test::TempDir data;
    pel::test::ScopedEnv env;
    std::unique_ptr<Game> game;
    HXResturantScene* scene = nullptr;
    HXGameData* gd = nullptr;
    std::vector<Heard> heard;
};
