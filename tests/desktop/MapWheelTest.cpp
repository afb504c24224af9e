// The mouse wheel over the restaurant, through the desktop's input path: it zooms about the pointer,
// where a two-finger pinch zooms about the screen centre.

#include "InputMapper.h"

#include "scene/SceneFixture.h"

namespace {

using pel::Vec2;

class MapWheelTest : public pel::test::SceneFixture {};

TEST_F(MapWheelTest, TheWheelZoomsAboutThePointer) {
    start();
    desktop::InputMapper input(pel::Director::get().events());
    input.setWindowSize(640, 960);
    pel::Node* map = scene->getMap();
    const float before = map->getScale();
    // The pointer over the stove, well away from the screen centre.
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    ASSERT_TRUE(stove);
    const Vec2 pointer = scene->getWorldLayer()->convertToWorldSpace(middle(stove->getHitArea()));
    ASSERT_GT(pointer.distance({320, 480}), 50);
    const Vec2 under = map->convertToNodeSpace(pointer);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.mouseX = static_cast<Sint32>(pointer.x);
    wheel.wheel.mouseY = static_cast<Sint32>(960 - pointer.y);
    ASSERT_TRUE(input.handle(wheel));
    EXPECT_FLOAT_EQ(map->getScale(), before * desktop::InputMapper::kWheelStep * desktop::InputMapper::kWheelStep);
    const Vec2 after = map->convertToWorldSpace(under);
    EXPECT_NEAR(after.x, static_cast<float>(wheel.wheel.mouseX), 1.0f);
    EXPECT_NEAR(after.y, 960.0f - static_cast<float>(wheel.wheel.mouseY), 1.0f);

    // Far out it stops at the smallest scale; the map stays within its limits.
    wheel.wheel.y = -40;
    input.handle(wheel);
    EXPECT_FLOAT_EQ(map->getScale(), scene->getMinMapScale());
}

} // namespace
