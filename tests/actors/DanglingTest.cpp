// Nothing dangles: a customer who walks off while its order is queued, cooked, carried or thrown, a
// cashier whose customer has gone, and a day that ends in the middle of meals all end cleanly —
// the dish leaves the map, the staff are free again and nobody pays for what was not served.

#include "ActorsFixture.h"

#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"

namespace {

// One row per stage: who is on staff, a `reached` step that plays the game up to that stage, and
// the two outcomes that differ from row to row. What the test body checks beyond those two flags
// holds for all the rows, so a new stage needs only a new row.
struct LeaveCase {
    const char* stage;
    bool waiter;
    bool chefFromTheStart; // else the chef is hired on the spot once the customer has left
    // Brings the visit to the stage at which the customer runs out of patience.
    std::function<bool(ActorsTest&)> reached;
    bool waiterGivesUp; // the waiter carried the dish for nobody
    bool alert;         // the player is told the customer has gone
};

// gtest prints parameters through this overload. Without it a failing row would show as raw bytes,
// since the struct holds a `std::function`.
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.stage; }

// Gives up after 30 seconds and returns false, which the caller's `ASSERT_TRUE` reports with the
// stage name. The waiter is used unchecked, so only rows with `waiter` set may call this.
bool runUntilWaiterIn(ActorsTest& game, int status) {
    HXXiaoEr* waiter = game.staff<HXXiaoEr>(eEmployeeType::XiaoEr);
    return game.runUntil([&] { return waiter->getStatus() == status; }, 30);
}

// Takes a predicate instead of a status because one row waits for `needDeliver()`. Like its waiter
// counterpart it needs the employee to exist already, so its rows set `chefFromTheStart`.
bool runUntilChef(ActorsTest& game, const std::function<bool(HXChuShi*)>& done) {
    HXChuShi* chef = game.staff<HXChuShi>(eEmployeeType::ChuShi);
    return game.runUntil([&] { return done(chef); }, 30);
}

// The first row has nothing to run, because the test body has already placed the order as the
// player. Where a waiter has yet to take the order, no dish is made and both outcome flags are
// false. From the stove onwards the dish exists, so a waiter ends up carrying it for nobody, or
// the player's throw finds nobody and raises the alert.
const LeaveCase kStages[] = {
    {"order queued", false, false, [](ActorsTest&) { return true; }, false, false},
    {"waiter going to take the order", true, true,
     [](ActorsTest& game) { return runUntilWaiterIn(game, HXXiaoEr::kToOrder); }, false, false},
    {"dish on the stove", true, true,
     [](ActorsTest& game) {
         return runUntilChef(game, [](HXChuShi* chef) { return chef->getStatus() == HXChuShi::kCooking; });
     },
     true, false},
    {"waiter collecting the dish", true, true,
     [](ActorsTest& game) { return runUntilWaiterIn(game, HXXiaoEr::kCollecting); }, true, false},
    {"dish carried", true, true, [](ActorsTest& game) { return runUntilWaiterIn(game, HXXiaoEr::kCarrying); },
     true, false},
    {"dish thrown by the player", false, true,
     [](ActorsTest& game) {
         // Leaves early on a timeout, so that the throw below is not started with a chef who has
         // no dish ready.
         if (!runUntilChef(game, [](HXChuShi* chef) { return chef->needDeliver(); })) return false;
         game.scene->restaurant().playerDeliverStart(game.staff<HXChuShi>(eEmployeeType::ChuShi));
         // Half a second puts the customer's departure in the middle of the throw, not before it
         // or after the landing.
         game.run(0.5f);
         return true;
     },
     false, true},
};

} // namespace

// Each stage twice: the customer still walking off the map, and already gone from it.
class CustomerLeaves : public ActorsTest, public ::testing::WithParamInterface<std::tuple<LeaveCase, bool>> {};

