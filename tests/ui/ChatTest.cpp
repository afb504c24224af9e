// The dialogue panel: story lines answered by a tap, staff lines closed, lines dropped at a day change.

#include "UIFixture.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "ui/UIChat.h"
#include "ui/UITextSize.h"

namespace pel::test {
namespace {

// Opens the dialogue panel with a line built by line(), taps its buttons and compares the
// notifications it posts with the expected ones. open() shows the line as a story line or as a
// staff line: the first is answered through its buttons and posts the choice, the second is merely
// closed and posts nothing. SetUp loads the portraits and starts the recording that fills posted,
// so both must happen before a panel is opened.
class ChatTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist")); // the portraits
        record({notify::N_UI_JUQING_CHOSEN, notify::N_UI_JUQING_NEXT});
    }
    // The line is set before the panel joins the scene, and the run outlasts the opening
    // animation, so that positions read afterwards are final.
    Ptr<UIChat> open(const HXChatVO& line, bool story = true) {
        auto chat = UIChat::create(nullptr);
        if (story) chat->showJuqingSay(line);
        else chat->showEmployeeSay(line);
        scene->addChild(chat, 5);
        run(UIPanelBase::kAnimSeconds + 0.05f);
        return chat;
    }
    // Options are added in the order of the list, and an empty list gives a line that has none.
    // Role 115 is also the number in the portrait's frame name, head115B.png.
    static HXChatVO line(std::initializer_list<std::pair<int, const char*>> options) {
        HXChatVO vo(115, "Old Wang", "Boss, a word?");
        for (const auto& [id, label] : options) vo.addOption(id, label);
        return vo;
    }
};

TEST_F(ChatTest, AStoryLineShowsItsOptionsInTheOrderAddedAndPostsTheOneTappedOnce) {
    struct Case {
        HXChatVO line;
        std::vector<float> xs;
        float scaleX;
        std::size_t tapped;
        std::string posted;
    };
    // Two buttons stand 284 apart around 0.5, three stand 190 apart around 2 and are drawn
    // narrower. The ids 30, 10, 20 are out of order on purpose: the second button must post 10,
    // whereas buttons sorted by id would post 20 there.
    const Case cases[] = {
        {line({{9091, "Turn back time"}}), {0}, 0.841f, 0, "N_UI_JUQING_CHOSEN 9091"},
        {line({{101, "继续"}, {102, "轰他走"}}), {-141.5f, 142.5f}, 0.841f, 1, "N_UI_JUQING_CHOSEN 102"},
        {line({{30, "a"}, {10, "b"}, {20, "c"}}), {-188, 2, 192}, 0.555f, 1, "N_UI_JUQING_CHOSEN 10"},
    };
    for (const Case& c : cases) {
        posted.clear();
        auto chat = open(c.line);
        EXPECT_FALSE(chat->getCloseButton()->isVisible()) << "a story line is left only by its answers";
        const auto& buttons = chat->getAnswerButtons();
        ASSERT_EQ(buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), c.xs[i]);
            EXPECT_FLOAT_EQ(buttons[i]->getScaleX(), c.scaleX);
            EXPECT_EQ(chat->getChoiceCaptions()[i]->getString(), c.line.options()[i].second);
            // Captions are nodes of their own beside the buttons, so their places are checked
            // separately.
            EXPECT_FLOAT_EQ(chat->getChoiceCaptions()[i]->getPositionX(), c.xs[i]);
        }
        const Vec2 at = centreOf(buttons[c.tapped].get());
        tap(at);
        run(0.05f);
        tap(at);
        // The second tap came while the panel was closing and must add no second entry.
        EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        run(UIPanelBase::kAnimSeconds);
        EXPECT_EQ(chat->getParent(), nullptr);
    }
}

