// A customer's visit: waiting at the door, patience and satisfaction while it waits, the skill of the
// service stretching its patience, and what its satisfaction at payment does to popularity.

#include "ActorsFixture.h"

#include "support/PrintedName.h"
#include "model/HXRestaurant.h"

namespace {

struct DrainCase {
    int naixin;
    // Pairs of tick and expected satisfaction, in ascending tick order and below `naixin`: the
    // test walks them with one cursor, so a pair out of order would never be reached.
    std::vector<std::pair<int, int>> satisfactionAfterTick; // checkpoints before it runs away
};

void PrintTo(const DrainCase& c, std::ostream* out) { *out << "naixin " << c.naixin; }

} // namespace

// WithParamInterface only adds GetParam(); the fixture already derives from ::testing::Test, and
// TestWithParam would bring in a second copy of that base.
class PatienceDrain : public ActorsTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(PatienceDrain, SatisfactionFallsInStepsAndTheCustomerRunsAwayAtItsPatience) {
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(GetParam().naixin);
    // Fetched while the customer still sits, because getSeat() is null once it has run away and
    // the chair's lock is checked after that.
    HXStaticItem* seat = c->getSeat();
    ASSERT_NE(seat, nullptr);
    c->stopDriver(); // ticked by hand from here
    std::size_t checkpoint = 0;
    const auto& checkpoints = GetParam().satisfactionAfterTick;
    // Stops one tick short of the patience, so the tick after the loop is the one that drives the
    // customer away. With a patience of 1 the body is skipped and the very first tick does it.
    for (int tick = 1; tick < GetParam().naixin; ++tick) {
        c->clientTick();
        if (checkpoint < checkpoints.size() && checkpoints[checkpoint].first == tick) {
            EXPECT_EQ(c->getManYiDu(), checkpoints[checkpoint++].second) << "tick " << tick;
        }
        ASSERT_EQ(c->getStatus(), HXBaixing::kWaitOrder) << "ran away early, at tick " << tick;
    }
    // Catches a checkpoint that the loop passed over without comparing.
    EXPECT_EQ(checkpoint, checkpoints.size());
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 0);

    c->clientTick();
    EXPECT_EQ(c->getManYiDu(), 0);
    EXPECT_EQ(c->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 1);
    EXPECT_FALSE(seat->isLocked()); // the chair is free for the next customer
    EXPECT_EQ(c->getSeat(), nullptr);
    EXPECT_EQ(emojiOn(c.get()).back(), "eAngry");
    EXPECT_TRUE(heardText(notify::N_RT_OUT, "气跑了"));
}

// The values follow 5 - floor(5 * ticks / naixin). With 25, tick 4 gives 5 - floor(0.8) = 5 and
// tick 5 gives 4; with 7, ticks 3 and 4 both give 3, since 15 / 7 and 20 / 7 both round down to 2.
INSTANTIATE_TEST_SUITE_P(Customer, PatienceDrain,
                         ::testing::Values(DrainCase{25, {{4, 5}, {5, 4}, {10, 3}, {15, 2}, {20, 1}, {24, 1}}},
                                           DrainCase{7, {{1, 5}, {2, 4}, {3, 3}, {4, 3}, {5, 2}, {6, 1}}},
                                           DrainCase{1, {}}),
                         pel::test::PrintedName());

TEST_F(ActorsTest, ThePlayersOrderLateInTheWaitDoublesThePatienceAndRaisesSatisfaction) {
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer();
    c->stopDriver();
    // Twenty ticks of the starting patience of 25 leave 5 - floor(5 * 20 / 25) = 1, still short of
    // running away.
    for (int tick = 0; tick < 20; ++tick) c->clientTick();
    EXPECT_EQ(c->getManYiDu(), 1);
    playerOrders(c.get());
    EXPECT_EQ(c->getNaixin(), 50);
    EXPECT_EQ(c->getStatus(), HXBaixing::kOrdered);
    // This tick moves the customer from ordered to waiting for its dish and also counts as waiting
    // time, the 21st tick against the new patience of 50.
    c->clientTick();
    EXPECT_EQ(c->getStatus(), HXBaixing::kWaitFood);
    EXPECT_EQ(c->getManYiDu(), 3); // 5 - floor(5 * 21 / 50)
    EXPECT_EQ(emojiOn(c.get()).front(), "eHungry");
    EXPECT_EQ(emojiOn(c.get())[1], "eHappy1"); // the player counts as skill 70
}

