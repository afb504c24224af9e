/*
 * Follows a dish from the order to the table in three stages. Jobs pass through the host's queue,
 * starting one takes its ingredient from the stock, and a dish node is then cooked, carried or
 * thrown until it lies in front of a customer. The world fixture supplies the host and the running
 * scene. Node tests must step frames before they check a movement, since slides, walks and flights
 * advance with the director's clock.
 */
#include "WorldFixture.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXJob.h"
#include "world/HXStaticItem.h"
#include "world/UTMathGeometry.h"

class CookQueueTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The dish finds its ingredient by id: shicai 5 is the tofu's id below. One cooking spends
        // 2 and the stock holds 2, so exactly one start succeeds before a test refills it.
        dish.id = 11;
        dish.name = "Braised tofu";
        dish.shicai = 5;
        dish.spend = 2;
        dish.price = 30;
        ShiCaiVO tofu;
        tofu.id = 5;
        tofu.name = "tofu";
        tofu.ownCount = 2;
        // Points at the record the host itself counts down, so a test can both read what a start
        // used and set the next amount.
        stock = &host.addShiCai(tofu);
    }

    // The job keeps the address of the fixture's dish, not a copy, which the claim test checks by
    // comparing pointers.
    void order(HXPeople* who) { host.cookQueue().push(&dish, who); }

    CaiYaoVO dish;
    ShiCaiVO* stock = nullptr;
};

TEST_F(CookQueueTest, JobsOfCustomersWhoLeftAreDiscardedOneCallAtATime) {
    EXPECT_EQ(host.cookQueue().claim(), nullptr); // empty queue

    auto leaving = customer(18, 18, eDirection::UpLeft), walkedOff = customer(18, 19, eDirection::UpLeft);
    auto waiting = customer(18, 20, eDirection::UpLeft);
    leaving->leaving = true;
    order(leaving.get());
    order(walkedOff.get());
    order(nullptr);
    order(waiting.get());
    // The layer and the local pointer each hold a reference, so both must let go before the
    // customer really ends.
    walkedOff->removeFromParent();
    walkedOff.reset(); // the customer object has ended; its job must not point at it

    // Four jobs are queued and the first three are stale: one customer leaving, one ended, one
    // null. Each call drops one and returns null, so a null claim does not mean the queue is
    // empty; empty() tells the two apart.
    for (int call = 0; call < 3; ++call) EXPECT_EQ(host.cookQueue().claim(), nullptr) << call;
    std::shared_ptr<CookItem> job = host.cookQueue().claim();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->getCustomer(), waiting);
    EXPECT_EQ(job->getCaiYao(), &dish);
    EXPECT_TRUE(host.cookQueue().empty());
}

