// Customers and staff against a small restaurant of the test's own: a stove, a counter and one table
// with its chair on an open floor, the host answering the actors' questions itself. No map, no
// game, no guide, no save: only the actors and the world they walk in. The drivers are stopped, so
// each tick is the test's, and the walks between them run on the fixed 1/60 s director.

#include "actors/HXActorHost.h"
#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "actors/HXEmployee.h"
#include "actors/HXXiaoEr.h"
#include "actors/HXZhangGui.h"
#include "app/Notifications.h"
#include "state/HXStaticItemVO.h"
#include "testkit/PlainFrames.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"

#include "engine/Director.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The restaurant the actors work in: the pieces of a new game's first stove, counter and table.
class FakeRestaurant : public HXActorHost, public HXWorldHost {
public:
    explicit FakeRestaurant(pel::Node& floor) : floor_(floor) {
        for (int x = HXRule::premisesLow(1); x <= HXRule::kPremisesHigh; ++x)
            for (int y = HXRule::premisesLow(1); y <= HXRule::kPremisesHigh; ++y)
                trackFinder().removeObstruct({static_cast<float>(x), static_cast<float>(y)});
        stove = place(eStaticItemType::Chufang, 13001, 2, 19, 17);
        counter = place(eStaticItemType::Guitai, 14001, 1, 18, 23);
        table = place(eStaticItemType::Table, 11001, 1, 17, 18);
        seat = place(eStaticItemType::Seat, 12001, 3, 16, 18);
        seat->getRecord()->paired = table->getRecord();
        table->getRecord()->paired = seat->getRecord();
        dish.id = 1;
        dish.name = "tofu";
        dish.shicai = 5;
        dish.spend = 1;
        dish.price = 30;
        ShiCaiVO tofu;
        tofu.id = 5;
        tofu.name = "tofu";
        tofu.ownCount = 10;
        stock = &addShiCai(tofu);
    }

    HXEmployee* hire(eEmployeeType job, int skill) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->type = vo->typeToday = job;
        vo->head = 101;
        vo->body = 501;
        vo->name = "staff" + std::to_string(records_.size());
        vo->minjie = vo->jisuan = vo->chuyi = vo->meili = skill;
        pel::Ptr<HXEmployee> employee = HXEmployee::create(*this, vo.get());
        records_.push_back(std::move(vo));
        if (!employee) return nullptr;
        floor_.addChild(employee);
        staff_.push_back(employee);
        return employee.get();
    }
    pel::Ptr<HXBaixing> customer() {
        pel::Ptr<HXBaixing> c = HXBaixing::create(*this, false);
        if (c) {
            floor_.addChild(c);
            customers_.push_back(c);
        }
        return c;
    }

    template <class T> T* first() const {
        for (const auto& e : staff_)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }

    HXStaticItem* getAvailableSeat() const override { return seat->isLocked() ? nullptr : seat.get(); }
    HXZhangGui* getZhangGui() const override { return first<HXZhangGui>(); }
    HXChuShi* getNeedDeliverChuShi() const override {
        HXChuShi* chef = first<HXChuShi>();
        return chef && chef->needDeliver() ? chef : nullptr;
    }
    HXBaixing* getNeedOrderClient() const override {
        for (const auto& c : customers_)
            if (c->isClientAndWaitOrder()) return c.get();
        return nullptr;
    }
    HXStaticItem* getAvailableChufang() const override { return stove->isLocked() ? nullptr : stove.get(); }
    HXStaticItem* getAvailableGuitai() const override { return counter->isLocked() ? nullptr : counter.get(); }
    pel::Ptr<HXCaiYao> addCaiYao(int pictureId, HXPeople* chef) override {
        pel::Ptr<HXCaiYao> d = HXCaiYao::create(pictureId, chef);
        if (d) {
            floor_.addChild(d);
            dishes.push_back(d);
        }
        return d;
    }
    void removeCaiYao(HXCaiYao* d) override {
        std::erase_if(dishes, [d](const pel::Ptr<HXCaiYao>& held) { return held.get() == d; });
        d->removeFromParent();
    }
    void removeBaixing(HXBaixing* c) override {
        std::erase_if(customers_, [c](const pel::Ptr<HXBaixing>& held) { return held.get() == c; });
    }
    HXWorldHost& world() override { return *this; }
    CaiYaoVO* getRandomCaiYao() override { return &dish; }
    void saveDayTime() override { ++clockSaves; }

    pel::Ptr<HXStaticItem> stove, counter, table, seat;
    std::vector<pel::Ptr<HXCaiYao>> dishes;
    CaiYaoVO dish;
    ShiCaiVO* stock = nullptr;
    int clockSaves = 0;

