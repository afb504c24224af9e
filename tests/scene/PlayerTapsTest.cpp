// A day served by the player alone: every step of a visit done by tapping.

#include "SceneFixture.h"

#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"
#include "world/HXCaiYao.h"

namespace {

using pel::test::SceneFixture;

// Walks one customer from the door to the counter, with taps moving the visit on where staff
// otherwise would. SetUp starts the scene, gathers alert texts in a list and has the fixture
// record the visit's events, so the test can check both what the player is told and what was
// posted. Order matters: the stove has nothing to cook until an order is taken, and the bill read
// then is what the counter must settle.
class PlayerTapsTest : public SceneFixture {
protected:
    std::vector<std::string> alerts;
    void SetUp() override {
        SceneFixture::SetUp();
        start();
        pel::Director::get().events().listen(notify::N_ALERT_LABEL, [this](const pel::EventData& d) { alerts.push_back(d.asText()); });
        record({notify::N_BAIXING_ENTER, notify::N_BAIXING_JIEZHANG, notify::N_BAIXING_RUNAWAY, notify::N_XIAOER_DELIVERED});
    }
    // Only the newest alert counts; the empty check comes first because back() on an empty vector
    // is undefined.
    bool lastAlertIs(const char* key) const { return !alerts.empty() && alerts.back() == UTLanguage::getLocalizedString(key); }
};

TEST_F(PlayerTapsTest, DoorOrderStoveDeliveryAndCounter) {
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    HXStaticItem* counter = firstOf(gd->getGuitaiItems());
    ASSERT_TRUE(stove && counter);
    // Before business a tap does nothing.
    tap(stove);
    EXPECT_TRUE(alerts.empty());

    scene->restaurant().startDay();
    tap(stove);
    EXPECT_TRUE(lastAlertIs("提示没有要做的菜"));

    ASSERT_TRUE(runUntil([&] { return customerIn(HXBaixing::kAtDoor); }, 60));
    HXBaixing* customer = customerIn(HXBaixing::kAtDoor);
    run(5); // without a handyman nobody walks in alone
    EXPECT_EQ(customer->getStatus(), HXBaixing::kAtDoor);
    tap(customer);
    EXPECT_EQ(customer->getStatus(), HXBaixing::kToSeat);
    EXPECT_EQ(count(notify::N_BAIXING_ENTER), 1);

    ASSERT_TRUE(runUntil([&] { return customer->getStatus() == HXBaixing::kWaitOrder; }, 30));
    tap(customer);
    EXPECT_EQ(customer->getStatus(), HXBaixing::kOrdered);
    const int bill = customer->getPayment();
    EXPECT_GT(bill, 0);

    tap(stove);
    ASSERT_NE(stove->getCaiYao(), nullptr);
    tap(stove);
    EXPECT_TRUE(lastAlertIs("提示有菜正在做"));
    // The two runs bracket the cooking time: still raw at 6.9 s, cooked by 7.1 s.
    run(6.9f);
    EXPECT_FALSE(stove->getCaiYao()->isCooked());
    run(0.2f);
    ASSERT_TRUE(stove->getCaiYao()->isCooked());
    tap(stove);
    EXPECT_EQ(stove->getCaiYao(), nullptr);
    run(2.1f);
    EXPECT_EQ(customer->getStatus(), HXBaixing::kServed);
    EXPECT_EQ(count(notify::N_XIAOER_DELIVERED), 1); // served by hand counts as served
    EXPECT_EQ(gd->getStatsToday()->deliveredClientCount, 1);

    ASSERT_TRUE(runUntil([&] { return customer->getStatus() == HXBaixing::kPaying; }, 30));
    tap(counter);
    run(1.9f);
    EXPECT_EQ(count(notify::N_BAIXING_JIEZHANG), 0); // settling takes the player 2 s
    run(0.2f);
    EXPECT_EQ(sum(notify::N_BAIXING_JIEZHANG), bill);
    EXPECT_EQ(gd->getStatsToday()->shouru, bill);
    // The bill is the only change to the opening 2000, so a bill of 30 would leave 2030.
    EXPECT_EQ(gd->getCash(), 2000 + bill);
}

} // namespace
