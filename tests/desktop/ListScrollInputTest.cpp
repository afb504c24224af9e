// A list scrolled with the desktop's own input: the wheel over it scrolls it (and starts no pinch of
// the map), the wheel beside it still pinches, and a mouse drag scrolls it like a finger. A panel's
// board keeps the wheel from the map as it keeps touches.

#include "InputMapper.h"

#include "ui/UIPanelBase.h"
#include "ui/UIScrollView.h"

#include "engine/SpriteFrameCache.h"

#include "support/SceneTest.h"

#include <gtest/gtest.h>

namespace {

class ListScrollInputTest : public pel::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        mouse.setWindowSize(640, 960); // design units one to one, y down
        view = UIScrollView::create({300, 200});
        view->setPosition(100, 700); // the window's top-left corner
        auto list = pel::Node::create();
        for (int i = 0; i < 10; ++i) {
            auto cell = pel::Node::create();
            cell->setContentSize({300, 50});
            cell->setPosition(0, -50.f * static_cast<float>(i));
            list->addChild(cell);
        }
        view->setList(list, 50, 500);
        scene->addChild(view);
        pinches = std::make_shared<pel::MultiTouchListener>();
        pinches->onBegan = [this](const std::vector<pel::Touch*>& t) { fingers += static_cast<int>(t.size()); };
        pel::Director::get().events().addMultiTouchListener(pinches, 1);
        pel::EventDispatcher& events = pel::Director::get().events();
        zoomListener = pel::Subscription(events, events.addZoomListener([this](pel::Vec2, float) { ++zooms; }));
    }
    // Window coordinates of a design point.
    static float wx(float x) { return x; }
    static float wy(float y) { return 960 - y; }

    desktop::InputMapper mouse{pel::Director::get().events()};
    pel::Ptr<UIScrollView> view;
    std::shared_ptr<pel::MultiTouchListener> pinches;
    pel::Subscription zoomListener;
    int fingers = 0, zooms = 0; // what reaches the map: fingers of a pinch, zooms of the wheel
};

TEST_F(ListScrollInputTest, TheWheelOverTheListScrollsItAndBesideItZoomsTheMap) {
    mouse.wheel(wx(250), wy(600), -2); // two notches down
    EXPECT_EQ(view->getScroll(), 2 * UIScrollView::kWheelStep);
    EXPECT_EQ(fingers, 0);
    mouse.wheel(wx(250), wy(600), 1);
    EXPECT_EQ(view->getScroll(), UIScrollView::kWheelStep);
    mouse.wheel(wx(250), wy(600), 10);
    EXPECT_EQ(view->getScroll(), 0) << "no further than the top";

    mouse.wheel(wx(250), wy(300), -1); // below the list: the map's zoom
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(view->getScroll(), 0);
}

TEST_F(ListScrollInputTest, AMouseDragScrollsTheListByTheDistanceMoved) {
    mouse.mouseDown(wx(250), wy(550));
    for (int y = 550; y <= 650; y += 10) mouse.mouseMove(wx(250), wy(static_cast<float>(y)));
    mouse.mouseUp(wx(250), wy(650));
    EXPECT_NEAR(view->getScroll(), 100, 0.01f);
    std::vector<bool> shown;
    for (const auto& cell : view->getList()->getChildren()) shown.push_back(cell->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, true, false, false, false, false}));
}

TEST_F(ListScrollInputTest, APanelsBoardKeepsTheWheelFromTheMapWhileAListOnItStillScrolls) {
    ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
    auto panel = pel::make<UIPanelBase>(588.f, 520.f, true);
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    auto onBoard = UIScrollView::create({300, 200});
    auto list = pel::Node::create();
    onBoard->setList(list, 50, 500);
    onBoard->setPosition(-150, -100);
    panel->addChild(onBoard, 1);
    run(UIPanelBase::kAnimSeconds + 0.1f);

    const pel::Vec2 board = panel->convertToWorldSpace({0, -450}), inList = onBoard->convertToWorldSpace({150, -100});
    mouse.wheel(wx(board.x), wy(board.y), -1);
    EXPECT_EQ(fingers + zooms, 0) << "the map heard nothing";
    mouse.wheel(wx(inList.x), wy(inList.y), -1);
    EXPECT_EQ(onBoard->getScroll(), UIScrollView::kWheelStep);
    EXPECT_EQ(fingers, 0);
    pel::SpriteFrameCache::get().removeAll();
}

} // namespace
