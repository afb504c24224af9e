// The world overlay over the whole game, headless: items appear for the events the world posts, follow
// their targets and go with them; popularity tokens are collected by taps through the engine's touch
// dispatch, with their popularity, stars and turbo charges.

#include "scene/SceneFixture.h"
#include "shell/AppShell.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIEmojiData.h"
#include "app/UIHeadChatData.h"
#include "app/UIProgressData.h"
#include "engine/SpriteFrameCache.h"
#include "model/HXRestaurant.h"
#include "progress/HXNewbeGuide.h"
#include "ui/UIEmoji.h"
#include "ui/UIGuideSquare.h"
#include "ui/UIHeadChat.h"
#include "ui/UIProgressBar.h"
#include "ui/UISyncScene.h"
#include "ui/UIHeadChat.h"
#include "state/HXHintsShown.h"
#include "ui/UIYingYe.h"
#include "world/HXPeople.h"

namespace pel::test {
namespace {

// Posts the notifications the game world would post and checks what the overlay makes of them,
// both at once and after frames stepped by run(). Emojis, bubbles and progress bars are looked up
// by their target, tokens through the overlay's list of shown ones. Popularity, turbo charges and
// cash-like totals belong to the running game, so tests compare them with a value read beforehand.
// The event data is built on the stack and passed by address, so a handler has to take what it
// needs during the post.
class UISyncSceneTest : public SceneFixture {
protected:
    // The sheet and both makers come before start(), because the scene's HUD and overlay are cast
    // to their types right after it.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
        AppShell::installHud();
        AppShell::installOverlay();
        start();
        // The view the taps below are laid out for, clear of the guide's dialogue: scale 1 on the
        // middle of the premises.
        scene->getMap()->setScale(1);
        scene->focusAtCenter(false);
        overlay = static_cast<UISyncScene*>(scene->getOverlay());
        hud = static_cast<UIYingYe*>(scene->getHud());
        ASSERT_NE(overlay, nullptr);
        gd->getExtData(1)->setValFor("guaji", 1); // turbo charges count
    }
    // The scene goes first, then the makers it was built with, and last the frames its sprites
    // used.
    void TearDown() override {
        SceneFixture::TearDown();
        HXSceneHud::installMaker(nullptr);
        HXSceneOverlay::installMaker(nullptr);
        SpriteFrameCache::get().removeAll();
    }

