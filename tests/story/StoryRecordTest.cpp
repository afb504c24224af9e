// A story's saved progress: the record text, the empty name, and its row in the save.

#include "StoryFixture.h"

namespace {

using pel::test::StoryFixture;

TEST(StoryRecord, ReadsTheKeyValueText) {
    struct Case {
        const char* data;
        std::map<std::string, int> values;
    } cases[] = {
        {"cdDay:5;isDone:1;", {{"cdDay", 5}, {"isDone", 1}}},
        {"", {}},
        {"a:1;;b:2;", {{"a", 1}, {"b", 2}}},       // an empty piece is skipped
        {":2;state:-3x;", {{"", 2}, {"state", -3}}}, // the empty name; a number read up to its first non-digit
        {"a:1;a:4;", {{"a", 4}}},                    // a later duplicate wins
    };
    for (const Case& c : cases) {
        auto record = HXJuQingVO::create(5, c.data);
        EXPECT_EQ(record->type, 5);
        EXPECT_EQ(record->values, c.values) << c.data;
        EXPECT_EQ(record->getValFor("missing"), 0) << c.data;
        EXPECT_EQ(record->values.count("missing"), 0u) << "reading adds nothing";
    }
}

TEST(StoryRecord, TheEmptyNameRoundTrips) {
    auto record = HXJuQingVO::create(5, "");
    record->setValFor(fieldMatchType, 2);
    EXPECT_EQ(record->getData(), ":2;");
    EXPECT_EQ(HXJuQingVO::create(5, record->getData())->getValFor(""), 2);
}

class StoryStorageTest : public StoryFixture {};

TEST_F(StoryStorageTest, FirstSaveInsertsTheRowLaterSavesUpdateItAndALoadReadsItBack) {
    gameState();
    EXPECT_EQ(gd->getJuQingData(5), nullptr);
    auto record = HXJuQingVO::create(5, "");
    record->setValFor(fieldMatchIsStart, 1);
    gd->modifyJuQingData(record.get());
    EXPECT_EQ(gd->save().selectRow("juqing", 5).text(0, 1), "isStart:1;");
    record->setValFor(fieldMatchType, 3);
    gd->modifyJuQingData(record.get());
    EXPECT_EQ(gd->save().selectAll("juqing").rowCount(), 1);
    EXPECT_EQ(gd->getJuQingData(5)->getValFor(""), 3) << "the game state's copy follows the story's record";

    gd->loadJuQingData();
    ASSERT_NE(gd->getJuQingData(5), nullptr);
    EXPECT_EQ(gd->getJuQingData(5)->values, record->values);
}

} // namespace
