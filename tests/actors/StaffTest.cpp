// Staff at work: where they stand when business opens, the pace their skills give them, and the work
// cycles of the waiter, the chef and the cashier.

#include "ActorsFixture.h"

#include "support/PrintedName.h"

#include "actors/HXReadyPos.h"
#include "model/HXRestaurant.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"

#include <algorithm>
#include <cmath>

namespace {

// One agility value with the pace it should give. The rows fit (100 - minjie) / 20 rounded down
// for the ticks and 25 / minjie for the seconds per tile: 40 gives 60 / 20 = 3 ticks and 25 / 40 =
// 0.625 s.
struct WaiterCase {
    int minjie;
    int ticks;
    float secondsPerTile;
};

void PrintTo(const WaiterCase& c, std::ostream* out) { *out << "minjie " << c.minjie; }

} // namespace

class WaiterPace : public ActorsTest, public ::testing::WithParamInterface<WaiterCase> {};

// Taking an order and serving a dish share one tick count, so both getters are checked against the
// same number.
TEST_P(WaiterPace, AgilitySetsTheTicksOfEachTaskAndTheWalkingPace) {
    hire(eEmployeeType::XiaoEr, GetParam().minjie);
    open();
    auto* waiter = staff<HXXiaoEr>(eEmployeeType::XiaoEr);
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(waiter->getOrderTicks(), GetParam().ticks);
    EXPECT_EQ(waiter->getServeTicks(), GetParam().ticks);
    EXPECT_FLOAT_EQ(waiter->moveDuration(), GetParam().secondsPerTile);
    // The same waiter is asked again, so the walking pace has to be worked out at each call and
    // not fixed when hired. At agility 50 it drops from 0.5 s to 0.1 s a tile.
    gd->setTurbo(true);
    EXPECT_FLOAT_EQ(waiter->moveDuration(), GetParam().secondsPerTile / 5);
}

INSTANTIATE_TEST_SUITE_P(Staff, WaiterPace,
                         ::testing::Values(WaiterCase{50, 2, 0.5f}, WaiterCase{100, 0, 0.25f},
                                           WaiterCase{60, 2, 25.0f / 60}, WaiterCase{40, 3, 0.625f},
                                           WaiterCase{1, 4, 25.0f}),
                         pel::test::PrintedName());

namespace {

// One cooking skill with its cooking time. The rows fit 10 - chuyi / 20 seconds: 50 gives 7.5 s,
// and full skill halves the ten seconds of an unskilled chef.
struct ChefCase {
    int chuyi;
    float seconds;
};

void PrintTo(const ChefCase& c, std::ostream* out) { *out << "chuyi " << c.chuyi; }

} // namespace

class ChefPace : public ActorsTest, public ::testing::WithParamInterface<ChefCase> {};

// Waits for the chef to begin, then counts frames until the cooking status ends. Timing starts at
// the stove, so the time the chef takes to notice the order is not part of the result.
TEST_P(ChefPace, CookingSkillSetsTheCookingTime) {
    hire(eEmployeeType::ChuShi, 50, 50, GetParam().chuyi);
    open();
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    playerOrders(c.get());
    ASSERT_TRUE(runUntil([&] { return chef->getStatus() == HXChuShi::kCooking; }, 1));
    EXPECT_EQ(dishesOnMap(), 1);
    int frames = 0;
    // The cap of 1200 frames is 20 seconds, twice the slowest row, so a dish that never finishes
    // fails the test and does not hang it.
    while (chef->getStatus() == HXChuShi::kCooking && frames < 1200) {
        step(1);
        ++frames;
    }
    // Time is counted in whole frames and the start is noticed only between frames, so the result
    // may be off by up to a frame and a half.
    EXPECT_NEAR(frames / 60.0f, GetParam().seconds, 1.5f / 60);
    EXPECT_EQ(chef->getStatus(), HXChuShi::kReady);
    EXPECT_TRUE(chef->getCaiYao()->isCooked());
    EXPECT_TRUE(chef->needDeliver());
    // The restaurant's own search, which the waiters depend on, must find this chef too.
    EXPECT_EQ(scene->restaurant().getNeedDeliverChuShi(), chef);
}

INSTANTIATE_TEST_SUITE_P(Staff, ChefPace,
                         ::testing::Values(ChefCase{50, 7.5f}, ChefCase{100, 5.0f}, ChefCase{0, 10.0f}),
                         pel::test::PrintedName());

