// Whole business days on the fixed-step director: staff at work, customers who run out of patience,
// a day that ends mid-meal, resumes, turbo mode, the music of the morning and of business, and the
// rules of spawning and the evening tint.

#include "SceneFixture.h"

#include "actors/HXEmployee.h"
#include "engine/Audio.h"
#include "engine/TileMapNode.h"
#include "support/RecordingRenderer.h"
#include "model/HXRestaurant.h"
#include "world/HXCaiYao.h"
#include "world/HXWorldHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using pel::test::SceneFixture;

// A saved game whose business day was left at `minute`, for the next start to resume.
void saveADayAt(int minute) {
    HXGameData saved; // ends before the game opens the save anew
    saved.loadGameState();
    saved.startDayCelue();
    saved.setToday(1, minute);
    saved.setIsYingye(true);
}

class BusinessDayTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        record({notify::N_BAIXING_ENTER, notify::N_BAIXING_JIEZHANG, notify::N_BAIXING_RUNAWAY,
                notify::N_XIAOER_DELIVERED, notify::N_GAMEDATA_TODAY_CHANGED, notify::N_ALERT_LABEL});
    }
    // Only the furniture is left on the map, and no order is waiting.
    void expectMapCleared() {
        EXPECT_TRUE(scene->restaurant().getBaixings().empty());
        EXPECT_TRUE(scene->restaurant().getCaiYaos().empty());
        EXPECT_TRUE(scene->restaurant().getEmployees().empty());
        EXPECT_EQ(scene->getWorldLayer()->getChildren().size(), scene->restaurant().getStaticItems().size());
        EXPECT_TRUE(HXWorldHost::get().cookQueue().empty());
    }
    // Taps the first customer at the door in and lets it sit down.
    HXBaixing* seatACustomer() {
        EXPECT_TRUE(runUntil([&] { return customerIn(HXBaixing::kAtDoor); }, 60));
        HXBaixing* customer = customerIn(HXBaixing::kAtDoor);
        tap(customer);
        EXPECT_TRUE(runUntil([&] { return customer->getStatus() == HXBaixing::kWaitOrder; }, 30));
        return customer;
    }
    // The player takes the customer's order and cooks it at the stove until the dish is done.
    void orderAndCook(HXBaixing* customer, HXStaticItem* stove) {
        tap(customer);
        tap(stove);
        run(7.1f);
        ASSERT_TRUE(stove->getCaiYao() && stove->getCaiYao()->isCooked());
    }
};

TEST_F(BusinessDayTest, FullDayWithEveryJobAddsUpToTheBills) {
    start();
    for (eEmployeeType type : {eEmployeeType::ChuShi, eEmployeeType::XiaoEr, eEmployeeType::ZhangGui, eEmployeeType::ZaYi})
        hire(type, 80);
    scene->restaurant().startDay();
    EXPECT_EQ(scene->restaurant().getEmployees().size(), 4u);
    for (const auto& [id, employee] : scene->restaurant().getEmployees()) EXPECT_TRUE(employee->isVisible()) << id;

    ASSERT_TRUE(runUntil([&] { return count(notify::N_GAMEDATA_TODAY_CHANGED) > 0; }, 400));
    const HXHistoryVO* day1 = gd->getStats(1);
    ASSERT_NE(day1, nullptr);
    EXPECT_GT(count(notify::N_BAIXING_JIEZHANG), 5);
    EXPECT_EQ(day1->shouru, sum(notify::N_BAIXING_JIEZHANG));
    EXPECT_EQ(day1->clientCount, count(notify::N_BAIXING_ENTER));
    EXPECT_EQ(day1->deliveredClientCount, count(notify::N_XIAOER_DELIVERED));
    EXPECT_GE(day1->deliveredClientCount, count(notify::N_BAIXING_JIEZHANG));
    EXPECT_EQ(gd->getCash(), 2000 + sum(notify::N_BAIXING_JIEZHANG));
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_FALSE(gd->getIsYingye());
    expectMapCleared();
    gd->finishBackgroundWork(); // the morning's backup is taken off the game's frames
    EXPECT_TRUE(std::filesystem::exists(data / "save2.db"));
}

