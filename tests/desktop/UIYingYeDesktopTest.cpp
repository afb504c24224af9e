// The HUD played through the desktop's input path, as a player with a mouse and a keyboard plays it:
// SDL events become touches and the back key, and those reach the HUD's buttons and its exit question.

#include "InputMapper.h"
#include "MouseClick.h"
#include "shell/AppShell.h"

#include "scene/SceneFixture.h"

#include "app/Bridge.h"
#include "ui/UIAlert.h"
#include "ui/UIYingYe.h"

#include <SDL.h>

namespace pel::test {
namespace {

class HudByMouse : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AppShell::installHud();
        Bridge::setQuitHandler([this] { ++quits; });
        finishGuide(); // no welcome on an empty plot: the start button stands
        start();
        hud = static_cast<UIYingYe*>(scene->getHud());
        input.setWindowSize(320, 480); // a window half the design size: clicks are scaled
        run(0.5f);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        HXSceneHud::installMaker(nullptr);
        Bridge::setQuitHandler(nullptr);
    }

    // A left click at the window point over a node's middle.
    void click(const Node* node) {
        const Size size = node->getContentSize();
        const Vec2 world = node->convertToWorldSpace({size.width / 2, size.height / 2});
        const int x = static_cast<int>(world.x / 2), y = static_cast<int>((960 - world.y) / 2);
        ASSERT_TRUE(leftClick(input, x, y));
    }
    void pressEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        input.handle(e);
    }
    UIAlert* openAlert() const { return dynamic_cast<UIAlert*>(hud->getChildByTag(UIYingYe::kAlertZ)); }

    desktop::InputMapper input{Director::get().events()};
    UIYingYe* hud = nullptr;
    int quits = 0;
};

TEST_F(HudByMouse, AClickOnTheStartButtonOpensTheDay) {
    ASSERT_NE(hud, nullptr);
    click(hud->getStartDayGroup()->getChildren().front().get());
    EXPECT_TRUE(gd->getIsYingye());
    run(2);
    EXPECT_GT(gd->getMinutes(), 0);
}

TEST_F(HudByMouse, EscapeAsksEscapeAgainAnswersNoAndAfterAClickOnYesNothingAnswersAnyMore) {
    pressEscape();
    ASSERT_NE(openAlert(), nullptr);
    run(0.4f);
    pressEscape();
    run(0.4f);
    EXPECT_EQ(openAlert(), nullptr) << "Escape closes the question it opened";
    EXPECT_EQ(hud->getAlertCount(), 0);

    pressEscape();
    ASSERT_NE(openAlert(), nullptr);
    run(0.4f);
    // The mask under the question keeps the start button from the click.
    Node* start = hud->getStartDayGroup()->getChildren().front().get();
    click(start);
    EXPECT_FALSE(gd->getIsYingye());
    click(openAlert()->getYesButton());
    EXPECT_EQ(quits, 1);

    // Clicks and keys after the yes reach nothing while the window closes.
    click(start);
    pressEscape();
    run(0.5f);
    EXPECT_FALSE(gd->getIsYingye());
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace pel::test
