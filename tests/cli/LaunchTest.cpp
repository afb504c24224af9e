// A headless start of the game, as a player's first launch: the save is created, checked or
// upgraded before the first frame.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int runHeadless(const fs::path& dataDir, std::string& output) {
    // The variable is removed so that the folder can only come from --data-dir. Error output is
    // merged into the text, which the assertions print when a start fails.
    const pel::test::CommandRun run = pel::test::runCommand("env -u PELMORA_DATA_DIR '" PELMORA_BUILD_DIR
                                                            "/pelmora' --headless --data-dir '" +
                                                            dataDir.string() + "' --seconds 1 2>&1");
    output = run.out;
    return run.status;
}

// Every row of the query, its cells joined by "|", or one line naming the failure.
std::vector<std::string> rows(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    // Read-only, so a missing file is an error instead of a new empty database, and looking at a
    // save cannot change it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that has to be closed; closing a null one does
        // nothing.
        sqlite3_close(db);
        return {"cannot open " + file.string()};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // The error text becomes a row, so a comparison that fails on it prints the reason.
        out.push_back(std::string("error: ") + sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                // SQL NULL is spelled out to keep it apart from empty text, which leaves its cell
                // blank.
                line += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            out.push_back(line);
        }
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one; after
    // a failed prepare it is null and finalizing does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// Gives the single row, or the row count in brackets, such as "(0 rows)", so that a failed
// comparison shows what was found.
std::string one(const fs::path& file, const std::string& sql) {
    std::vector<std::string> found = rows(file, sql);
    return found.size() == 1 ? found[0] : "(" + std::to_string(found.size()) + " rows)";
}

// The whole content of a save, table by table.
std::vector<std::string> dump(const fs::path& file) {
    // Tables come sorted by name, so two dumps can be compared line by line. SQLite's own listed
    // tables are included, so a moved autoincrement counter would show too.
    std::vector<std::string> all;
    for (const std::string& table : rows(file, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
        for (const std::string& row : rows(file, "SELECT * FROM \"" + table + "\""))
            all.push_back(table + ": " + row);
    return all;
}

// The starter data of a new game. The first start goes on to begin day 1, which pays the wages
// (the day row's fifth column); the backup of day 1 is taken before that.
void expectNewGame(const fs::path& save, bool dayBegun = true) {
    EXPECT_EQ(one(save, "PRAGMA integrity_check"), "ok");
    // The name filter leaves out tables that SQLite adds itself, such as sqlite_sequence.
    EXPECT_EQ(one(save, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"), "12");
    EXPECT_EQ(one(save, "SELECT version FROM info"), "20160618");
    EXPECT_EQ(one(save, "SELECT * FROM resturant"), "1|店铺|1|2000|0");
    EXPECT_EQ(one(save, "SELECT count(*), sum(ownCount) FROM shicai WHERE id BETWEEN 1 AND 10"), "10|910");
    EXPECT_EQ(one(save, "SELECT * FROM day"), dayBegun ? "1|1|0|0|1|0" : "1|1|0|0|0|0");
    EXPECT_EQ(one(save, "SELECT count(*) FROM staticitem WHERE place=1"), "16");
}

TEST(Launch, AFirstStartCreatesTheSaveAndItsFirstBackupAndASecondChangesNothing) {
    pel::test::TempDir data;
    std::string output;
    ASSERT_EQ(runHeadless(data.path(), output), 0) << output;
    expectNewGame(data / "save.db");
    const fs::path backup = data / "save1.db";
    ASSERT_TRUE(fs::exists(backup));
    // A write-ahead log left beside the backup could hold pages that save1.db lacks; the backup
    // has to be complete as a single file.
    EXPECT_FALSE(fs::exists(data / "save1.db-wal"));
    expectNewGame(backup, false);

    // A second start resumes the day already begun: nothing is paid or written again.
    const std::vector<std::string> before = dump(data / "save.db");
    const std::vector<std::string> backupBefore = dump(backup);
    ASSERT_EQ(runHeadless(data.path(), output), 0) << output;
    EXPECT_EQ(dump(data / "save.db"), before);
    EXPECT_EQ(dump(backup), backupBefore);
}

TEST(Launch, ASaveOfRandomBytesIsKeptAsideAndTheGameStarts) {
    pel::test::TempDir data;
    std::string garbage(4096, '\0');
    // The bytes look random but are the same on each run. Byte 0 is 0 and byte 1 is 187
    // (2654435761 >> 13 = 324027, low byte 187), so the file lacks SQLite's header text.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The unnamed stream closes at the end of this statement, so the bytes are written before the
    // game starts.
    std::ofstream(data / "save.db", std::ios::binary) << garbage;

    std::string output;
    ASSERT_EQ(runHeadless(data.path(), output), 0) << output;
    expectNewGame(data / "save.db");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data.path())) {
        // rfind limited to position 0 matches only names that begin with the prefix; what follows
        // it is left open.
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) != 0) continue;
        ++kept;
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
    EXPECT_EQ(kept, 1);
}

TEST(Launch, AnOlderSaveIsUpgradedOnlyWhenItsGuideWasFinished) {
    for (const char* guide : {"phrase:13;done:1;", "phrase:4;done:0;"}) {
        SCOPED_TRACE(guide);
        pel::test::TempDir data;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "save.db").c_str(), &db), SQLITE_OK);
        // The old save has just three of the twelve tables. Level 5 and cash 43210 differ from a
        // new game's 1 and 2000, so the restaurant row tells whether progress was kept.
        const std::string old =
            "create table info(ID integer primary key autoincrement,version text);"
            "INSERT INTO info (version) VALUES ('20160503');"
            "CREATE TABLE resturant (id integer primary key autoincrement,name text,level integer,cash integer,"
            "renqi integer);"
            "INSERT INTO resturant VALUES (1,'店铺',5,43210,77);"
            "CREATE TABLE ext (id integer primary key,data text);"
            "INSERT INTO ext VALUES (1,'" + std::string(guide) + "');";
        ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the run, so that this connection holds no lock on the file the game opens.
        sqlite3_close(db);

        std::string output;
        ASSERT_EQ(runHeadless(data.path(), output), 0) << output;
        const fs::path save = data / "save.db";
        // Both saves end at the new version; only the rest of the content tells an upgrade from a
        // fresh start.
        EXPECT_EQ(one(save, "SELECT version FROM info"), "20160618");
        if (std::string(guide).find("done:1") != std::string::npos) {
            EXPECT_EQ(one(save, "SELECT * FROM resturant"), "1|店铺|5|43210|77");
            // The restaurant row is carried over unchanged, but the guide record is replaced as a
            // whole: phrase goes from 13 to 12 and the other entries are all 1.
            EXPECT_EQ(one(save, "SELECT data FROM ext WHERE id=1"),
                      "guaji:1;juqing:1;done:1;daojushop:1;yf:1;phrase:12;lh:1;xiaozhen:1;changetype:1;rcsc:1;gjp:1;yggl:1;");
        } else {
            // With done:0 the old progress is dropped: level 5 and cash 43210 give way to the
            // starter row.
            expectNewGame(save);
            // The guide takes its unlock record at the start: ext row 1 exists, empty.
            EXPECT_EQ(one(save, "SELECT * FROM ext"), "1|");
        }
    }
}

} // namespace
