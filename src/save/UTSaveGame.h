#pragma once
// The save: one SQLite database "save.db" in the writable directory, reached through one connection that
// stays open from init() until the object ends (or a restore swaps the file). Statements are prepared
// once and reused; every value is bound as a parameter, so a name with quotes in it is stored as typed.
// The file runs in write-ahead-log mode: a write is in the file when its call returns, so a crash or a
// kill of the game loses nothing that was reported as done.
//
// The data folder is claimed at init(); a second copy of the game on the same folder, a read-only
// folder or a read-only save plays on a copy of the player's save in memory and never writes the file.
// A damaged save.db, one stamped with a version this game does not know, or one missing a table, a
// column or the restaurant row, or holding numbers no clamp can make sound, is kept aside under a new
// name and replaced by the newest good backup, or by a new game; a missing or empty one beside good
// backups is replaced by the newest. Writes never throw and never crash on a full or read-only disk:
// they log a line, and the first such failure tells the player once that progress is not being kept
// (onProgressNotKept). A disk without room has the save held in memory from then on, written back
// whole once there is room; on a read-only one a write returns false (insertCommit 0) and every later
// write tries again.
//
// startupNotice() holds the text key of what happened to the save at start-up, for the HUD.
#include "save/UTSaveBackups.h"
#include "save/UTSaveLock.h"
#include "save/UTSaveTable.h"
#include "save/UTSaveWorker.h"
#include "save/UTSaveValue.h"
#include "save/UTStatementCache.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

class UTSaveGame {
public:
    static constexpr const char* kFileName = "save.db";

    // Text keys of the start-up notices (looked up in the localisation tables by the HUD).
    static constexpr const char* kNoticeRestored = "存档损坏，已恢复最近的备份";
    static constexpr const char* kNoticeMissingRestored = "存档不见了，已恢复最近的备份";
    static constexpr const char* kNoticeNewGame = "存档损坏，已开始新游戏";
    static constexpr const char* kNoticeUnsaved = "存档无法打开，本次进度不会保存";
    static constexpr const char* kNoticeNotKept = "存档无法写入，本次进度不会保存";
    static constexpr const char* kNoticeVersionRestored = "存档版本无法识别，已恢复最近的备份";
    static constexpr const char* kNoticeVersionNewGame = "存档版本无法识别，已开始新游戏";

    UTSaveGame();
    virtual ~UTSaveGame();
    UTSaveGame(const UTSaveGame&) = delete;
    UTSaveGame& operator=(const UTSaveGame&) = delete;

    // Sets the save path (writable directory + "save.db"), claims the folder, clears what a cut-short
    // backup left there, opens the save and runs checkSaveData().
    virtual bool init();
    // Writes the rows of a new game on the open save; nothing here, the game state overrides it.
    virtual void setupStarterData();

    // The save that init() opened and that has not ended yet (the daily backups write it), or nullptr.
    static UTSaveGame* active();

    // ---------------------------------------------------------------- save life cycle

    // Empty file: schema and starter data. Old version: upgrade. Current: nothing. A save this game
    // cannot use (an unknown version, a missing table, column or restaurant row) is kept aside first.
    // Also run after a rewind has replaced the file.
    void checkSaveData();
    // The twelve tables, the version stamped right after "info".
    void setupStructure();
    // Rebuilds the file at the current version, carrying over what getUpgradedStarterSQLs returns; a new
    // game starts when that is nothing.
    void upgradeSaveData(const std::string& fromVersion, const std::string& toVersion);
    // The statements that carry an old save's content into a new file (empty: a new game starts). They
    // run on the new file with the old one attached as "old", so no value passes through their text.
    std::vector<std::string> getUpgradedStarterSQLs(const std::string& fromVersion, const std::string& toVersion);

    // One notice for the player about what happened to the save at start-up ("" when none), as a text
    // key of the localisation tables; taking it clears it.
    const std::string& startupNotice() const { return startupNotice_; }
    std::string takeStartupNotice();
    // False while this session's progress does not reach the save file: a copy in memory, or writes
    // that fail (a full disk) until one goes through again.
    bool keepsProgress() const { return !inMemory_ && !writesFailing_ && !heldInMemory_; }
    // Writes back a save held in memory for want of room, and waits for the backups under way; false
    // when this session's progress could not all be saved. The end of the game runs it.
    bool finishSession();
    // True when this session plays on a save in memory and leaves the file alone.
    bool playsInMemory() const { return inMemory_; }
    // Folds the write-ahead log into the save and empties it (the end of every game day).
    void checkpoint();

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
    void updateAddKVPair(const std::string& column, long value);
    void updateAddKVPair(const std::string& column, int value);
    void updateAddKVPair(const std::string& column, bool value); // stored as 1 or 0
    void updateAddKVPair(const std::string& column, const std::string& value);
    void updateAddKVPair(const std::string& column, const char* value);
    void updateWhereId(int id);
    bool updateCommit();

    bool deleteRow(const std::string& table, int id);

    // ---------------------------------------------------------------- batches

    // The writes between beginBatch() and endBatch() reach the file together, in one transaction,
    // when endBatch() returns: a burst of writes in one frame (the close of business books every
    // payment at once) costs one commit instead of one each. A write or the commit that fails in a
    // batch ends it: the batch's writes are made again one at a time, as they would have been
    // without it, so that a failing disk loses nothing a batch held. Statement text run without
    // values (execSql) ends the batch first. Batches do not nest: a beginBatch() in a batch, or an
    // endBatch() outside one, does nothing.
    void beginBatch();
    bool endBatch();
    bool inBatch() const { return batching_; }
    // A batch for the life of the object.
    class Batch {
    public:
        explicit Batch(UTSaveGame& save) : save_(save), owns_(!save.inBatch()) { save_.beginBatch(); }
        ~Batch() {
            if (owns_) save_.endBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UTSaveGame& save_;
        bool owns_;
    };

