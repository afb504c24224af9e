// A player's mouse answers a dialogue line: clicks in the window become touches on the panel's
// buttons, and a click on the board stops there instead of reaching the map below.

#include "InputMapper.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "ui/UIChat.h"

#include "engine/SpriteFrameCache.h"

#include "support/SceneTest.h"

#include <gtest/gtest.h>

namespace {

class PanelInputTest : public pel::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
        mouse.setWindowSize(320, 480); // a window at half the design size
    }
    void TearDown() override {
        SceneTest::TearDown();
        pel::SpriteFrameCache::get().removeAll();
    }
    // Clicks the window point that shows the design point `p`.
    void click(pel::Vec2 p) {
        const float x = p.x / 2, y = 480 - p.y / 2;
        ASSERT_NEAR(mouse.toDesign(x, y).x, p.x, 0.01f);
        ASSERT_NEAR(mouse.toDesign(x, y).y, p.y, 0.01f);
        mouse.mouseDown(x, y);
        mouse.mouseUp(x, y);
    }
    static pel::Vec2 centreOf(const pel::Node& node) {
        const pel::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    desktop::InputMapper mouse{pel::Director::get().events()};
};

TEST_F(PanelInputTest, AClickOnAnOptionAnswersTheLineAndAClickOnTheBoardStaysThere) {
    std::vector<int> chosen;
    pel::Director::get().events().listen(notify::N_UI_JUQING_CHOSEN, [&](const pel::EventData& e) { chosen.push_back(e.asInt()); });
    int world = 0;
    auto map = std::make_shared<pel::MultiTouchListener>(); // the map hears what no panel kept
    map->onBegan = [&](const std::vector<pel::Touch*>&) { ++world; };
    pel::Director::get().events().addMultiTouchListener(map, 1);

    HXChatVO line(101, "Old Wang", "Shall I stay?");
    line.addOption(101, "Stay");
    line.addOption(102, "Go");
    auto chat = UIChat::create(nullptr);
    chat->showJuqingSay(line);
    scene->addChild(chat);
    run(UIPanelBase::kAnimSeconds + 0.05f);

    click(centreOf(*chat->getContentLabel()));
    EXPECT_EQ(world, 0);
    EXPECT_TRUE(chosen.empty());
    click({320, 20}); // below the panel
    EXPECT_EQ(world, 1);

    click(centreOf(*chat->getAnswerButtons()[1]));
    EXPECT_EQ(chosen, std::vector<int>{102});
}

} // namespace