    static void tap(Vec2 world) {
        Director::get().events().touchesBegan({{0, world}});
        Director::get().events().touchesEnded({{0, world}});
    }
    // A position is given in the parent's space, so the parent converts it. The result is the
    // node's own position, which need not be the middle of its content.
    Vec2 worldOf(const Node* node) const { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    // A character standing on the street, in the world layer as the scene's are.
    Ptr<HXPeople> walker() {
        // The returned Ptr shares the character with the world layer, so it ends only when the
        // layer has let go and the test has reset its Ptr.
        auto people = HXPeople::create(101, 501, eDirection::DownRight, 25, 20);
        scene->getWorldLayer()->addChild(people);
        return people;
    }
    void showEmoji(HXPeople* target, bool stays) {
        UIEmojiData data;
        data.name = "eHappy1";
        data.target = target;
        data.stays = stays;
        notify::post(notify::N_PEOPLE_EMOJI_SHOW, EventData::object(&data));
    }
    void showChat(HXPeople* target, bool stays) {
        UIHeadChatData data;
        data.target = target;
        data.text = "你好";
        data.stays = stays;
        notify::post(notify::N_PEOPLE_HEADCHAT_SHOW, EventData::object(&data));
    }

    UISyncScene* overlay = nullptr;
    UIYingYe* hud = nullptr;
};

TEST_F(UISyncSceneTest, ATapOnATokenCollectsItOrAllWhenSomeAreOnlyCounted) {
    struct Case {
        int drops, shown, popularity, stars, charges, left;
    };
    // Of 8 drops 6 are shown and 2 only counted, so one tap takes everything: popularity and
    // charges rise by 8, but just the 6 shown tokens send a star. With 3 drops all are shown, so
    // the tap takes one and leaves 2.
    for (Case c : {Case{8, 6, 8, 6, 8, 0}, Case{3, 3, 1, 1, 1, 2}}) {
        SCOPED_TRACE(c.drops);
        overlay->clearAll();
        const int popularity = gd->getRenQi(), charges = hud->getTurboCharges();
        int stars = 0;
        const auto id = Director::get().events().listen(notify::N_UI_RENQI_FLY, [&](const EventData&) { ++stars; });
        for (int i = 0; i < c.drops; ++i) notify::post(notify::N_BAIXING_DROP_RENQI, Vec2(2000, 1000));
        run(0.5f); // the tokens have landed
        ASSERT_EQ(static_cast<int>(overlay->getShownTokens().size()), c.shown);
        EXPECT_EQ(overlay->getDropCount(), c.drops);

        tap(worldOf(overlay->getShownTokens().back().get()));
        EXPECT_EQ(gd->getRenQi(), popularity + c.popularity);
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(hud->getTurboCharges(), charges + c.charges);
        EXPECT_EQ(overlay->getDropCount(), c.left);
        EXPECT_EQ(static_cast<int>(overlay->getShownTokens().size()), c.left);
        // The listener holds a reference to this round's star counter, so it has to go before the
        // counter does.
        Director::get().events().remove(id);
    }
}

TEST_F(UISyncSceneTest, TokensReadOnThePhoneAtAnyZoomAndATapBesideTheStarTakesIt) {
    if (Node* line = hud->getChildByTag(UIYingYe::kChatZ)) line->removeFromParent(); // the guide's welcome
    for (float zoom : {scene->getMinMapScale(), 1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        scene->getMap()->setScale(zoom);
        scene->focusAtCenter(false);
        // Dropped where the middle of the screen shows the map.
        notify::post(notify::N_BAIXING_DROP_RENQI, overlay->convertToNodeSpace({320, 480}));
        run(0.5f); // landed, not yet pulsing
        const Sprite* token = overlay->getShownTokens().back().get();
        // The box is in the parent's space, which the zoom scales; its corners are converted to
        // measure the star as seen on the screen.
        const Vec2 low = token->getParent()->convertToWorldSpace({token->getBoundingBox().minX(), token->getBoundingBox().minY()});
        const Vec2 high = token->getParent()->convertToWorldSpace({token->getBoundingBox().maxX(), token->getBoundingBox().maxY()});
        EXPECT_GE(high.y - low.y, 71.0f) << "the star is as tall on the screen as a fingertip";
        // A tap that misses the star by a third of its width still takes it.
        const int popularity = gd->getRenQi();
        // For a star reaching from 284 to 356 the tap lands at 380, 24 beyond its right edge.
        tap({high.x + (high.x - low.x) / 3, (low.y + high.y) / 2});
        EXPECT_EQ(gd->getRenQi(), popularity + 1);
    }
}

TEST_F(UISyncSceneTest, OnlyTheFirstTokenOfAGameSaysWhatItIsFor) {
    // Counts the bubbles that share a parent with the newest token, so at least one token must be
    // showing.
    auto hints = [this] {
        int found = 0;
        for (const auto& child : overlay->getShownTokens().back()->getParent()->getChildren())
            found += dynamic_cast<UIHeadChat*>(child.get()) != nullptr;
        return found;
    };
    notify::post(notify::N_BAIXING_DROP_RENQI, Vec2(2000, 1000));
    EXPECT_EQ(hints(), 1);
    EXPECT_TRUE(HXHintsShown::wasShown(*gd, "renqi")) << "kept in the save";
    notify::post(notify::N_BAIXING_DROP_RENQI, Vec2(2000, 1000));
    EXPECT_EQ(hints(), 0);
}

TEST_F(UISyncSceneTest, TokensLeftAtTheEndOfTheDayAreCollected) {
    scene->restaurant().startDay();
    notify::post(notify::N_BAIXING_DROP_RENQI, Vec2(2000, 1000));
    notify::post(notify::N_BAIXING_DROP_RENQI, Vec2(2000, 1000));
    const int popularity = gd->getRenQi();
    // Collection happens within the call: no frame is run before the checks.
    scene->restaurant().endDay();
    EXPECT_EQ(gd->getRenQi(), popularity + 2);
    EXPECT_EQ(overlay->getDropCount(), 0);
    EXPECT_TRUE(overlay->getShownTokens().empty());
}

TEST_F(UISyncSceneTest, BubblesAndEmojisThatDoNotStayGoByThemselves) {
    auto a = walker(), b = walker();
    showChat(a.get(), false);
    showChat(b.get(), true);
    showEmoji(a.get(), false);
    showEmoji(b.get(), true);
    run(1.0f);
    UIEmoji* first = overlay->getEmoji(a.get());
    ASSERT_NE(first, nullptr);
    // Restarts the emoji's time at 1.0 s. At 2.2 s it is 1.2 s old and still there, at 2.7 s it is
    // 1.7 s old and gone, while the bubble shown at 0 has ended by 2.2 s.
    showEmoji(a.get(), false); // before it has gone: the same item starts over
    EXPECT_EQ(overlay->getEmoji(a.get()), first);
    // The size at which its entrance begins, so the animation has started over too.
    EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
    run(1.2f);
    EXPECT_NE(overlay->getEmoji(a.get()), nullptr); // 1.2 s after its second show
    EXPECT_EQ(overlay->getHeadChat(a.get()), nullptr); // 2.2 s after its show
    run(0.5f);
    EXPECT_EQ(overlay->getEmoji(a.get()), nullptr);
    EXPECT_NE(overlay->getEmoji(b.get()), nullptr);
    ASSERT_NE(overlay->getHeadChat(b.get()), nullptr);
    EXPECT_EQ(overlay->getHeadChat(b.get())->getLabel()->getString(), "你好");
    // A bubble that stays is removed at once when its character hides it.
    b->hideChat();
    EXPECT_EQ(overlay->getHeadChat(b.get()), nullptr);
}

TEST_F(UISyncSceneTest, AFollowerStaysPutWhenItsTargetLeavesAndGoesWhenItEnds) {
    auto a = walker();
    showEmoji(a.get(), true);
    UIEmoji* emoji = overlay->getEmoji(a.get());
    ASSERT_NE(emoji, nullptr);
    const Vec2 shown = emoji->getPosition();
    a->setPosition(a->getPosition() + Vec2(64, 32));
    run(0.1f);
    EXPECT_EQ(emoji->getPosition(), shown); // frames nobody sees do not move it
    // Followers are moved only for frames that are drawn, so the same run now brings the emoji
    // over its target.
    Director::get().setDrawing(true);
    run(0.1f);
    const Vec2 over = emoji->getPosition();
    EXPECT_FLOAT_EQ(over.x, a->getPosition().x);
    EXPECT_FLOAT_EQ(over.y, a->getPosition().y + UIOnSyncSceneBase::kDefaultOffset);

    // The test's own Ptr keeps the character alive here; resetting it below is what ends it.
    a->removeFromParent(); // off the map, still alive: the emoji waits where it was
    a->setPosition(a->getPosition() + Vec2(500, 500));
    run(0.1f);
    EXPECT_EQ(overlay->getEmoji(a.get()), emoji);
    EXPECT_EQ(emoji->getPosition(), over);
    a.reset(); // the character ends: nothing is left behind
    run(0.1f);
    EXPECT_EQ(overlay->itemCount(), 0u);
    // The flag sits on the shared Director, so it is switched off again.
    Director::get().setDrawing(false);
}

TEST_F(UISyncSceneTest, AProgressBarOfSevenSecondsIsFullAfterSevenSecondsOfFrames) {
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    ASSERT_NE(stove, nullptr);
    UIProgressData data;
    data.duration = 7;
    data.target = stove;
    notify::post(notify::N_PLAYER_PROGRESS_SHOW, EventData::object(&data));
    UIProgressBar* bar = overlay->getProgressBar(stove);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getFillWidth(), 0);
    // Half of the 7 s gives a fill of 30, the other half brings it to the full width; the half
    // unit of slack allows for time that comes in frame steps.
    run(3.5f);
    EXPECT_NEAR(bar->getFillWidth(), 30, 0.5f);
    run(3.5f);
    EXPECT_NEAR(bar->getFillWidth(), UIProgressBar::kFillWidth, 0.5f);
    // Showing sends a UIProgressData, hiding sends the target itself, which is enough to find its
    // bar.
    notify::post(notify::N_PLAYER_PROGRESS_HIDE, EventData::object<HXStaticItem>(stove));
    EXPECT_EQ(overlay->getProgressBar(stove), nullptr);
}

TEST_F(UISyncSceneTest, TheGuideSquarePausesTheGameTimeWhileItShows) {
    while (Node* line = hud->getChildByTag(UIYingYe::kChatZ)) hud->removeChild(line); // the welcome would hold the time too
    scene->restaurant().startDay();
    // Lets the clock run before the minute is read, so the pause is tested in the middle of a day.
    run(2);
    const int minute = gd->getMinutes();
    overlay->showGuideSquare({100, 100, 200, 120}, "点我");
    ASSERT_NE(overlay->getGuideSquare(), nullptr);
    // The square sits on the middle of the rectangle: 100 + 200 / 2 = 200 and 100 + 120 / 2 = 160.
    EXPECT_EQ(overlay->getGuideSquare()->getPosition(), Vec2(200, 160));
    run(3);
    EXPECT_EQ(gd->getMinutes(), minute);
    overlay->hideGuideSquare();
    EXPECT_EQ(overlay->getGuideSquare(), nullptr);
    run(3);
    EXPECT_GT(gd->getMinutes(), minute);
}

} // namespace
} // namespace pel::test