// Builds the stage, takes the customer away, then lets the game run on and checks that the staff
// and the map have settled. The waiter's message and the player's alert are compared with the
// row's flags, so an unexpected message fails just as a missing one does.
TEST_P(CustomerLeaves, TheDishLeavesTheMapAndTheStaffAreFreeAgain) {
    const auto& [k, gone] = GetParam();
    if (k.waiter) hire(eEmployeeType::XiaoEr);
    if (k.chefFromTheStart) hire(eEmployeeType::ChuShi);
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    // Without a waiter nobody else would take the order, so the player does. With one, the order
    // is left to the waiter's own rounds.
    if (!k.waiter) playerOrders(c.get());
    ASSERT_TRUE(k.reached(*this)) << k.stage;
    runOutOfPatience(c.get());
    if (gone) goneForGood(c);
    // Hired only now, so the chef's first order is one whose customer has already left. It also
    // means a chef exists in each row for the checks below.
    if (!k.chefFromTheStart) hireNow(eEmployeeType::ChuShi);

    run(20);
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    auto* waiter = staff<HXXiaoEr>(eEmployeeType::XiaoEr);
    EXPECT_EQ(dishesOnMap(), 0) << k.stage;
    EXPECT_TRUE(HXWorldHost::get().cookQueue().empty());
    EXPECT_EQ(chef->getStatus(), HXChuShi::kFree);
    EXPECT_FALSE(chef->isClaimed());
    // Null in the rows without a waiter.
    if (waiter) {
        EXPECT_EQ(waiter->getStatus(), HXXiaoEr::kFree);
        EXPECT_EQ(waiter->getCaiYao(), nullptr);
    }
    EXPECT_EQ(heardText(notify::N_RT_OUT, "发现顾客已不辞而别"), k.waiterGivesUp) << k.stage;
    if (k.waiterGivesUp) {
        EXPECT_EQ(emojiOn(waiter).back(), "eXD");
    }
    EXPECT_EQ(heardText(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("顾客已不辞而别")), k.alert) << k.stage;
    // Exactly one, also when the customer has been removed from the map: leaving it must not count
    // as a second runaway.
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 1);
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0);
    EXPECT_EQ(count(notify::N_XIAOER_DELIVERED), 0);
}

INSTANTIATE_TEST_SUITE_P(Dangling, CustomerLeaves, ::testing::Combine(::testing::ValuesIn(kStages), ::testing::Bool()),
                         [](const auto& row) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // hence the replaced spaces. "dish carried" with true becomes
                             // "dish_carried_then_gone". Six stages times two give twelve tests.
                             std::string name = std::get<0>(row.param).stage;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name + (std::get<1>(row.param) ? "_then_gone" : "_walking_off");
                         });

TEST_F(ActorsTest, ACashierWhoseQueuedCustomerHasGoneServesTheNext) {
    // An arithmetic skill of 100 makes a bill take two ticks, the shortest in the pace table, so
    // the short limits below are enough.
    hire(eEmployeeType::ZhangGui, 50, 100);
    open();
    auto* cashier = staff<HXZhangGui>(eEmployeeType::ZhangGui);
    pel::Ptr<HXBaixing> gone = customer(), staying = customer();
    cashier->callZhangGuiServe(gone.get());
    cashier->callZhangGuiServe(staying.get());
    // The one at the head of the queue goes before the cashier has ticked, so the cashier has to
    // pass over it to reach the next.
    goneForGood(gone);
    ASSERT_TRUE(runUntil([&] { return count(notify::N_BAIXING_JIEZHANG) == 1; }, 2));
    EXPECT_EQ(staying->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(cashier->getZhangGuiBusyLevel(), 0);

    // And the one being settled walks off before the bill is done.
    pel::Ptr<HXBaixing> leavingMidBill = customer();
    cashier->callZhangGuiServe(leavingMidBill.get());
    ASSERT_TRUE(runUntil([&] { return cashier->getStatus() == HXZhangGui::kSettling; }, 1));
    goneForGood(leavingMidBill);
    run(2);
    EXPECT_EQ(cashier->getStatus(), HXZhangGui::kFree);
    // Still the one payment from before: the bill in progress was dropped, not completed.
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
}

TEST_F(ActorsTest, ACustomerWhoseCashierLeftOnTheWayWalksOffUnpaid) {
    hire(eEmployeeType::ZhangGui);
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    playerOrders(c.get());
    // Serves the customer directly, so the test needs neither chef nor waiter.
    c->shangcai(50, 0);
    ASSERT_TRUE(runUntil([&] { return c->getStatus() == HXBaixing::kToPay; }, 15));
    // Posting the event takes the cashier off the floor while the customer is still on the way to
    // pay.
    pel::Director::get().events().post(notify::N_GAMEDATA_EMPLOYEE_DELETED, gd->getEmployees().front()->id);
    step(1);
    EXPECT_TRUE(scene->restaurant().getEmployees().empty());
    ASSERT_TRUE(runUntil([&] { return c->getStatus() == HXBaixing::kLeaving; }, 10));
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0);
    EXPECT_TRUE(heardText(notify::N_ALERT_LABEL, c->getPeopleName()));
}