private:
    pel::Ptr<HXStaticItem> place(eStaticItemType type, int resId, int direction, float x, float y) {
        pieces_.push_back(HXStaticItemVO::create(type, resId, direction, x, y));
        pel::Ptr<HXStaticItem> piece = HXStaticItem::create(pieces_.back().get());
        floor_.addChild(piece);
        trackFinder().addObstruct({x, y});
        return piece;
    }

    pel::Node& floor_;
    std::vector<std::unique_ptr<HXStaticItemVO>> pieces_;
    std::vector<std::unique_ptr<HXEmployeeVO>> records_;
    std::vector<pel::Ptr<HXEmployee>> staff_;
    std::vector<pel::Ptr<HXBaixing>> customers_;
};

class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::Director::get().reset();
        pel::Random::shared().seed(7);
        pel::test::addRestaurantFrames();
        root = pel::Node::create();
        pel::Director::get().runScene(root);
        restaurant = std::make_unique<FakeRestaurant>(*root);
        HXWorldHost::install(restaurant.get()); // the characters' walks and pace
        for (const char* name : {notify::N_XIAOER_DELIVERED, notify::N_BAIXING_JIEZHANG})
            pel::Director::get().events().listen(name, [this, name](const pel::EventData& d) { heard.push_back({name, d.asInt()}); });
    }
    void TearDown() override {
        HXWorldHost::uninstall(restaurant.get());
        root->removeAllChildren();
        restaurant.reset();
        pel::Director::get().reset();
    }

    // Staff placed for the day, with their decision timers stopped: the test ticks them.
    template <class T> T* atWork(eEmployeeType job, int skill) {
        HXEmployee* employee = restaurant->hire(job, skill);
        EXPECT_NE(employee, nullptr);
        if (!employee) return nullptr;
        employee->startDay();
        employee->stopDriver();
        return dynamic_cast<T*>(employee);
    }
    // A customer let in at the door and sitting at the table, its timer stopped.
    pel::Ptr<HXBaixing> seatedCustomer() {
        pel::Ptr<HXBaixing> c = restaurant->customer();
        c->stopDriver();
        c->clientTick(); // off to the door
        EXPECT_TRUE(runUntil([&] { return c->isClientAndWillEnter(); }, 30)) << "never reached the door";
        c->cStatusGoEnter();
        EXPECT_TRUE(runUntil([&] { return c->getStatus() == HXBaixing::kWaitOrder; }, 30)) << "never sat down";
        return c;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) pel::Director::get().step(pel::Director::kFrameInterval);
    }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Runs `tick` until `done`, at most `limit` times; the number of ticks it took, or -1.
    static int ticksUntil(const std::function<void()>& tick, const std::function<bool()>& done, int limit = 50) {
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (done()) return n;
        }
        return -1;
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const auto& h) { return h.first == name; }));
    }

    pel::Ptr<pel::Node> root;
    std::unique_ptr<FakeRestaurant> restaurant;
    std::vector<std::pair<std::string, int>> heard;
};

// The waiter's own tick loop: an order reaches the kitchen on exactly its agility's tick, a dish is
// set down exactly as long after, and the customer eats the fixed meal before paying at the cashier.
struct ServiceCase {
    int minjie;
    int ticks; // of taking an order, and of setting a dish down
};

class FakeHostService : public FakeHostTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(FakeHostService, AVisitRunsThroughTheWaiterTheChefAndTheCashierTickByTick) {
    restaurant->readyPos().xiaoEr() = {{20, 22}}; // the waiter's place by the door
    auto* waiter = atWork<HXXiaoEr>(eEmployeeType::XiaoEr, GetParam().minjie);
    auto* chef = atWork<HXChuShi>(eEmployeeType::ChuShi, 50);
    auto* cashier = atWork<HXZhangGui>(eEmployeeType::ZhangGui, 90);
    ASSERT_TRUE(waiter && chef && cashier);
    ASSERT_TRUE(waiter->isVisible() && chef->isVisible() && cashier->isVisible());
    ASSERT_EQ(waiter->getOrderTicks(), GetParam().ticks);
    pel::Ptr<HXBaixing> guest = seatedCustomer();