namespace {

struct SkillCase {
    int skill;
    int naixin;
    int afterOrdering;
    int afterServing;
    const char* emoji;
};

void PrintTo(const SkillCase& c, std::ostream* out) { *out << "skill " << c.skill << ", naixin " << c.naixin; }

} // namespace

class ServiceSkill : public ActorsTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(ServiceSkill, OrderingAndServingStretchThePatienceButNeverBelowOne) {
    open();
    const SkillCase& k = GetParam();
    // Two customers, because ordering and serving each change the patience; on a single one the
    // second change would build on the first.
    pel::Ptr<HXBaixing> ordering = customer(k.naixin), serving = customer(k.naixin);
    ASSERT_NE(ordering->ordering(k.skill), nullptr);
    serving->shangcai(k.skill, 3);
    EXPECT_EQ(ordering->getNaixin(), k.afterOrdering);
    EXPECT_EQ(serving->getNaixin(), k.afterServing);
    EXPECT_EQ(serving->getStatus(), HXBaixing::kServed);
    EXPECT_EQ(emojiOn(ordering.get()).back(), k.emoji);
    EXPECT_EQ(emojiOn(serving.get()).back(), k.emoji);
}

// The rows fit a factor of 1 + (skill - 50) / 20 for ordering and 1 + 0.06 * (skill - 50) for
// serving. Skill 90 turns 25 into 25 * 3 = 75 and 25 * 3.4 = 85; skill 30 gives 0 and -5, both
// held at 1.
INSTANTIATE_TEST_SUITE_P(Customer, ServiceSkill,
                         ::testing::Values(SkillCase{50, 25, 25, 25, "eHappy1"}, SkillCase{90, 25, 75, 85, "eHappy3"},
                                           SkillCase{75, 20, 45, 50, "eHappy2"}, SkillCase{60, 50, 75, 80, "eHappy1"},
                                           SkillCase{30, 25, 1, 1, "eHappy1"}, SkillCase{10, 25, 1, 1, "eHappy1"}),
                         pel::test::PrintedName());

namespace {

struct DoorCase {
    int handymen;
    int ticks;
    bool entered;
};

void PrintTo(const DoorCase& c, std::ostream* out) { *out << "handymen " << c.handymen; }

} // namespace