TEST_F(ActorsTest, TheDayEndingMidMealLetsTheServedPayAndClearsTheMap) {
    hireFullStaff();
    open();
    // Arrivals two seconds apart spread the customers over different stages of their visits.
    for (int i = 0; i < 6; ++i) {
        customer(500);
        run(2);
    }
    // Counts the customers whose status lies between the two bounds, both included, so it relies
    // on statuses being numbered in visit order.
    auto inStates = [&](int from, int to) {
        int n = 0;
        for (const auto& c : scene->restaurant().getBaixings()) n += c->getStatus() >= from && c->getStatus() <= to;
        return n;
    };
    ASSERT_TRUE(runUntil([&] { return inStates(HXBaixing::kServed, HXBaixing::kPaying) >= 2 && inStates(5, 7) >= 1; }, 60));
    // Both counts are taken before the day ends, because ending it empties the customer list and
    // adds payments.
    const int served = inStates(HXBaixing::kServed, HXBaixing::kPaying);
    const int paidBefore = count(notify::N_BAIXING_JIEZHANG);
    // Weak references, since strong ones would themselves keep the people alive and the expiry
    // check below could not succeed.
    std::vector<pel::Weak<HXPeople>> everyone;
    for (const auto& c : scene->restaurant().getBaixings()) everyone.push_back(c);
    for (const auto& [id, e] : scene->restaurant().getEmployees()) everyone.push_back(e);

    scene->restaurant().endDay();
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), paidBefore + served);
    EXPECT_TRUE(scene->restaurant().getBaixings().empty());
    EXPECT_TRUE(scene->restaurant().getEmployees().empty());
    EXPECT_EQ(dishesOnMap(), 0);
    EXPECT_TRUE(HXWorldHost::get().cookQueue().empty());
    for (const auto& [id, piece] : scene->restaurant().getStaticItems()) EXPECT_FALSE(piece->isLocked()) << id;
    run(5); // through the day change: nothing of the day is left to act
    for (const auto& gone : everyone) EXPECT_TRUE(gone.expired());
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), paidBefore + served);
}

TEST_F(ActorsTest, TheDayEndingWhileADishFliesLeavesNothingBehind) {
    hire(eEmployeeType::ChuShi);
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(500);
    playerOrders(c.get());
    auto* chef = staff<HXChuShi>(eEmployeeType::ChuShi);
    ASSERT_TRUE(runUntil([&] { return chef->needDeliver(); }, 10));
    scene->restaurant().playerDeliverStart(chef);
    run(0.5f);
    // Gives up the test's own hold, so that the customer's lifetime depends on the restaurant
    // alone when the day ends.
    c.reset();
    scene->restaurant().endDay();
    run(5);
    EXPECT_EQ(dishesOnMap(), 0);
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0); // it was still waiting for its dish
    EXPECT_FALSE(heardText(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("顾客已不辞而别")));
}
