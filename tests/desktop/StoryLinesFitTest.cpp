// Every line the guide and the stories say fits the dialogue panel at its one text size, measured with
// the font the window draws: a long line never comes out in smaller type than the others.

#include "TtfText.h"

#include "app/HXChatVO.h"
#include "ui/UIChat.h"

#include "support/SceneTest.h"

#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"

namespace {

class StoryLinesFitTest : public pel::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist"));
        pel::TextMeasurer::install(&text);
    }
    void TearDown() override {
        pel::TextMeasurer::install(nullptr);
        pel::SpriteFrameCache::get().removeAll();
        SceneTest::TearDown();
    }
    desktop::TtfText text;
};

TEST_F(StoryLinesFitTest, EveryStoryLineReadsAtTheTextSizeInBothLanguages) {
    for (const char* lang : {"en", "zh"}) {
        const pel::PropertyList::Result lines = pel::PropertyList::load(std::string(lang) + "/jqstrings.plist");
        ASSERT_TRUE(lines.ok()) << lines.error;
        for (const auto& [key, line] : lines.value.asDict()) {
            pel::Ptr<UIChat> chat = UIChat::create(nullptr);
            ASSERT_NE(chat, nullptr);
            HXChatVO vo(115, "Guide", line.asString());
            vo.addOption(1, "OK");
            chat->showJuqingSay(vo);
            EXPECT_EQ(chat->getContentLabel()->getFontSize(), UIChat::kTextSize) << lang << ": " << key;
        }
    }
}

} // namespace
