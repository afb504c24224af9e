/*
 * Checks the answer options of one dialogue line: their order, the limit of three, relabelling by
 * id, and a copy taken inside an event listener, which must keep text and options once the posted
 * line is gone.
 */
#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "engine/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(HXChatVO, OptionsKeepTheirOrderUpToThreeAndSurviveACopy) {
    HXChatVO line(101, "Xiao Mei", "Shall we?");
    EXPECT_TRUE(line.addOption(30, "yes"));
    EXPECT_TRUE(line.addOption(10, "no"));
    EXPECT_TRUE(line.addOption(20, "later"));
    EXPECT_FALSE(line.addOption(40, "fourth")) << "a line has at most three answers";
    // Relabelling succeeds although three options are stored, because it adds none; id 10 stays in
    // second place.
    EXPECT_TRUE(line.addOption(10, "never")) << "an existing id is relabelled in place";

    const std::vector<std::pair<int32_t, std::string>> expected = {{30, "yes"}, {10, "never"}, {20, "later"}};
    EXPECT_EQ(line.options(), expected);

    // The dialogue panel keeps its own copy of a posted line; the copy must not depend on the poster's.
    HXChatVO kept;
    {
        HXChatVO posted = line;
        pel::EventDispatcher events;
        events.listen(notify::N_UI_JUQING_CHAT,
                      [&](const pel::EventData& e) { kept = *e.as<HXChatVO>(); });
        // The event carries the address of posted, so a listener that needs the line later has to
        // copy the object, not the pointer.
        events.post(notify::N_UI_JUQING_CHAT, pel::EventData::object(&posted));
    }
    EXPECT_EQ(kept.options(), expected);
    EXPECT_EQ(kept.content, "Shall we?");
    ASSERT_NE(kept.option(20), nullptr);
    EXPECT_EQ(*kept.option(20), "later");
    EXPECT_EQ(kept.option(99), nullptr);
    EXPECT_FALSE(HXChatVO().hasOptions());
}
