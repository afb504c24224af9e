#pragma once
// The save: one SQLite database "save.db" in the writable directory, reached through one connection that
// stays open from init() until the object ends (or a restore swaps the file). Statements are prepared
// once and reused; every value is bound as a parameter, so a name with quotes in it is stored as typed.
// The file runs in write-ahead-log mode: a write is in the file when its call returns, so a crash or a
// kill of the game loses nothing that was reported as done.
//
// Writes never throw and never crash on a full or read-only disk: they log a line and return false
// (insertCommit returns 0). A damaged save.db is kept aside under a new name and replaced by the newest
// good backup, or by a new game; takeStartupNotice() then holds the text key the HUD shows the player.

#include "save/UTSaveBackups.h"
#include "save/UTSaveTable.h"
#include "save/UTSaveValue.h"
#include "save/UTStatementCache.h"

#include <initializer_list>
#include <string>
#include <vector>

struct sqlite3;

class UTSaveGame {
public:
    static constexpr const char* kFileName = "save.db";

    // Text keys of the start-up notices (looked up in the localisation tables by the HUD).
    static constexpr const char* kNoticeRestored = "存档损坏，已恢复最近的备份";
    static constexpr const char* kNoticeNewGame = "存档损坏，已开始新游戏";
    static constexpr const char* kNoticeUnsaved = "存档无法打开，本次进度不会保存";

    UTSaveGame();
    virtual ~UTSaveGame();
    UTSaveGame(const UTSaveGame&) = delete;
    UTSaveGame& operator=(const UTSaveGame&) = delete;

    // Sets the save path (writable directory + "save.db"), opens the save and runs checkSaveData().
    virtual bool init();
    // Writes the rows of a new game on the open save; nothing here, the game state overrides it.
    virtual void setupStarterData();

    // The save that init() opened and that has not ended yet (the daily backups write it), or nullptr.
    static UTSaveGame* active();

    // ---------------------------------------------------------------- save life cycle

    // New file or no "info" row: schema and starter data. Old version: upgrade. Current: nothing.
    // Also run after a rewind has replaced the file.
    void checkSaveData();
    // The twelve tables, the version stamped right after "info".
    void setupStructure();
    // Rebuilds the file at the current version, carrying over what getUpgradedStarterSQLs returns; a new
    // game starts when that is nothing.
    void upgradeSaveData(const std::string& fromVersion, const std::string& toVersion);
    // The statements that carry an old save's content into a new file (empty: a new game starts).
    std::vector<std::string> getUpgradedStarterSQLs(const std::string& fromVersion, const std::string& toVersion);

    // One notice for the player about what happened to the save at start-up ("" when none); taking it
    // clears it.
    std::string takeStartupNotice();

    // ---------------------------------------------------------------- connection

    // Makes sure the connection is open; true when it is. Readers need not call it: the connection
    // stays open between operations.
    bool openDB();
    // Closes the connection. Only a restore and the end of the game need it: readers and writers
    // leave the connection open (reopening runs the integrity check again).
    void closeDB();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& savePath() const { return savePath_; }

    // Runs statement text. With values: one statement, prepared once and reused, the values bound to its
    // "?" in order. Without: any number of statements, run once (the empty text does nothing).
    bool execSql(const std::string& sql, std::initializer_list<UTSaveValue> values = {});
    // Runs one query; its result holds the column names and the rows as text. A failed query logs and
    // gives a result whose ok() is false.
    UTSaveTable query(const std::string& sql, std::initializer_list<UTSaveValue> values = {});
    // "SELECT * FROM" the table: every row, and the row of one id.
    UTSaveTable selectAll(const std::string& table);
    UTSaveTable selectRow(const std::string& table, int id);

    // ---------------------------------------------------------------- statement builders

    // Insert one row: insertBegin, one insertAddKVPair per column, insertCommit (the new row's id, 0 when
    // the insert failed). A second insertBegin discards what was pending.
    void insertBegin(const std::string& table);
    void insertAddKVPair(const std::string& column, int value);
    void insertAddKVPair(const std::string& column, const std::string& value);
    void insertAddKVPair(const std::string& column, const char* value);
    int insertCommit();

    // Update one row by id: updateBegin, updateWhereId, one updateAddKVPair per column, updateCommit.
    void updateBegin(const std::string& table);
    void updateAddKVPair(const std::string& column, long long value); // 64 bits on every platform (timestamps)
    void updateAddKVPair(const std::string& column, int value);
    void updateAddKVPair(const std::string& column, bool value); // stored as 1 or 0
    void updateAddKVPair(const std::string& column, const std::string& value);
    void updateAddKVPair(const std::string& column, const char* value);
    void updateWhereId(int id);
    bool updateCommit();

    bool deleteRow(const std::string& table, int id);

    // One insert statement that recreates every row of the table, values as quoted text literals
    // ("" for an empty or missing table). Used to carry a table into an upgraded save.
    std::string exportTableAsSQL(const std::string& table);
    // The text made safe for the inside of a single-quoted SQL literal: each ' doubled, nothing else.
    static std::string addSlashes(const std::string& text);

    // ---------------------------------------------------------------- backups

    // The daily backups "save%d.db" beside the save.
    const UTSaveBackups& backups() const { return backups_; }
    // Writes a consistent, self-contained copy of the live save to `path` (through a temporary file,
    // renamed into place when complete). False, logged, when it cannot be written.
    bool writeBackup(const std::string& path);
    // Replaces save.db with the backup of `day` and reopens it; the caller then runs checkSaveData() and
    // reloads. False, with the live save left as it was, when that backup is missing or damaged.
    bool restoreBackup(int day);
    bool restoreFrom(const std::string& backupPath);
    // A path no file has yet for keeping a save aside: `stem` + "-<UTC time>" (+ "-2", "-3", ... when
    // taken) + `extension`.
    static std::string unusedPathFor(const std::string& stem, const std::string& extension);
    // Removes save.db (and its log files) and reopens an empty one; the caller then runs checkSaveData()
    // and reloads. False, with the save reopened as it was, when the file cannot be removed.
    bool discardSave();

private:
    bool openConnection();
    void configureConnection();
    // True when the open file is a database that passes SQLite's integrity check.
    bool passesIntegrityCheck();
    // Keeps a damaged save.db (and its log files) aside, then restores the newest good backup or leaves
    // no file for a new game.
    void recoverFromDamage();
    // Runs a prepared, cached statement with `values` bound; rows, when wanted, go into `out`.
    bool run(const std::string& sql, const std::vector<UTSaveValue>& values, UTSaveTable* out);
    void logFailure(const char* what, const std::string& sql) const;

    sqlite3* db_ = nullptr;
    bool inMemory_ = false; // the file could not be opened: this session plays on a save in memory
    std::string savePath_;
    UTSaveBackups backups_;
    UTStatementCache statements_;
    std::string startupNotice_;

    std::string insertTable_;
    std::string insertColumns_;
    std::vector<UTSaveValue> insertValues_;
    std::string updateTable_;
    std::string updateColumns_;
    std::vector<UTSaveValue> updateValues_;
    int updateRowId_ = 0;
};
