/*
 * Starts a save in a temporary folder and checks what the start leaves on disk: the tables and
 * starter rows of a new game, then the access rights of the folder and its files. Both tests
 * launch twice on one folder, so the second start meets what the first one left.
 */
#include "SaveFixture.h"

#include <filesystem>
#include <fstream>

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

    // launch lets go of the old save before opening the folder again. The new object counts from
    // 0, so 0 below means this start wrote no starter rows.
    save = launch();
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(save->selectAll("staticitem").rowCount(), 16);
    EXPECT_EQ(save->query("select * from info").rowCount(), 1);
}

TEST_F(SaveTest, TheGameKeepsItsFolderAndItsOwnFilesToThePlayer) {
    save = launch();
    save.reset();
    namespace fs = std::filesystem;
    std::ofstream(path("settings.plist")) << "<plist/>";
    std::ofstream(path("notes.txt")) << "the player's own";
    std::ofstream(path("save3.db")) << "";
    const fs::perms open = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    // Rights are set explicitly because those of a newly created file depend on the process's
    // umask.
    for (const char* name : {"save.db", "save3.db", "settings.plist", "notes.txt"}) fs::permissions(path(name), open);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);

    save = launch();
    // The start narrows the folder from 0755 to 0700 and the three game files from 0644 to 0600.
    EXPECT_EQ(fs::status(dir.path()).permissions() & fs::perms::mask, fs::perms::owner_all);
    for (const char* name : {"save.db", "save3.db", "settings.plist"})
        EXPECT_EQ(fs::status(path(name)).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write)
            << name;
    EXPECT_EQ(fs::status(path("notes.txt")).permissions() & fs::perms::mask, open);
}