class DoorWait : public ActorsTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorWait, OnlyAHandymanLetsWaitingCustomersInByThemselves) {
    // Hired before open(), since hire() adds staff for the next opening.
    for (int i = 0; i < GetParam().handymen; ++i) hire(eEmployeeType::ZaYi);
    open();
    for (int visit = 0; visit < 4; ++visit) { // the door wait is drawn anew for every customer
        pel::Ptr<HXBaixing> c = customer();
        ASSERT_TRUE(runUntil([&] { return c->isClientAndWillEnter(); }, 20));
        c->stopDriver();
        // No frames are stepped between these ticks, so the change of status comes from the
        // customer's own clientTick().
        for (int tick = 0; tick < GetParam().ticks; ++tick) c->clientTick();
        EXPECT_EQ(c->getStatus(), GetParam().entered ? HXBaixing::kToSeat : HXBaixing::kAtDoor) << "visit " << visit;
    }
    EXPECT_EQ(count(notify::N_BAIXING_ENTER), GetParam().entered ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Customer, DoorWait,
                         ::testing::Values(DoorCase{0, 40, false}, DoorCase{1, 2, true}),
                         pel::test::PrintedName());

TEST_F(ActorsTest, ACustomerFindingNoFreeChairLeavesUncounted) {
    open();
    // Occupies every chair without a real customer, so the search for a seat comes up empty.
    for (const auto& [id, piece] : scene->restaurant().getStaticItems())
        if (piece->getType() == eStaticItemType::Seat) piece->hereICome(nullptr);
    pel::Ptr<HXBaixing> c = customer();
    ASSERT_TRUE(runUntil([&] { return c->isClientAndWillEnter(); }, 20));
    c->cStatusGoEnter();
    EXPECT_EQ(c->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(emojiOn(c.get()).back(), "eNoSeat");
    EXPECT_EQ(count(notify::N_BAIXING_ENTER), 0);
    c.reset();
    EXPECT_TRUE(runUntil([&] { return scene->restaurant().getBaixings().empty(); }, 30)) << "never reached the street end";
}

namespace {

struct PaymentCase {
    int ticksWaited;     // in its seat before the dish came
    int naixinAtPayment;
    bool turbo;
    int satisfaction;
    const char* renqiEvent; // nullptr: popularity untouched
};

void PrintTo(const PaymentCase& c, std::ostream* out) {
    *out << "waited " << c.ticksWaited << ", naixin " << c.naixinAtPayment << (c.turbo ? ", turbo" : "");
}

} // namespace

class Payment : public ActorsTest, public ::testing::WithParamInterface<PaymentCase> {};

// Ordering and serving at skill 50 leave the patience as it was, so the wait and `naixinAtPayment`
// alone set the satisfaction.
TEST_P(Payment, SatisfactionAtPaymentDecidesPopularity) {
    const PaymentCase& k = GetParam();
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer();
    c->stopDriver();
    for (int tick = 0; tick < k.ticksWaited; ++tick) c->clientTick();
    ASSERT_NE(c->ordering(50), nullptr);
    c->shangcai(50, 100); // served, and a long while before it starts eating
    c->setNaixin(k.naixinAtPayment);
    // Satisfaction is recomputed on a tick, so the new patience needs one more, which also counts
    // as waiting: 10 ticks waited become 11, and 5 - floor(55 / 25) = 3.
    c->clientTick();
    ASSERT_EQ(c->getStatus(), HXBaixing::kServed);
    ASSERT_EQ(c->getManYiDu(), k.satisfaction);
    gd->setTurbo(k.turbo);
    const int cash = gd->getCash();

    c->endDay(); // served customers pay when the day ends
    EXPECT_EQ(c->getStatus(), HXBaixing::kLeaving);
    ASSERT_EQ(count(notify::N_BAIXING_JIEZHANG), 1);
    EXPECT_EQ(gd->getCash(), cash + c->getPayment());
    EXPECT_GT(c->getPayment(), 0);
    // Checks all three events, so a wrong one fails as well as a missing one. The null test comes
    // first because a std::string must not be compared with a null pointer.
    for (const char* event : {notify::N_BAIXING_DROP_RENQI, notify::N_BAIXING_ADD_RENQI, notify::N_BAIXING_MINUS_RENQI})
        EXPECT_EQ(count(event), k.renqiEvent && std::string(event) == k.renqiEvent ? 1 : 0) << event;
    c->endDay();
    c->jiezhangFinish(false);
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 1) << "a bill is settled once";
}

// Full satisfaction sends the drop event, or the add event under turbo; exactly 0 sends the minus
// event, while 3 and -1 send none. The waits stay below 25, where an unserved customer would run
// away.
INSTANTIATE_TEST_SUITE_P(Customer, Payment,
                         ::testing::Values(PaymentCase{0, 25, false, 5, notify::N_BAIXING_DROP_RENQI},
                                           PaymentCase{0, 25, true, 5, notify::N_BAIXING_ADD_RENQI},
                                           PaymentCase{10, 25, false, 3, nullptr},
                                           PaymentCase{20, 20, false, 0, notify::N_BAIXING_MINUS_RENQI},
                                           PaymentCase{24, 20, false, -1, nullptr}),
                         pel::test::PrintedName());

TEST_F(ActorsTest, TheGuidedCustomerNeverRunsAwayAndNeverMovesPopularity) {
    open();
    pel::Ptr<HXBaixing> c = seatedCustomer(5);
    // Set before any tick, as a patience of 5 would otherwise end the visit on the fifth.
    c->setGuided(true);
    c->stopDriver();
    for (int tick = 0; tick < 10; ++tick) c->clientTick();
    // Waiting past the patience takes the value below zero: 5 - floor(5 * 10 / 5) = -5.
    EXPECT_EQ(c->getManYiDu(), -5);
    EXPECT_EQ(c->getStatus(), HXBaixing::kWaitOrder);
    EXPECT_EQ(count(notify::N_BAIXING_RUNAWAY), 0);
    c->shangcai(HXBaixing::kPlayerSkill, 0);
    // Replaces the patience that serving has just stretched, so the 11th tick gives 5 - floor(55 /
    // 10) = 0, the value that costs an ordinary customer's payment popularity.
    c->setNaixin(10);
    c->clientTick(); // exactly 0 now
    c->endDay();
    EXPECT_EQ(count(notify::N_BAIXING_MINUS_RENQI), 0);
    // The day's end has raised the guided customer's satisfaction from 0 to 4.
    EXPECT_EQ(c->getManYiDu(), 4);
}