TEST_F(BusinessDayTest, CustomerRunsAwayWhenPatienceIsSpent) {
    start();
    scene->restaurant().startDay();
    HXBaixing* customer = seatACustomer();
    EXPECT_EQ(customer->getNaixin(), HXRestaurant::startingNaixin(0));
    // 22 ticks of 0.5 s: satisfaction reaches 0 on the 22nd tick while waiting to order.
    run(10.4f);
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 0);
    EXPECT_EQ(customer->getManYiDu(), 1);
    run(0.6f);
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 1);
    EXPECT_EQ(customer->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(gd->getStatsToday()->runAwayClientCount, 1);
    EXPECT_EQ(gd->getRenQi(), 0); // popularity never falls below 0
}

TEST_F(BusinessDayTest, OrdersOfCustomersWhoLeftComeToNothing) {
    start();
    scene->restaurant().startDay();
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    // Queued: the customer runs away before anyone cooks, and the order is dropped.
    HXBaixing* first = seatACustomer();
    tap(first);
    first->setNaixin(1);
    run(1);
    ASSERT_EQ(count(notify::N_BAIXING_RUNAWAY), 1);
    tap(stove);
    EXPECT_EQ(stove->getCaiYao(), nullptr);
    EXPECT_TRUE(HXWorldHost::get().cookQueue().empty());

    // Flying: the customer runs away while the dish is in the air; it lands on nobody.
    HXBaixing* second = seatACustomer();
    orderAndCook(second, stove);
    tap(stove);
    // Patience runs out on its next tick.
    const int waited = static_cast<int>(std::lround((1 - second->getNaixinPercent()) * second->getNaixin()));
    second->setNaixin(waited + 1);
    const int alerts = count(notify::N_ALERT_LABEL);
    run(2.2f);
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 2);
    EXPECT_EQ(count(notify::N_ALERT_LABEL), alerts + 1); // "the customer has gone"
    EXPECT_TRUE(scene->restaurant().getCaiYaos().empty());
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0);
}

TEST_F(BusinessDayTest, DayEndingMidMealMakesServedCustomersPay) {
    start();
    scene->restaurant().startDay();
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    HXBaixing* eating = seatACustomer();
    orderAndCook(eating, stove);
    tap(stove);
    ASSERT_TRUE(runUntil([&] { return eating->getStatus() == HXBaixing::kEating; }, 5));
    const int bill = eating->getPayment();
    // A second customer is still waiting for a dish that is cooking when the day ends.
    HXBaixing* waiting = seatACustomer();
    tap(waiting);
    tap(stove);
    ASSERT_NE(stove->getCaiYao(), nullptr);

    scene->restaurant().endDay();
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
    EXPECT_EQ(sum(notify::N_BAIXING_JIEZHANG), bill);
    EXPECT_EQ(gd->getStats(1)->shouru, bill);
    expectMapCleared();
    EXPECT_EQ(stove->getCaiYao(), nullptr);
    EXPECT_FALSE(stove->isLocked());
    run(8); // the stove's cancelled cooking never finishes; the day changes
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
}