TEST_F(ChatTest, ALineWithoutOptionsIsAcknowledgedByNextOnly) {
    auto chat = open(line({}));
    EXPECT_FALSE(chat->getCloseButton()->isVisible());
    ASSERT_EQ(chat->getAnswerButtons().size(), 1u);
    EXPECT_TRUE(chat->getChoiceCaptions().empty());
    EXPECT_EQ(chat->getNameLabel()->getString(), "Old Wang");
    EXPECT_EQ(chat->getContentLabel()->getString(), "Boss, a word?");
    EXPECT_EQ(chat->getPortrait()->displayFrameName(), "head115B.png");
    const Vec2 at = centreOf(chat->getAnswerButtons()[0].get());
    tap(at);
    // Both taps fall in the same moment, with no animation step between them, and still only one
    // notification may go out.
    tap(at);
    EXPECT_EQ(posted, std::vector<std::string>{"N_UI_JUQING_NEXT"});
}

TEST_F(ChatTest, ALongLineAndALongNameGetSmallerTypeAndStayClearOfTheButtons) {
    // As long as the longest line the game says (about 190 characters).
    HXChatVO vo(115, "Chen the Fire-Keeper", "Boss, the soup is "
                                                   "cold, the rice is hard, and the waiter has not looked at me once "
                                                   "since I sat down at this table an hour ago. The tea is weak and the bench is wobbly. "
                                                   "Shall I stay?");
    vo.addOption(1, "Stay");
    auto chat = open(vo);
    const Label* content = chat->getContentLabel();
    EXPECT_LT(content->getFontSize(), UIChat::kTextSize);
    const float top = chat->getAnswerButtons()[0]->getBoundingBox().maxY();
    // The text hangs down from its position, so its lower edge is the position less the height,
    // and that edge must lie above the button's top.
    EXPECT_GT(content->getPositionY() - content->getContentSize().height, top);
    const Rect name = chat->getNameLabel()->getBoundingBox(), plate = chat->getNamePlate()->getBoundingBox();
    EXPECT_GE(name.minY(), plate.minY());
    EXPECT_LE(name.maxY(), plate.maxY());
    EXPECT_GE(chat->getNameLabel()->getFontSize(), uitext::kMinSize);

    // The same panel and label are used again. The size has to be worked out anew from kTextSize,
    // not carried on from the smaller type of the long line.
    chat->showSay(115, "Wang", "Hello");
    EXPECT_FLOAT_EQ(content->getFontSize(), UIChat::kTextSize) << "a short line is drawn at full size again";
}

TEST_F(ChatTest, AStaffLineIsClosedWithoutAnAnswer) {
    auto chat = open(line({{1, "ignored"}}), false);
    EXPECT_TRUE(chat->getCloseButton()->isVisible());
    ASSERT_EQ(chat->getAnswerButtons().size(), 1u);
    EXPECT_TRUE(chat->getChoiceCaptions().empty()) << "a staff line's options are ignored";
    tap(chat->getAnswerButtons()[0].get());
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(chat->getParent(), nullptr);
    EXPECT_TRUE(posted.empty());

    // The first panel was closed by its answer button; this one goes by the close button, and
    // neither way posts anything.
    auto again = open(line({}), false);
    tap(again->getCloseButton());
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_TRUE(posted.empty());
}

TEST_F(ChatTest, TheDayChangeRemovesAnOpenLineAtOnceWithoutAnAnswer) {
    auto chat = open(line({{101, "继续"}, {102, "轰他走"}}));
    const Vec2 at = centreOf(chat->getAnswerButtons()[0].get());
    events().post(notify::N_SCENE_CLOSE_PANELS);
    run(UIPanelBase::kAnimSeconds + 0.05f);
    // This also shows that the scene holds the panel. Without that, the reset below would destroy
    // it and the expiry check would prove nothing about the day change.
    ASSERT_NE(chat->getParent(), nullptr) << "a line does not close on a touch outside";
    Weak<UIChat> weak = chat;
    chat.reset(); // the scene holds the only reference, so the day change ends the panel
    events().post(notify::N_GAMEDATA_TODAY_CHANGED);
    // No time has run since the post, so the panel must go without a closing animation.
    EXPECT_TRUE(weak.expired());
    tap(at);
    EXPECT_TRUE(posted.empty());
    // The destroyed panel must have taken its listener with it, or the next day change would call
    // into a dead object.
    EXPECT_EQ(events().listenerCount(notify::N_GAMEDATA_TODAY_CHANGED), 0u);
}

} // namespace
} // namespace pel::test
