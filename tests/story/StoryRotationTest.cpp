// The day's story at 12:00: locked until the guide is done, the first willing story in the order
// cat, contest, beggar, look-around takes the day, one at a time, and the ones that decline leave
// nothing in the save.

#include "StoryFixture.h"

namespace {

using pel::test::StoryFixture;

class StoryRotationTest : public StoryFixture {
protected:
    void newGame() {
        TearDown();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        SetUp();
    }
};

TEST_F(StoryRotationTest, LockedStoriesLetNoonPassWithoutWritingAnything) {
    start();
    openOnDay(6);
    ASSERT_TRUE(runToMinute(181));
    EXPECT_EQ(stories()->getCurrentPack(), nullptr);
    EXPECT_EQ(gd->save().selectAll("juqing").rowCount(), 0);
}

TEST_F(StoryRotationTest, TheFirstWillingStoryInTheOrderTakesTheDay) {
    struct Case {
        const char* what;
        int day;
        std::map<int, std::string> records;
        int expected; // 0: none
    } cases[] = {
        {"a new game meets the girl first", 1, {}, 4},
        {"the cat before a running contest", 7, {{4, "state:2;"}, {5, "isStart:1;startDay:3;"}}, 4},
        {"the contest from day 6", 6, {{4, "state:1;"}}, 5},
        {"no contest before day 6; the beggar never comes", 5, {{4, "state:1;"}}, 6},
        {"the contest waits for its day", 6, {{4, "state:1;"}, {5, "cdDay:9;"}}, 6},
        {"nobody", 8, {{4, "state:1;"}, {5, "cdDay:12;"}, {6, "cdDay:9;"}}, 0},
        {"the visitors are done", 3, {{4, "state:1;"}, {6, "isDone:1;allowCount:9;"}}, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) newGame();
        first = false;
        finishGuide();
        for (const auto& [type, text] : c.records) saveRecord(type, text);
        start();
        openOnDay(c.day);
        ASSERT_TRUE(runToMinute(179));
        EXPECT_EQ(stories()->getCurrentPack(), nullptr) << c.what;
        ASSERT_TRUE(runToMinute(180));
        EXPECT_EQ(runningType(), c.expected) << c.what;
        for (int type : {3, 4, 5, 6}) {
            if (type == c.expected || c.records.count(type)) continue;
            EXPECT_EQ(gd->getJuQingData(type), nullptr) << c.what << ": story " << type;
            EXPECT_EQ(gd->save().selectRow("juqing", type).rowCount(), 0) << c.what << ": story " << type;
        }
        // One story at a time: asking again changes nothing.
        const HXJuQingPackBase* running = stories()->getCurrentPack();
        stories()->happen();
        EXPECT_EQ(stories()->getCurrentPack(), running) << c.what;
    }
}

} // namespace