namespace {

// One arithmetic skill with the tick that completes the first bill. One tick takes the customer
// up, then the bill needs (100 - jisuan) / 10 ticks but at least one: 50 gives 1 + 5 = 6, and 100
// gives 1 + 1 = 2.
struct CashierCase {
    int jisuan;
    int settlingTick; // the cashier's tick on which the first queued customer pays
};

void PrintTo(const CashierCase& c, std::ostream* out) { *out << "jisuan " << c.jisuan; }

} // namespace

class CashierPace : public ActorsTest, public ::testing::WithParamInterface<CashierCase> {};

// Ticks the cashier by hand up to the one before payment, checks that nothing is paid yet, then
// makes the last tick and checks that exactly one customer was settled.
TEST_P(CashierPace, ArithmeticSetsTheTicksOfEachBill) {
    hire(eEmployeeType::ZhangGui, 50, GetParam().jisuan);
    open();
    auto* cashier = staff<HXZhangGui>(eEmployeeType::ZhangGui);
    ASSERT_TRUE(cashier->isVisible());
    // With the cashier's own timer stopped, the ticks made here are the only ones, so they can be
    // counted exactly.
    cashier->stopDriver();
    pel::Ptr<HXBaixing> first = seatedCustomer(), second = customer();
    cashier->callZhangGuiServe(first.get());
    cashier->callZhangGuiServe(second.get());
    EXPECT_EQ(cashier->getZhangGuiBusyLevel(), 2);
    // Stops one tick short of payment. For skill 50 that is five ticks, after which the cashier
    // must still be settling.
    for (int tick = 1; tick < GetParam().settlingTick; ++tick) cashier->tick();
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0);
    EXPECT_EQ(cashier->getStatus(), HXZhangGui::kSettling);
    EXPECT_EQ(cashier->getAct(), ePeopleAct::Cooking);
    cashier->tick();
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
    EXPECT_EQ(first->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(second->getStatus(), HXBaixing::kCreated); // first come, first served
    EXPECT_EQ(cashier->getStatus(), HXZhangGui::kFree);
    // The level counts everyone not yet settled, so it falls from 2 to 1 with the first payment.
    EXPECT_EQ(cashier->getZhangGuiBusyLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Staff, CashierPace,
                         ::testing::Values(CashierCase{50, 6}, CashierCase{100, 2}, CashierCase{30, 8},
                                           CashierCase{0, 11}),
                         pel::test::PrintedName());

// The expected tiles lie on both sides of x = 20, the outer pair first: two tiles left, two right,
// one left, one right. Changing the order in which places are handed out breaks this even if the
// set of tiles stays the same.
TEST_F(ActorsTest, HandymenStandAlternatelyBesideTheDoorAndBobTheirHeads) {
    for (int i = 0; i < 4; ++i) hire(eEmployeeType::ZaYi);
    open();
    const std::vector<pel::Vec2> expected{{18, 24}, {22, 24}, {19, 24}, {21, 24}}; // in roster order
    for (int i = 0; i < 4; ++i) {
        auto* handyman = staff<HXZaYi>(eEmployeeType::ZaYi, i);
        EXPECT_EQ(handyman->getTilePos(), expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(handyman->getDirection(), eDirection::DownLeft);
        // The head's bobbing is a running action, so a head without one would be standing still.
        EXPECT_TRUE(handyman->getHead()->getNumberOfRunningActions() > 0);
    }
    scene->restaurant().endDay();
    EXPECT_TRUE(scene->restaurant().getEmployees().empty());
}

// Works out the path from the stove to the door with the game's own finder and compares each
// waiter's tile with a point on it, so the test does not depend on the exact layout.
TEST_F(ActorsTest, WaitersLineTheWayFromTheStoveToTheDoorAndShareItWhenItIsShort) {
    const HXStaticItemVO* stoveRecord = gd->getChufangItems().front();
    const std::vector<pel::Vec2> path = HXWorldHost::get().trackFinder().find(
        static_cast<int>(stoveRecord->x), static_cast<int>(stoveRecord->y), 20, 24);
    ASSERT_GE(path.size(), 2u);
    // Two more waiters than points, so the list has to start the path again and two points are
    // shared.
    const std::size_t waiters = path.size() + 2;
    for (std::size_t i = 0; i < waiters; ++i) hire(eEmployeeType::XiaoEr);
    open();
    // The first placed takes the last point of the list, which has run through the path and on.
    for (std::size_t i = 0; i < waiters; ++i) {
        // With 5 points and 7 waiters, the list holds points 0 to 4, then 0 and 1. The first
        // waiter takes entry 6, which is point 1, the third takes point 4 and the last takes point
        // 0.
        const std::size_t point = (waiters - 1 - i) % path.size();
        EXPECT_EQ(staff<HXXiaoEr>(eEmployeeType::XiaoEr, static_cast<int>(i))->getTilePos(), path[point]) << i;
    }
    // The path begins on a tile next to the stove, not on the stove itself, so nobody is placed on
    // top of it.
    EXPECT_EQ(std::abs(path[0].x - stoveRecord->x) + std::abs(path[0].y - stoveRecord->y), 1.0f);
    // Each waiter placed uses up an entry, so none is left once all are standing.
    EXPECT_TRUE(scene->restaurant().readyPos().xiaoEr().empty());
}

TEST_F(ActorsTest, WithoutAStoveWaitersTakeTheFirstFreeFloorTilesRowByRowFromTheRight) {
    // Removing the piece hands its record over to the caller. Holding it here keeps the record
    // alive until the test ends.
    const std::unique_ptr<HXStaticItemVO> sold = gd->delStaticItem(gd->getChufangItems().front()->id);
    for (int i = 0; i < 3; ++i) hire(eEmployeeType::XiaoEr);
    open();
    // The back row of a level-1 floor is y = 16; a decoration stands at its right end (23, 16).
    const std::vector<pel::Vec2> expected{{20, 16}, {21, 16}, {22, 16}}; // in roster order
    // The places are listed from the right, 22, 21, 20, and taken from the end of the list, so the
    // first in the roster stands furthest left.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(staff<HXXiaoEr>(eEmployeeType::XiaoEr, i)->getTilePos(), expected[static_cast<std::size_t>(i)]) << i;
}

// One stove and two chefs: the first takes the stove and the second gets no place. Two orders are
// queued to show that the second chef does not help even while work is waiting.
TEST_F(ActorsTest, AChefWithoutAFreeStoveStaysHiddenAndNeverCooks) {
    hire(eEmployeeType::ChuShi);
    hire(eEmployeeType::ChuShi);
    open();
    auto *first = staff<HXChuShi>(eEmployeeType::ChuShi, 0), *second = staff<HXChuShi>(eEmployeeType::ChuShi, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(stove()->sitPeople(), first);
    EXPECT_EQ(first->getTilePos(), stove()->getPosInFrontOfMe(1));
    EXPECT_EQ(first->getDirection(), stove()->getInverseDirection());
    EXPECT_FALSE(second->isVisible());
    pel::Ptr<HXBaixing> a = seatedCustomer(500), b = seatedCustomer(500);
    playerOrders(a.get());
    playerOrders(b.get());
    // Longer than the ten seconds of the slowest cooking time, so the first dish is certainly
    // finished.
    run(12);
    EXPECT_EQ(second->getStatus(), HXChuShi::kFree);
    EXPECT_EQ(second->getCaiYao(), nullptr);
    EXPECT_EQ(first->getStatus(), HXChuShi::kReady); // the second order waits for the first chef
    // A chef holding a finished dish takes no new order, so the second one stays queued until the
    // first dish is delivered.
    EXPECT_EQ(HXWorldHost::get().cookQueue().size(), 1u);
}

TEST_F(ActorsTest, AChefWithoutTheIngredientDropsTheOrder) {
    hire(eEmployeeType::ChuShi);
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    playerOrders(c.get());
    // Read straight after ordering, before any frame runs, because the chef's next tick takes the
    // order out of the queue.
    const CaiYaoVO* dish = HXWorldHost::get().cookQueue().front()->getCaiYao();
    // One unit fewer than the dish uses, the largest stock that still has to be refused.
    gd->getShiCai(dish->shicai)->ownCount = dish->spend - 1;
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    run(1);
    EXPECT_EQ(chef->getStatus(), HXChuShi::kFree);
    EXPECT_TRUE(HXWorldHost::get().cookQueue().empty());
    EXPECT_EQ(dishesOnMap(), 0);
    EXPECT_EQ(emojiOn(chef).back(), "eNoShiCai");
    EXPECT_EQ(count(notify::N_ALERT_LABEL), 1);
}

// Sets up both jobs at once, a finished dish and a customer waiting to order, then gives the
// waiter a single tick to show which one is chosen.
TEST_F(ActorsTest, AFreeWaiterCarriesAReadyDishBeforeTakingAnOrder) {
    hire(eEmployeeType::XiaoEr);
    hire(eEmployeeType::ChuShi);
    open();
    auto* waiter = staff<HXXiaoEr>(eEmployeeType::XiaoEr);
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    // Stopped before either job appears. Otherwise the waiter would take the first order or
    // collect the dish before the test could look.
    waiter->stopDriver();
    pel::Ptr<HXBaixing> eating = seatedCustomer(500);
    playerOrders(eating.get());
    pel::Ptr<HXBaixing> ordering = seatedCustomer(500);
    ASSERT_TRUE(runUntil([&] { return chef->needDeliver(); }, 10));
    ASSERT_TRUE(ordering->isClientAndWaitOrder());
    waiter->tick();
    EXPECT_EQ(waiter->getStatus(), HXXiaoEr::kToCollect);
    EXPECT_TRUE(chef->isClaimed());
    // Claiming the chef also ends `needDeliver()`, so another waiter looking for work would not
    // come for the same dish.
    EXPECT_FALSE(chef->needDeliver());
    EXPECT_FALSE(ordering->isClaimed());
}

// Follows one customer from creation until it is gone, noting each change of status. The list must
// hold all twelve in order, so a skipped or repeated state fails as well.
TEST_F(ActorsTest, AVisitWithFullStaffRunsThroughEveryState) {
    hireFullStaff();
    open();
    const int cash = gd->getCash();
    pel::Ptr<HXBaixing> c = customer(500);
    pel::Weak<HXBaixing> visit = c;
    std::vector<int> states{c->getStatus()};
    int payment = 0;
    // From here only the game keeps the customer alive, so the weak reference expires when the
    // customer really leaves the map.
    c.reset();
    for (int frame = 0; frame < 120 * 60 && !visit.expired(); ++frame) {
        // The status is looked at once a frame. The locked pointer is released before the next
        // step, so it does not delay the customer's removal.
        if (pel::Ptr<HXBaixing> seen = visit.lock(); seen && seen->getStatus() != states.back()) {
            states.push_back(seen->getStatus());
            // Read again at each change because the customer can't be asked once it is gone. The
            // last value read is the one compared with the cash and the day's takings.
            payment = seen->getPayment();
        }
        step(1);
    }
    EXPECT_TRUE(visit.expired()) << "still on the map";
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(count(notify::N_BAIXING_ENTER), 1);
    EXPECT_EQ(count(notify::N_XIAOER_DELIVERED), 1);
    ASSERT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
    EXPECT_EQ(gd->getCash(), cash + payment);
    EXPECT_EQ(gd->getStatsToday()->shouru, payment);
    EXPECT_EQ(dishesOnMap(), 0);
    EXPECT_EQ(staff<HXXiaoEr>(eEmployeeType::XiaoEr)->getStatus(), HXXiaoEr::kFree);
    EXPECT_EQ(staff<HXChuShi>(eEmployeeType::ChuShi)->getStatus(), HXChuShi::kFree);
    EXPECT_EQ(staff<HXZhangGui>(eEmployeeType::ZhangGui)->getZhangGuiBusyLevel(), 0);
}

// The player starts the dish by clicking the stove, and a chef is then hired while it is still
// cooking. The dish must pass from the stove to the chef as the same object, already cooked.
TEST_F(ActorsTest, AChefJoiningMidDayFinishesThePlayersHalfCookedDishAndWaitsForAWaiter) {
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    playerOrders(c.get());
    scene->restaurant().onClick({stove()->getHitArea().midX(), stove()->getHitArea().midY()});
    ASSERT_NE(stove()->getCaiYao(), nullptr);
    HXCaiYao* dish = stove()->getCaiYao();
    run(3);
    EXPECT_FALSE(dish->isCooked());
    auto* chef = dynamic_cast<HXChuShi*>(hireNow(eEmployeeType::ChuShi));
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ(chef->getStatus(), HXChuShi::kReady);
    EXPECT_EQ(chef->getCaiYao(), dish);
    EXPECT_TRUE(dish->isCooked());
    // The stove must let go of both the dish and the order, or the dish would have two holders.
    EXPECT_EQ(stove()->getCaiYao(), nullptr);
    EXPECT_EQ(stove()->getPlayerCookItem(), nullptr);
    run(6); // the player's cooking timer was cancelled with the takeover
    EXPECT_EQ(chef->getStatus(), HXChuShi::kReady);
    scene->restaurant().playerDeliverStart(chef);
    EXPECT_TRUE(runUntil([&] { return c->getStatus() == HXBaixing::kEating; }, 3));
    EXPECT_EQ(chef->getStatus(), HXChuShi::kFree);
}

// Starts one dish before turbo and one after it, to show that the cooking time is fixed when a
// dish is started.
TEST_F(ActorsTest, TurboShortensOnlyTheDishesStartedAfterIt) {
    hire(eEmployeeType::ChuShi);
    open();
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    pel::Ptr<HXBaixing> a = seatedCustomer(500), b = seatedCustomer(500);
    playerOrders(a.get());
    playerOrders(b.get());
    ASSERT_TRUE(runUntil([&] { return chef->getStatus() == HXChuShi::kCooking; }, 1));
    scene->restaurant().setTurboMode(true);
    // At 6.5 s the first dish is still cooking and it is ready within another 1.1 s, which matches
    // the normal 7.5 s. A fifth of that, 1.5 s, would have finished long before.
    run(6.5f);
    EXPECT_EQ(chef->getStatus(), HXChuShi::kCooking);
    ASSERT_TRUE(runUntil([&] { return chef->getStatus() == HXChuShi::kReady; }, 1.1f));
    // Delivering the first dish frees the chef for the second order, which is the one started in
    // turbo.
    scene->restaurant().playerDeliverStart(chef);
    ASSERT_TRUE(runUntil([&] { return chef->getStatus() == HXChuShi::kCooking; }, 0.6f));
    // A fifth of 7.5 s is 1.5 s, with two frames allowed for noticing the start and the end.
    EXPECT_TRUE(runUntil([&] { return chef->getStatus() == HXChuShi::kReady; }, 1.5f + 2.0f / 60));
}

// With nobody at the counter, two customers line up for the player to settle. A cashier hired then
// must take both over and keep their order of arrival.
TEST_F(ActorsTest, ACashierTakingOverTheCounterSettlesItsQueueInTheOrderItCame) {
    open();
    pel::Ptr<HXBaixing> early = seatedCustomer(500), late = seatedCustomer(500);
    // The later one in the customer list is served first and reaches the counter first.
    for (HXBaixing* c : {late.get(), early.get()}) {
        playerOrders(c);
        // Serving `late` two seconds ahead makes the order of arrival the reverse of the customer
        // list, so a cashier who went by the list would be caught.
        c->shangcai(50, 0);
        run(2);
    }
    ASSERT_TRUE(runUntil([&] { return early->isClientAndCheckout() && late->isClientAndCheckout(); }, 30));
    EXPECT_TRUE(counter()->hasClientForPlayerToJieZhang());
    auto* cashier = dynamic_cast<HXZhangGui*>(hireNow(eEmployeeType::ZhangGui));
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(counter()->sitPeople(), cashier);
    EXPECT_EQ(cashier->getZhangGuiBusyLevel(), 2);
    // Once the cashier has the queue the player has nobody left to settle, so a bill can't be
    // taken from both sides.
    EXPECT_FALSE(counter()->hasClientForPlayerToJieZhang());
    ASSERT_TRUE(runUntil([&] { return late->getStatus() == HXBaixing::kLeaving; }, 5));
    EXPECT_EQ(early->getStatus(), HXBaixing::kPaying);
    EXPECT_TRUE(runUntil([&] { return early->getStatus() == HXBaixing::kLeaving; }, 5));
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 2);
}

namespace {

// The same six ticks in both rows, at 0.1 s or 0.5 s each. A cashier at work when turbo starts is
// quickened, while one hired during turbo keeps the normal timer.
struct TurboCase {
    bool hiredAfterTurbo;
    float secondsToSettle; // six ticks of the cashier's timer
};

void PrintTo(const TurboCase& c, std::ostream* out) { *out << (c.hiredAfterTurbo ? "hired after turbo" : "at work before turbo"); }

} // namespace

class StaffInTurbo : public ActorsTest, public ::testing::WithParamInterface<TurboCase> {};

// The rows differ only in whether the cashier is hired before or after turbo is switched on. The
// time is then measured from the call to the payment.
TEST_P(StaffInTurbo, OnlySwitchingTurboOnQuickensTheTimerOfStaffAlreadyAtWork) {
    open();
    if (!GetParam().hiredAfterTurbo) hireNow(eEmployeeType::ZhangGui);
    scene->restaurant().setTurboMode(true);
    if (GetParam().hiredAfterTurbo) hireNow(eEmployeeType::ZhangGui);
    auto* cashier = staff<HXZhangGui>(eEmployeeType::ZhangGui);
    pel::Ptr<HXBaixing> c = customer();
    cashier->callZhangGuiServe(c.get());
    int frames = 0;
    for (; count(notify::N_BAIXING_JIEZHANG) == 0 && frames < 600; ++frames) step(1);
    // The timer may be partway through an interval when the customer is handed over, so the first
    // tick can come up to half a second early. The upper limit leaves three frames.
    EXPECT_GT(frames / 60.0f, GetParam().secondsToSettle - 0.5f);
    EXPECT_LE(frames / 60.0f, GetParam().secondsToSettle + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Staff, StaffInTurbo, ::testing::Values(TurboCase{false, 0.6f}, TurboCase{true, 3.0f}),
                         pel::test::PrintedName());