// Late in the evening the tint lies over the town and under the premises: the street is drawn before it,
// the inside floor after it, and walls, furniture and people after every flat tile. The trees stand
// among the people, drawn after the tint and shaded as under it.
TEST_F(BusinessDayTest, EveningDarkensTheTownButNotThePremises) {
    saveADayAt(720);
    start();
    ASSERT_FALSE(scene->restaurant().getStaticItems().empty());
    pel::TileMapNode* map = scene->getTileMap();
    ASSERT_TRUE(map);
    using Kind = pel::test::RecordingRenderer::Kind;
    pel::test::RecordingRenderer recorder;
    recorder.drawTree(*map);
    const auto& calls = recorder.calls();
    const pel::TmxTileSet& tiles = map->map().tileSets()[0];
    auto lastTileAt = [&](int x, int y) {
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == Kind::Image && calls[i].dest == map->tileRect(x, y, tiles)) found = static_cast<std::ptrdiff_t>(i);
        return found;
    };
    auto night = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == Kind::Polygon && c.color == pel::Color4B{0, 0, 0, 127};
    });
    ASSERT_NE(night, calls.end());
    // It covers the map and the ground the screen shows beside it, even zoomed out in a tall window.
    const pel::Rect covered = scene->getNightLayer()->getBoundingBox();
    EXPECT_TRUE(covered.containsPoint({0, 0}) && covered.containsPoint({map->getContentSize().width, map->getContentSize().height}));
    pel::Director::get().setFrameSize({640, 2400}); // the map framed to the premises is shorter than the window
    run(0.1f);
    ASSERT_LT(map->getContentSize().height * scene->getMap()->getScale(), pel::Director::get().getVisibleSize().height);
    const pel::Size screen = pel::Director::get().getVisibleSize();
    pel::ColorLayer* dark = scene->getNightLayer();
    const pel::Vec2 low = dark->convertToWorldSpace({0, 0});
    const pel::Vec2 high = dark->convertToWorldSpace({dark->getContentSize().width, dark->getContentSize().height});
    EXPECT_LE(low.y, 0);
    EXPECT_GE(high.y, screen.height);
    EXPECT_LE(low.x, 0);
    EXPECT_GE(high.x, screen.width);
    pel::Director::get().setFrameSize({640, 960});
    run(0.1f);
    const std::ptrdiff_t tint = night - calls.begin(), door = lastTileAt(20, 24), floor = lastTileAt(20, 20);
    ASSERT_GE(door, 0);
    EXPECT_LT(door, tint);
    const std::ptrdiff_t tree = lastTileAt(3, 3);
    ASSERT_GT(tree, tint);
    EXPECT_EQ(calls[static_cast<std::size_t>(tree)].color, (pel::Color4B{128, 128, 128, 255}));
    EXPECT_GT(floor, tint);
    EXPECT_EQ(calls[static_cast<std::size_t>(floor)].source, pel::Rect(128, 0, 128, 128)); // the floor tile, id 2

    std::size_t lastTile = 0, firstPicture = calls.size(), pictures = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == Kind::Image && calls[i].color == pel::Color4B{255, 255, 255, 255}) lastTile = i;
        if (calls[i].kind == Kind::Frame && calls[i].name != "bg_tile.png") {
            firstPicture = std::min(firstPicture, i);
            ++pictures;
        }
    }
    EXPECT_GT(pictures, scene->restaurant().getStaticItems().size());
    EXPECT_GT(firstPicture, lastTile);
}

struct ResumeCase {
    int minute;
    bool spawning;
};

void PrintTo(const ResumeCase& c, std::ostream* out) { *out << "minute " << c.minute; }

class ResumeTest : public SceneFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, ResumesTheBusinessDayAtTheSavedMinute) {
    saveADayAt(GetParam().minute);
    start();
    EXPECT_EQ(gd->getMinutes(), GetParam().minute);
    EXPECT_TRUE(scene->restaurant().isScheduled("clock"));
    EXPECT_EQ(scene->restaurant().isScheduled("shuaClientSchedule"), GetParam().spawning);
    EXPECT_EQ(scene->restaurant().isScheduled("shuaGuokeSchedule"), GetParam().spawning);
    EXPECT_EQ(scene->restaurant().getBaixings().size(), GetParam().spawning ? 2u : 0u);
    EXPECT_EQ(gd->getDayPhase(), GetParam().spawning ? HXGameData::kPhaseBusiness : HXGameData::kPhaseClosing);
    EXPECT_TRUE(scene->getNightLayer()->isVisible());
    EXPECT_EQ(scene->getNightLayer()->getOpacity(), HXResturantScene::nightOpacity(GetParam().minute));
    // The day goes on to its end from there.
    run((HXGameData::kDayEndMinute - GetParam().minute) * 0.5f + 0.1f);
    EXPECT_EQ(gd->getMinutes(), HXGameData::kDayEndMinute);
    EXPECT_FALSE(scene->restaurant().isScheduled("clock"));
}

INSTANTIATE_TEST_SUITE_P(Minutes, ResumeTest, ::testing::Values(ResumeCase{700, true}, ResumeCase{720, false}),
                         [](const auto& test) { return "Minute" + std::to_string(test.param.minute); });

