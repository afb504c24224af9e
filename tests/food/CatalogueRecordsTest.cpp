/*
 * Checks how a dish's research counts down over the days and what the ingredient and dish
 * catalogues must hold. The content tests take their rows from checkCatalogueLanguagesAgree, turn
 * them into state objects with recordOf, and join a dish to its ingredient through the id in
 * dish.shicai.
 */
#include "food/CatalogueCheck.h"

#include "state/CaiYaoVO.h"
#include "state/ShiCaiVO.h"

#include <map>
#include <set>

namespace {

// The days left are start plus develop days minus today: 5 + 3 - 7 leaves 1, day 8 leaves 0 and
// makes the dish active, and by day 30 the count has run on to -22. INT_MAX stands where no
// countdown runs.
TEST(DishState, ResearchDevelopsForItsDaysThenCooks) {
    const struct { int developDays, start, today; bool developing, active; int left; } cases[] = {
        {0, 0, 1, false, true, INT_MAX},  // known from the start
        {3, 0, 9, false, false, INT_MAX}, // never researched
        {3, 5, 5, true, false, 3},
        {3, 5, 7, true, false, 1},
        {3, 5, 8, false, true, 0},
        {3, 5, 30, false, true, -22},
    };
    for (const auto& c : cases) {
        CaiYaoVO dish;
        dish.developDays = c.developDays;
        dish.startDevDate = c.start;
        dish.validate(c.today);
        EXPECT_EQ(dish.isDeveloping, c.developing) << c.start << "+" << c.developDays << " on " << c.today;
        EXPECT_EQ(dish.isActive, c.active) << c.start << "+" << c.developDays << " on " << c.today;
        EXPECT_EQ(dish.leftDays, c.left) << c.start << "+" << c.developDays << " on " << c.today;
    }
}

TEST(FoodContent, TenIngredientsWithSensiblePriceRanges) {
    const auto zh = pel::test::checkCatalogueLanguagesAgree("shicai.plist", {"name"});
    std::set<int> ids;
    for (const auto& d : zh) {
        const auto vo = pel::test::recordOf<ShiCaiVO>(d, "shicai.plist");
        ids.insert(vo.id);
        EXPECT_GE(vo.priceMin, 1) << vo.id;
        EXPECT_LE(vo.priceMin, vo.priceMax) << vo.id;
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(FoodContent, EveryIngredientHasAStarterDishAndBetterOnesToResearch) {
    std::map<int, ShiCaiVO> shicai;
    for (const auto& d : pel::test::checkCatalogueLanguagesAgree("shicai.plist", {"name"})) {
        const auto vo = pel::test::recordOf<ShiCaiVO>(d, "shicai.plist");
        shicai[vo.id] = vo;
    }
    std::map<int, std::vector<CaiYaoVO>> byIngredient;
    std::set<int> ids;
    for (const auto& d : pel::test::checkCatalogueLanguagesAgree("caiyao.plist", {"name"})) {
        const auto dish = pel::test::recordOf<CaiYaoVO>(d, "caiyao.plist");
        EXPECT_TRUE(ids.insert(dish.id).second) << "duplicate dish " << dish.id;
        // A dish of an unknown ingredient ends the test here, since shicai[id] below would
        // otherwise make up a default ingredient for it.
        ASSERT_TRUE(shicai.count(dish.shicai)) << dish.id;
        byIngredient[dish.shicai].push_back(dish);
    }
    for (const auto& [id, dishes] : byIngredient) {
        int starters = 0;
        for (const auto& dish : dishes) {
            starters += dish.developDays == 0;
            // The test does not call validate itself, so the record must come out of recordOf with
            // its starters already active.
            EXPECT_EQ(dish.isActive, dish.developDays == 0) << dish.id;
            EXPECT_GT(dish.spend, 0) << dish.id;
            // Even at the dearest price a serving earns something.
            EXPECT_GT(dish.price, dish.spend * shicai[id].priceMax) << dish.id;
            if (dish.developDays > 0) {
                EXPECT_GT(dish.developPrice, 0) << dish.id;
            }
        }
        EXPECT_EQ(starters, 1) << "ingredient " << id;
        // With exactly one starter, a second dish is by necessity one to research.
        EXPECT_GE(dishes.size(), 2u) << "ingredient " << id;
    }
    // An ingredient without dishes gets no key and so escapes the loop above; this count catches
    // it.
    EXPECT_EQ(byIngredient.size(), 10u);
}

} // namespace