    // The free waiter sees the order waiting and walks there.
    waiter->tick();
    ASSERT_EQ(waiter->getStatus(), HXXiaoEr::kToOrder);
    ASSERT_TRUE(runUntil([&] { return waiter->getStatus() == HXXiaoEr::kOrdering; }, 20));
    CookQueue& orders = restaurant->cookQueue();
    EXPECT_EQ(ticksUntil([&] { waiter->tick(); }, [&] { return !orders.empty(); }), std::max(GetParam().ticks, 1));
    EXPECT_EQ(waiter->getStatus(), HXXiaoEr::kFree);
    ASSERT_NE(orders.front(), nullptr);
    EXPECT_EQ(orders.front()->getCustomer(), guest);
    guest->clientTick();
    EXPECT_EQ(guest->getStatus(), HXBaixing::kWaitFood);

    // The chef claims it, uses the ingredient and cooks on its own timer.
    chef->tick();
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(restaurant->stock->ownCount, 9);
    ASSERT_EQ(restaurant->dishes.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return chef->needDeliver(); }, 20)) << "the dish was never cooked";

    // The waiter carries it over and sets it down.
    waiter->tick();
    ASSERT_EQ(waiter->getStatus(), HXXiaoEr::kToCollect);
    ASSERT_TRUE(runUntil([&] { return waiter->getStatus() == HXXiaoEr::kCollecting; }, 20));
    EXPECT_EQ(ticksUntil([&] { waiter->tick(); }, [&] { return waiter->getStatus() != HXXiaoEr::kCollecting; }),
              std::max(GetParam().ticks, 1));
    ASSERT_EQ(waiter->getStatus(), HXXiaoEr::kCarrying);
    ASSERT_TRUE(runUntil([&] { return waiter->getStatus() == HXXiaoEr::kServing; }, 20));
    EXPECT_EQ(guest->getStatus(), HXBaixing::kServed);
    EXPECT_EQ(ticksUntil([&] { waiter->tick(); }, [&] { return count(notify::N_XIAOER_DELIVERED) > 0; }),
              std::max(GetParam().ticks, 1));
    EXPECT_EQ(waiter->getStatus(), HXXiaoEr::kFree);

    // The guest waits as long as the waiter took to set the dish down, eats the meal, and goes to pay.
    const int toPay = ticksUntil([&] { guest->clientTick(); }, [&] { return guest->getStatus() == HXBaixing::kToPay; });
    EXPECT_EQ(toPay, std::max(GetParam().ticks, 1) + HXBaixing::kEatingTicks);
    EXPECT_TRUE(restaurant->dishes.empty()) << "the empty plate stays on the table";
    ASSERT_TRUE(runUntil([&] { return guest->getStatus() == HXBaixing::kPaying; }, 20));

    // The cashier settles it in (100 - jisuan) / 10 ticks after taking it up.
    EXPECT_EQ(ticksUntil([&] { cashier->tick(); }, [&] { return count(notify::N_BAIXING_JIEZHANG) > 0; }), 1 + 1);
    EXPECT_EQ(guest->getStatus(), HXBaixing::kLeaving);
    EXPECT_EQ(heard.back(), (std::pair<std::string, int>{notify::N_BAIXING_JIEZHANG, 30}));
    EXPECT_EQ(restaurant->clockSaves, 1);
}

INSTANTIATE_TEST_SUITE_P(Agility, FakeHostService,
                         ::testing::Values(ServiceCase{40, 3}, ServiceCase{50, 2}, ServiceCase{99, 0}),
                         [](const auto& info) { return "minjie" + std::to_string(info.param.minjie); });

TEST_F(FakeHostTest, AnOrderWhoseCustomerRanAwayIsDroppedAndTheChefCooksNothing) {
    auto* chef = atWork<HXChuShi>(eEmployeeType::ChuShi, 50);
    ASSERT_NE(chef, nullptr);
    pel::Ptr<HXBaixing> guest = seatedCustomer();
    restaurant->cookQueue().push(guest->ordering(HXBaixing::kPlayerSkill), guest.get());
    restaurant->removeBaixing(guest.get());
    guest->removeFromParent();
    guest.reset();
    chef->tick();
    EXPECT_TRUE(restaurant->cookQueue().empty());
    EXPECT_TRUE(restaurant->dishes.empty());
    EXPECT_EQ(restaurant->stock->ownCount, 10) << "nothing was cooked for nobody";
    EXPECT_FALSE(chef->needDeliver());
}

} // namespace