// The day change darkens the picture as a whole, over a second and back: a black curtain over the
// whole screen, while every object of the map stays opaque, so nothing shows through anything else.
TEST_F(BusinessDayTest, TheDayChangeDarkensThePictureAsAWhole) {
    saveADayAt(700);
    start();
    scene->restaurant().endDay();
    pel::ColorLayer* curtain = scene->getDayCurtain();
    auto opaque = [&](const char* when) {
        EXPECT_EQ(scene->getDisplayedOpacity(), 255) << when;
        for (const auto& [id, piece] : scene->restaurant().getStaticItems()) EXPECT_EQ(piece->getDisplayedOpacity(), 255) << when;
        for (const char* layer : {"streetLayer", "treeLayer", "insideLayer"})
            EXPECT_EQ(scene->getTileMap()->getLayer(layer)->getDisplayedOpacity(), 255) << when << " " << layer;
        EXPECT_EQ(scene->getWallsLayer()->getDisplayedOpacity(), 255) << when;
    };
    run(0.5f);
    ASSERT_TRUE(curtain->isVisibleInTree());
    EXPECT_NEAR(curtain->getOpacity(), 127, 8);
    EXPECT_EQ(curtain->getContentSize(), pel::Director::get().getVisibleSize());
    EXPECT_EQ(curtain->getPosition(), pel::Vec2());
    opaque("darkening");
    run(0.55f);
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_GT(curtain->getOpacity(), 240);
    run(0.5f);
    EXPECT_NEAR(curtain->getOpacity(), 127, 12);
    opaque("lightening");
    run(0.6f);
    EXPECT_FALSE(curtain->isVisible());
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhasePreparation);
}

// The calmer morning piece plays until the doors open, the business piece after (the fast one in
// turbo mode), and the morning piece again when the next day begins.
TEST_F(BusinessDayTest, TheMorningHasItsOwnMusicUntilTheDoorsOpen) {
    start();
    pel::HeadlessAudio* audio = pel::Audio::headless();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->music(), "morning.mp3");
    EXPECT_TRUE(audio->musicLoops());
    scene->restaurant().startDay();
    EXPECT_EQ(audio->music(), "yingye.mp3");
    scene->restaurant().setTurboMode(true);
    EXPECT_EQ(audio->music(), "turbo.mp3");
    scene->restaurant().endDay();
    EXPECT_EQ(audio->music(), "yingye.mp3");
    run(2.2f); // the curtain falls and rises
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhasePreparation);
    EXPECT_EQ(audio->music(), "morning.mp3");
    EXPECT_TRUE(audio->musicLoops());
}

TEST_F(BusinessDayTest, TurboSwitchedOnMidDayQuickensClockSpawningAndStaff) {
    start();
    HXEmployeeVO* waiterVO = hire(eEmployeeType::XiaoEr, 60);
    scene->restaurant().startDay();
    run(10);
    pel::Scheduler& timers = pel::Director::get().scheduler();
    HXEmployee* waiter = scene->restaurant().getEmployee(waiterVO->id);
    EXPECT_FLOAT_EQ(timers.intervalOf(waiter, "employeeDrive"), 0.5f);

    scene->restaurant().setTurboMode(true);
    EXPECT_TRUE(gd->isTurbo());
    EXPECT_FLOAT_EQ(timers.intervalOf(&scene->restaurant(), "clock"), 0.1f);
    EXPECT_FLOAT_EQ(timers.intervalOf(&scene->restaurant(), "shuaClientSchedule"), HXRestaurant::clientInterval(0, true));
    EXPECT_FLOAT_EQ(timers.intervalOf(&scene->restaurant(), "shuaGuokeSchedule"), 0.72f);
    EXPECT_FLOAT_EQ(timers.intervalOf(waiter, "employeeDrive"), 0.1f);
    const int minute = gd->getMinutes();
    run(1);
    EXPECT_EQ(gd->getMinutes(), minute + 10);

    // The rest of the day runs five times as fast; the day's end switches turbo off.
    ASSERT_TRUE(runUntil([&] { return count(notify::N_GAMEDATA_TODAY_CHANGED) > 0; }, 90));
    EXPECT_FALSE(gd->isTurbo());
}

