/*
 * Launches twice in one folder: the first start creates the file, the tables, a single version
 * stamp and the starter rows, and the second must find them and add nothing.
 */
#include "SaveFixture.h"

#include <filesystem>

TEST_F(SaveTest, NewGameHasTheTablesTheStampAndTheStarterRowsOnce) {
    save = launch();
    EXPECT_EQ(save->newGames, 1);
    EXPECT_TRUE(std::filesystem::exists(path("save.db")));
    for (const auto& table : UTSaveSchema::kTables) EXPECT_TRUE(save->selectAll(table.name).ok()) << table.name;
    UTSaveTable info = save->query("select * from info");
    ASSERT_EQ(info.rowCount(), 1);
    EXPECT_EQ(info.text(0, 1), "20160618");
    UTSaveTable resturant = save->selectRow("resturant", 1);
    ASSERT_EQ(resturant.rowCount(), 1);
    EXPECT_EQ(resturant.text(0, 1), "店铺");
    EXPECT_EQ(resturant.intValue(0, 3), 2000);
    EXPECT_EQ(save->selectAll("shicai").rowCount(), 10);
    EXPECT_EQ(save->selectAll("staticitem").rowCount(), 16);
    EXPECT_EQ(save->selectAll("employee").rowCount(), 0);
    EXPECT_TRUE(save->takeStartupNotice().empty());

    // launch() destroys the held save before opening the next. The counter belongs to the new
    // object, so 0 means this start did not ask for starter data.
    save = launch();
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(save->selectAll("staticitem").rowCount(), 16);
    EXPECT_EQ(save->query("select * from info").rowCount(), 1);
}