TEST_F(CookQueueTest, StartingUsesTheIngredientOrWarnsWhenShort) {
    std::vector<std::string> alerts;
    pel::Director::get().events().listen(notify::N_ALERT_LABEL, [&](const pel::EventData& d) { alerts.push_back(d.asText()); });
    CookItem job(&dish, nullptr);
    EXPECT_TRUE(host.job().startCookItem(&job)); // needs 2, has exactly 2
    EXPECT_EQ(stock->ownCount, 0);
    ASSERT_EQ(pel::Audio::headless()->effects().size(), 1u);
    EXPECT_EQ(pel::Audio::headless()->effects()[0].file, "cooking.mp3");

    // One short of the 2 needed: the start is refused as a whole, leaving the 1 in stock and
    // posting a single alert that names the dish.
    stock->ownCount = 1;
    host.setTurbo(true);
    EXPECT_FALSE(host.job().startCookItem(&job));
    EXPECT_EQ(stock->ownCount, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Braised tofu"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("tofu"), std::string::npos) << alerts[0];
    stock->ownCount = 5;
    EXPECT_TRUE(host.job().startCookItem(&job));
    // Turbo mode picks the other cooking sound; back() is read because the first start's effect is
    // still in the list.
    EXPECT_EQ(pel::Audio::headless()->effects().back().file, "cooking-t.mp3");
}

TEST_F(CookQueueTest, DishAtTheStoveFollowsItsCarrierAndSlidesOntoTheTable) {
    auto chef = walker(18, 18, eDirection::UpLeft);
    auto dishNode = HXCaiYao::create(5, chef.get());
    layer->addChild(dishNode, dishNode->getLocalZOrder());
    // Facing up-left is one tile less in x, so a chef at (18, 18) cooks at (17, 18), with the
    // picture mirrored.
    EXPECT_EQ(dishNode->getTilePos(), pel::Vec2(17, 18)); // the stove in front of the chef
    EXPECT_FLOAT_EQ(dishNode->getPicture()->getScaleX(), -1);
    EXPECT_EQ(dishNode->getPicture()->displayFrameName(), "30005.png");
    // Pixel y grows upwards, so a dish lower on the screen gets a higher order and is drawn in
    // front.
    EXPECT_EQ(dishNode->getLocalZOrder(), int(1 - utmath::calcPxPosCenter(17, 18).y));
    dishNode->finishCook();
    EXPECT_EQ(dishNode->getPicture()->displayFrameName(), "20005.png");

    // A waiter walking right carries it half a tile ahead: 32 px right, 16 px down. The dish moves
    // in the frame's update, before the walk's move, so it trails by at most one frame's step.
    auto waiter = walker(5, 25);
    dishNode->startDeliverBy(waiter.get());
    waiter->setCaiYao(dishNode);
    EXPECT_EQ(dishNode->getPosition(), waiter->getPosition() + pel::Vec2(32, -16));
    ASSERT_TRUE(waiter->moveTo(8, 25));
    for (int frame = 0; frame < 100; ++frame) {
        pel::Director::get().step(1 / 60.0f);
        ASSERT_LT(dishNode->getPosition().distance(waiter->getPosition() + pel::Vec2(32, -16)), 5.0f) << frame;
    }
    // The trailing gap closes only once the walk is over and the dish has had another update, so
    // the 100 frames must outlast the three tiles.
    EXPECT_EQ(dishNode->getPosition(), utmath::calcPxPosCenter(8, 25) + pel::Vec2(32, -16));
    EXPECT_EQ(dishNode->getPicture()->getPosition(), HXCaiYao::kCarriedOffset);

    // Served: onto the tile in front of the customer, sliding there in the given time.
    auto guest = customer(12, 20, eDirection::DownRight);
    // Tile and owner change at once, while the position takes 0.25 s, or 15 frames, to arrive; the
    // 0.3 s run gives it 18.
    dishNode->putOnTable(guest.get(), 0.25f);
    EXPECT_EQ(dishNode->getTilePos(), pel::Vec2(13, 20));
    EXPECT_EQ(dishNode->getOwner(), guest.get());
    run(0.3f);
    EXPECT_EQ(dishNode->getPosition(), utmath::calcPxPosCenter(13, 20));
    EXPECT_EQ(dishNode->getPicture()->getPosition(), HXCaiYao::kTableOffset);
    waiter->setPos(6, 25);
    run(0.1f);
    EXPECT_EQ(dishNode->getPosition(), utmath::calcPxPosCenter(13, 20)); // no longer follows the waiter

    // A carrier that ends leaves the dish where it was.
    auto other = walker(5, 25);
    auto second = HXCaiYao::create(5, chef.get());
    layer->addChild(second);
    second->startDeliverBy(other.get());
    // Taken after the pick-up, so this is the carried position, not the stove's.
    pel::Vec2 at = second->getPosition();
    other->removeFromParent();
    other.reset();
    run(0.1f);
    EXPECT_EQ(second->getPosition(), at);
    EXPECT_EQ(second->getOwner(), nullptr);
}

TEST_F(CookQueueTest, PlayerThrowsTheDishOntoTheTable) {
    HXStaticItemVO record;
    record.type = eStaticItemType::Chufang;
    record.resId = 601;
    record.direction = 2;
    record.x = 16;
    record.y = 16;
    auto stove = HXStaticItem::create(&record);
    layer->addChild(stove);
    auto dishNode = HXCaiYao::create(5, stove.get());
    layer->addChild(dishNode);
    // Created from a stove, the dish lies on the stove's own tile, not on the one in front as with
    // a chef.
    EXPECT_EQ(dishNode->getTilePos(), pel::Vec2(16, 16));
    EXPECT_FLOAT_EQ(dishNode->getPicture()->getScaleX(), 1);

    auto guest = customer(18, 20, eDirection::UpRight);
    dishNode->playerPutOnTable(guest.get(), 2);
    // In flight the order is 0; the one that fits the landing point is set on arrival.
    EXPECT_EQ(dishNode->getLocalZOrder(), 0);
    run(1.0f);
    pel::Vec2 from = utmath::calcPxPosCenter(16, 16), to = utmath::calcPxPosCenter(18, 19);
    // Halfway through the 2 s flight, where a straight slide would lie between the two ends.
    EXPECT_GT(dishNode->getPositionY(), std::max(from.y, to.y)); // arcs above both ends
    EXPECT_TRUE(host.delivered.empty());
    run(1.05f);
    EXPECT_EQ(dishNode->getPosition(), to);
    EXPECT_EQ(dishNode->getTilePos(), pel::Vec2(16, 16)); // the flight leaves the tile alone
    EXPECT_EQ(dishNode->getLocalZOrder(), int(1 - to.y));
    ASSERT_EQ(host.delivered.size(), 1u);
    EXPECT_EQ(host.delivered[0].first, dishNode.get());
    EXPECT_EQ(host.delivered[0].second, guest.get());

    // A customer who walks off during the flight is reported as gone, not as a dangling pointer.
    auto leaver = customer(18, 20, eDirection::UpRight);
    auto second = HXCaiYao::create(5, stove.get());
    layer->addChild(second);
    second->playerPutOnTable(leaver.get(), 2);
    // The customer ends before the first frame of the flight, yet the dish still lands and is
    // reported, with null in the customer's place.
    leaver->removeFromParent();
    leaver.reset();
    run(2.05f);
    ASSERT_EQ(host.delivered.size(), 2u);
    EXPECT_EQ(host.delivered[1], (std::pair<HXCaiYao*, HXPeople*>{second.get(), nullptr}));
}