TEST_F(BusinessDayTest, StaffHiredAtOnceStartWorkAndResignationsAreSpokenAt902) {
    start();
    record({notify::N_EMPLOYEE_CHAT});
    hire(eEmployeeType::XiaoEr, 60)->isQuiting = true;
    // Hired at once before opening: the opening puts the new waiter on the map with the others.
    auto chef = std::make_unique<HXEmployeeVO>();
    chef->type = chef->typeToday = eEmployeeType::ChuShi;
    chef->head = 102;
    chef->body = 501;
    chef->chuyi = 70;
    chef->minjie = 50;
    chef->xinzi = 10;
    HXEmployeeVO* early = gd->recruitInstantEmployee(std::move(chef));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(scene->restaurant().getEmployee(early->id), nullptr);
    scene->restaurant().startDay();
    ASSERT_NE(scene->restaurant().getEmployee(early->id), nullptr);
    EXPECT_TRUE(scene->restaurant().getEmployee(early->id)->isVisible());

    run(0.9f); // minute 1
    EXPECT_EQ(count(notify::N_EMPLOYEE_CHAT), 0);
    run(0.5f); // minute 2: the resigning waiter says so, once
    EXPECT_EQ(count(notify::N_EMPLOYEE_CHAT), 1);
    run(5);
    EXPECT_EQ(count(notify::N_EMPLOYEE_CHAT), 1);

    // Hired at once during business: on the map and at work straight away.
    auto cashier = std::make_unique<HXEmployeeVO>();
    cashier->type = cashier->typeToday = eEmployeeType::ZhangGui;
    cashier->head = 102;
    cashier->body = 501;
    cashier->jisuan = cashier->minjie = 50;
    HXEmployeeVO* late = gd->recruitInstantEmployee(std::move(cashier));
    ASSERT_NE(late, nullptr);
    HXEmployee* character = scene->restaurant().getEmployee(late->id);
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isVisible());
    EXPECT_TRUE(firstOf(gd->getGuitaiItems())->isLocked());
    EXPECT_TRUE(character->isScheduled("employeeDrive"));
}

TEST_F(BusinessDayTest, PauseAndGameOverStopTheClockAndSpawningAndLeaveTheCustomersInside) {
    start();
    scene->restaurant().startDay();
    scene->restaurant().setTurboMode(true);
    scene->restaurant().setTimePaused(true);
    const int minute = gd->getMinutes();
    run(3);
    EXPECT_EQ(gd->getMinutes(), minute);
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaClientSchedule"));
    // Turbo mode waits with the clock: resuming runs it at the turbo pace, and spawns again before 21:00.
    scene->restaurant().setTimePaused(false);
    pel::Scheduler& timers = pel::Director::get().scheduler();
    EXPECT_FLOAT_EQ(timers.intervalOf(&scene->restaurant(), "clock"), HXRestaurant::kTurboMinuteSeconds);
    EXPECT_FLOAT_EQ(timers.intervalOf(&scene->restaurant(), "shuaClientSchedule"), HXRestaurant::clientInterval(0, true));

    HXBaixing* inside = seatACustomer();
    pel::Director::get().events().post(notify::N_GAME_OVER);
    EXPECT_FALSE(scene->restaurant().isScheduled("clock"));
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaClientSchedule"));
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaGuokeSchedule"));
    EXPECT_EQ(inside->getParent(), scene->getWorldLayer());
    EXPECT_EQ(inside->getStatus(), HXBaixing::kWaitOrder);
}

TEST(SpawningRules, IntervalsPatienceAndEveningTint) {
    EXPECT_FLOAT_EQ(HXRestaurant::clientInterval(0, false), 13.4412f);
    EXPECT_FLOAT_EQ(HXRestaurant::clientInterval(0, true), 13.4412f * 0.2f);
    EXPECT_FLOAT_EQ(HXRestaurant::clientInterval(400, false), 0.5f);
    EXPECT_FLOAT_EQ(HXRestaurant::clientInterval(400, true), 0.1f);
    EXPECT_FLOAT_EQ(HXRestaurant::guokeInterval(false), 3.6f);
    EXPECT_FLOAT_EQ(HXRestaurant::guokeInterval(true), 0.72f);
    const std::pair<int, int> patience[] = {{0, 22}, {1, 20}, {53, 20}, {54, 21}, {169, 49}, {170, 50}, {400, 50}};
    for (auto [charm, ticks] : patience) EXPECT_EQ(HXRestaurant::startingNaixin(charm), ticks) << charm;
    const std::pair<int, int> tint[] = {{0, 0}, {600, 0}, {601, 51}, {659, 51}, {660, 102}, {719, 102}, {720, 127}, {780, 127}};
    for (auto [minute, opacity] : tint) EXPECT_EQ(HXResturantScene::nightOpacity(minute), opacity) << minute;
}

} // namespace
