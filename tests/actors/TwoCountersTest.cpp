// With two counters and a cashier at each, a guest done eating goes to pay where fewer are waiting.

#include "ActorsFixture.h"

#include "model/HXRestaurant.h"
#include "state/HXStaticItemVO.h"

namespace {

TEST_F(ActorsTest, AGuestGoesToPayAtTheCounterWithTheShorterQueue) {
    auto second = HXStaticItemVO::create(eStaticItemType::Guitai, 14001, 1, 20.0f, 23.0f);
    second->place = 1;
    gd->addStaticItem(std::move(second));
    scene->restart();
    hire(eEmployeeType::ZhangGui);
    hire(eEmployeeType::ZhangGui);
    open();
    HXZhangGui* first = staff<HXZhangGui>(eEmployeeType::ZhangGui, 0);
    HXZhangGui* other = staff<HXZhangGui>(eEmployeeType::ZhangGui, 1);
    ASSERT_TRUE(first && other);
    ASSERT_TRUE(first->isVisible() && other->isVisible()) << "a cashier found no counter";

    // Two guests already wait at the first counter, none at the other.
    pel::Ptr<HXBaixing> waiting[] = {customer(500), customer(500)};
    for (const auto& guest : waiting) first->callZhangGuiServe(guest.get());
    EXPECT_EQ(scene->restaurant().getZhangGui(), other);
    other->callZhangGuiServe(customer(500).get());
    other->callZhangGuiServe(customer(500).get());
    other->callZhangGuiServe(customer(500).get());
    EXPECT_EQ(scene->restaurant().getZhangGui(), first);
}

} // namespace
