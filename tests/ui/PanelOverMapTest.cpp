// A panel over the running restaurant: a finger on its board never moves the map below, and a touch
// on the map beside it closes the panels that close on an outside touch.

#include "scene/SceneFixture.h"
#include "shell/AppShell.h"

#include "app/Notifications.h"
#include "progress/HXNewbeGuide.h"
#include "ui/UISettings.h"
#include "ui/UIYingYe.h"

namespace pel::test {
namespace {

class PanelOverMapTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AppShell::installHud();
        start();
        hud = static_cast<UIYingYe*>(scene->getHud());
        record({notify::N_UI_SETTINGS_CLOSED, notify::N_SCENE_CLOSE_PANELS});
        run(0.5f);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        HXSceneHud::installMaker(nullptr);
    }
    static void drag(Vec2 from, Vec2 to) {
        EventDispatcher& events = Director::get().events();
        events.touchesBegan({{0, from}});
        for (int i = 1; i <= 10; ++i) events.touchesMoved({{0, from + (to - from) * (i / 10.0f)}});
        events.touchesEnded({{0, to}});
    }
    UIYingYe* hud = nullptr;
};

TEST_F(PanelOverMapTest, AFingerOnTheBoardLeavesTheMapAndATouchBesideItClosesThePanel) {
    auto settings = UISettings::create();
    hud->showPanelOnLayer(settings);
    run(UIPanelBase::kAnimSeconds + 0.05f);
    const Vec2 mapAt = scene->getMap()->getPosition();
    const Vec2 board = settings->convertToWorldSpace({0, -UISettings::kHeight / 2});
    drag(board, board + Vec2(150, 100));
    EXPECT_EQ(scene->getMap()->getPosition(), mapAt) << "the board kept the finger";
    EXPECT_EQ(count(notify::N_SCENE_CLOSE_PANELS), 0);

    drag({10, 480}, {10, 620}); // on the map, left of the board
    EXPECT_EQ(count(notify::N_SCENE_CLOSE_PANELS), 1);
    EXPECT_EQ(count(notify::N_UI_SETTINGS_CLOSED), 1);
    EXPECT_EQ(scene->getMap()->getPosition(), mapAt) << "that touch only closed the panel";
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_FALSE(hud->isPopUpPanelShowing());
}

} // namespace
} // namespace pel::test
