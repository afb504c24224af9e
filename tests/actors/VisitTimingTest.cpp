// How long each step of a visit takes, on the waiter's and the customer's own half-second ticks: a
// waiter of agility 50 takes an order in two ticks and serves in two, a meal lasts sixteen, and
// patience keeps draining on the walk to pay.

#include "ActorsFixture.h"

#include <map>

namespace {

constexpr int kFramesPerTick = 30; // 0.5 s at 1/60 s

// The frames spent in one state: from the first frame it was seen to the first it was left.
struct Stay {
    int from = -1, to = -1;
    int frames() const { return to - from; }
};

TEST_F(ActorsTest, AVisitTakesItsTicksAndPatienceDrainsOnTheWayToPay) {
    hireFullStaff(); // the waiter's agility is 50: (100 - 50) / 20 = 2 ticks to order and to serve
    open();
    pel::Ptr<HXBaixing> c = customer(500);
    HXXiaoEr* waiter = staff<HXXiaoEr>(eEmployeeType::XiaoEr);
    ASSERT_NE(waiter, nullptr);
    std::map<int, Stay> customerStays, waiterStays;
    int customerState = c->getStatus(), waiterState = waiter->getStatus();
    float patienceLeavingTable = -1, patienceAtCashier = -1;
    for (int frame = 0; frame < 120 * 60 && c->getStatus() != HXBaixing::kLeaving; ++frame) {
        step(1);
        if (c->getStatus() != customerState) {
            customerStays[customerState].to = frame;
            customerState = c->getStatus();
            customerStays[customerState].from = frame;
            if (customerState == HXBaixing::kToPay) patienceLeavingTable = c->getNaixinPercent();
            if (customerState == HXBaixing::kPaying) patienceAtCashier = c->getNaixinPercent();
        }
        if (waiter->getStatus() != waiterState) {
            waiterStays[waiterState].to = frame;
            waiterState = waiter->getStatus();
            waiterStays[waiterState].from = frame;
        }
    }
    ASSERT_EQ(c->getStatus(), HXBaixing::kLeaving) << "the visit did not end";

    // Begun when the waiter arrives, between two of its ticks; done on the second tick after. Its
    // ticks fall where it set off to take the order (it chooses its work on a tick).
    const int aTick = waiterStays[HXXiaoEr::kToOrder].from;
    ASSERT_GE(aTick, 0);
    const auto ticksIn = [aTick](const Stay& stay) {
        return static_cast<int>(std::lround(static_cast<double>(stay.to - aTick) / kFramesPerTick)) -
               (stay.from - aTick) / kFramesPerTick;
    };
    for (int state : {HXXiaoEr::kOrdering, HXXiaoEr::kServing}) {
        SCOPED_TRACE(testing::Message() << "waiter state " << state);
        ASSERT_GE(waiterStays[state].from, 0);
        EXPECT_EQ(ticksIn(waiterStays[state]), 2);
    }
    // The meal begins and ends on the customer's ticks.
    EXPECT_NEAR(customerStays[HXBaixing::kEating].frames(), HXBaixing::kEatingTicks * kFramesPerTick, 1);
    // The walk to pay takes ticks, and each costs patience.
    ASSERT_GT(customerStays[HXBaixing::kToPay].frames(), kFramesPerTick);
    EXPECT_LT(patienceAtCashier, patienceLeavingTable);
}

} // namespace