    // The text made safe for the inside of a single-quoted SQL literal: each ' doubled, nothing else.
    static std::string addSlashes(const std::string& text);

    // ---------------------------------------------------------------- backups

    // The daily backups "save%d.db" beside the save, once the backups under way are on the disk.
    const UTSaveBackups& backups() const {
        worker_.drain();
        return backups_;
    }
    // The backup of `day` as the save stands now, written off the game's frames, then the backups
    // too old to keep removed. False when no backup can be taken (a save in memory); a failure
    // on the way is logged.
    bool backupDayInBackground(int day);
    // The day's checkpoint, off the game's frames (see checkpoint()).
    void checkpointInBackground();
    // Waits for the backup and checkpoint under way.
    void finishBackgroundWork() const { worker_.drain(); }
    // Whether the backup of `day` is on the disk or being written, without waiting for it.
    bool hasBackupOf(int day) const { return day == backupDayPosted_ || backups_.exists(day); }
    // Writes a consistent, self-contained copy of the live save to `path` (through a temporary file,
    // renamed into place when complete). False, logged, when it cannot be written.
    bool writeBackup(const std::string& path);
    // The day's backup of the active save: writes backup `day`, then removes backups day-8, day-9,
    // ... down to the first one that is missing. False (logged, nothing pruned) when there is no
    // active save or the backup cannot be written; the game goes on.
    static bool backupActiveSave(int day);
    // The same off the game's frames (backupDayInBackground); false without an active save.
    static bool backupActiveSaveInBackground(int day);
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

    // Tests only: called at each step of restoring a backup over an unusable save, by name.
    static void (*recoveryStepHook)(const char* step);

protected:
    // Called once, when a write after the start fails for a reason of the disk (full, read-only, gone):
    // the player should hear that progress is not being kept. Nothing here; the game state tells them.
    virtual void onProgressNotKept() {}

private:
    enum class Problem { Damaged, UnknownVersion, Missing };

    // Writes the database open in `source` to `path` as a self-contained file, through a temporary file
    // renamed into place; touches nothing of the save, so the worker may run it.
    static bool copyInto(sqlite3* source, const std::string& path);

    bool openConnection();
    // Plays on a copy of save.db in memory (or, when it cannot be read, a new game in memory), leaving
    // the file as it is, and says so in the start-up notice.
    bool openInMemory();
    void configureConnection();
    // Keeps save.db (and its log files) aside, then restores the newest good backup or leaves no file
    // for a new game; the notice says which, for `problem`. False when save.db could not be moved or
    // no backup could be copied.
    bool keepAsideAndRecover(Problem problem);
    // A save.db that is missing, empty, or not a file the game can open, beside a usable backup: the
    // backup is restored. False when there was nothing to do.
    bool recoverMissingOrUnopenable();
    // The backups that are sound saves of this version, the newest first.
    std::vector<std::string> usableBackupsNewestFirst() const;
    // A fresh, empty connection in memory in place of the current one.
    void replaceWithEmptyMemory();
    // The disk has no room for a write: the session goes on with the save copied into memory. False
    // when it cannot be copied (the write then fails as it is).
    bool holdInMemory();
    // Writes the save held in memory back to the file and goes on there; at most once in
    // kWriteBackInterval unless `now`. True when nothing is held in memory any more.
    bool tryWriteBack(bool now);
    // Puts in place a save written back whole whose rename over save.db a kill cut short.
    void finishCutShortWriteBack();
    // Counts a failed statement; failures of the disk tell the player once.
    void noteFailure(int rc);
    // Runs a prepared, cached statement with `values` bound; rows, when wanted, go into `out`.
    bool run(const std::string& sql, const std::vector<UTSaveValue>& values, UTSaveTable* out);
    void logFailure(const char* what, const std::string& sql) const;
    // Ends the batch without its transaction and makes its writes again one at a time.
    void abandonBatch();
    // Runs a transaction's BEGIN, COMMIT or ROLLBACK, prepared once like every statement.
    bool runControl(const std::string& sql);

    sqlite3* db_ = nullptr;
    bool inMemory_ = false;     // this session plays on a save in memory, the file is left alone
    bool holdsFolder_ = true;   // false: another running copy of the game holds the data folder
    bool started_ = false;      // init() is done: later disk failures are told, not noted for start-up
    bool writesFailing_ = false; // the last write the disk refused has not been followed by one it took
    bool toldNotKept_ = false;
    bool heldInMemory_ = false; // the disk had no room: the save lives in memory until written back
    std::chrono::steady_clock::time_point lastWriteBackTry_;
    static constexpr std::chrono::seconds kWriteBackInterval{2};
    bool afresh_ = false;       // the save was discarded for a new game: no backup is restored over it
    std::string savePath_;
    UTSaveLock lock_;
    UTSaveBackups backups_;
    mutable UTSaveWorker worker_;
    // Set while the day's checkpoint waits for or runs on the worker.
    std::shared_ptr<std::atomic<bool>> checkpointPending_ = std::make_shared<std::atomic<bool>>(false);
    int backupDayPosted_ = 0; // the day of the last backup handed to the worker
    UTStatementCache statements_;
    std::string startupNotice_;

    std::string insertTable_;
    std::string insertColumns_;
    std::vector<UTSaveValue> insertValues_;
    std::string updateTable_;
    std::string updateColumns_;
    std::vector<UTSaveValue> updateValues_;
    int updateRowId_ = 0;

    bool batching_ = false;
    std::vector<std::pair<std::string, std::vector<UTSaveValue>>> batched_; // the batch's writes so far
};
