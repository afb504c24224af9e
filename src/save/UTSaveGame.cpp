#include "save/UTSaveGame.h"

#include "save/UTMathStrings.h"
#include "save/UTSaveSchema.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

UTSaveGame* activeSave = nullptr;

// An identifier in double quotes, an embedded double quote doubled.
std::string quotedName(const std::string& name) {
    return "\"" + utmath::replace_all_distinct(name, "\"", "\"\"") + "\"";
}

std::string quotedText(const std::string& text) { return "'" + UTSaveGame::addSlashes(text) + "'"; }

enum class FileHealth { Good, Damaged, Unreadable };

// Runs SQLite's integrity check on an open connection. A file that is not a database or whose pages
// are inconsistent is damaged; any other failure (I/O, permissions, locks) says nothing about the file.
FileHealth checkHealth(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* first = sqlite3_column_text(check, 0);
            verdict = first ? reinterpret_cast<const char*>(first) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return FileHealth::Damaged;
    if (rc != SQLITE_OK) return FileHealth::Unreadable;
    return verdict == "ok" ? FileHealth::Good : FileHealth::Damaged;
}

// False for a file that exists, is not empty and does not begin as a SQLite database does. Such a file
// is judged before SQLite opens it, because opening it would discard the log file beside it.
bool mayBeDatabase(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == 0 || (in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0);
}

// Opens the save file into `db` and judges it.
FileHealth openFile(const std::string& path, sqlite3*& db) {
    if (!mayBeDatabase(path)) return FileHealth::Damaged;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return FileHealth::Unreadable;
    // Until the file is judged good, closing it must not fold its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    FileHealth health = checkHealth(db);
    if (health == FileHealth::Good) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return health;
}

// True when the file at `path` opens as a database that passes the integrity check.
bool isGoodDatabase(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    sqlite3* db = nullptr;
    bool good = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                checkHealth(db) == FileHealth::Good;
    sqlite3_close(db);
    return good;
}

// Writes the backup at `from` over the save at `to`, whole or not at all.
bool copyBackupOver(const std::string& from, const std::string& to) {
    auto bytes = pel::FileSystem::get().readBytes(from);
    return bytes && pel::FileSystem::get().writeFileAtomically(
                        to, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Removes a file if it is there; false only when it is there and stays there.
bool removeIfPresent(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) pel::log("save: cannot remove %s: %s", path.c_str(), ec.message().c_str());
    return !fs::exists(path, ec);
}

bool renameIfPresent(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    if (ec) pel::log("save: cannot rename %s to %s: %s", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

const char* const kLogSuffixes[] = {"-wal", "-shm"};

// Removes the log files beside a database; false when one stays.
bool removeLogsOf(const std::string& path) {
    bool removed = true;
    for (const char* suffix : kLogSuffixes) removed = removeIfPresent(path + suffix) && removed;
    return removed;
}

} // namespace

UTSaveGame::UTSaveGame() = default;

std::string UTSaveGame::unusedPathFor(const std::string& stem, const std::string& extension) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = stem + "-" + stamp;
    std::string path = base + extension;
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + extension;
    return path;
}

UTSaveGame::~UTSaveGame() {
    closeDB();
    if (activeSave == this) activeSave = nullptr;
}

UTSaveGame* UTSaveGame::active() { return activeSave; }

bool UTSaveGame::init() {
    std::string folder = pel::FileSystem::get().writablePath();
    savePath_ = folder + kFileName;
    backups_ = UTSaveBackups(folder);
    activeSave = this;
    checkSaveData();
    return true;
}

void UTSaveGame::setupStarterData() {}

std::string UTSaveGame::takeStartupNotice() {
    std::string notice;
    notice.swap(startupNotice_);
    return notice;
}

// ------------------------------------------------------------------ save life cycle

void UTSaveGame::checkSaveData() {
    if (!openDB()) return;
    // Only a missing table means a new save; a read that fails for another reason must not start a new
    // game over the player's progress.
    UTSaveTable found = query("SELECT name FROM sqlite_master WHERE type='table' AND name='info'");
    if (!found.ok()) return;
    bool isNew = found.rowCount() == 0;
    std::string version;
    if (!isNew) {
        UTSaveTable info = query("select * from info");
        if (!info.ok()) return;
        isNew = info.rowCount() == 0;
        if (!isNew) version = info.text(0, 1);
    }
    if (isNew) {
        setupStructure();
        setupStarterData();
    } else if (version != UTSaveSchema::kCurrentVersion) {
        upgradeSaveData(version, UTSaveSchema::kCurrentVersion);
    }
}

void UTSaveGame::setupStructure() {
    // One transaction: a save is never left with some of its tables, and it costs one sync, not twelve.
    execSql("SAVEPOINT structure");
    for (const UTSaveSchema::Table& table : UTSaveSchema::kTables) {
        execSql(table.createStatement);
        if (std::string_view(table.name) == "info") execSql(UTSaveSchema::kStampStatement);
    }
    execSql("RELEASE structure");
}

void UTSaveGame::upgradeSaveData(const std::string& fromVersion, const std::string& toVersion) {
    std::vector<std::string> carried = getUpgradedStarterSQLs(fromVersion, toVersion);
    // The new file is built beside the old one and renamed over it when complete, so a crash part-way
    // leaves the old save in place to be upgraded again.
    closeDB();
    std::string fresh = savePath_ + ".upgrade";
    std::string livePath = savePath_;
    const bool cleared = removeLogsOf(fresh) && removeIfPresent(fresh);
    savePath_ = fresh;
    if (!cleared || !openConnection() || inMemory_) {
        pel::log("save: cannot build the upgraded save in %s; the old save stays as it is", fresh.c_str());
        savePath_ = livePath;
        openDB();
        return;
    }
    execSql("SAVEPOINT upgrade");
    setupStructure();
    for (const std::string& statement : carried) execSql(statement);
    execSql("RELEASE upgrade");
    if (carried.empty()) setupStarterData();
    closeDB();
    savePath_ = livePath;
    removeLogsOf(livePath);
    if (!renameIfPresent(fresh, livePath)) pel::log("save: the upgraded save stays in %s", fresh.c_str());
    openDB();
}

std::vector<std::string> UTSaveGame::getUpgradedStarterSQLs(const std::string& fromVersion,
                                                            const std::string& toVersion) {
    if (fromVersion != UTSaveSchema::kUpgradableVersion || toVersion != UTSaveSchema::kCurrentVersion) return {};
    UTSaveTable unlocks = selectRow("ext", 1);
    if (unlocks.rowCount() == 0 || unlocks.columnCount() < 2) return {};
    std::vector<std::string> entries;
    utmath::split(unlocks.text(0, 1), ";", entries);
    bool guideDone = false;
    for (const std::string& entry : entries) {
        if (entry.empty()) continue;
        std::vector<std::string> parts;
        utmath::split(entry, ":", parts);
        if (parts[0] == "done" && parts.size() > 1 && utmath::toInt(parts[1]) == 1) {
            guideDone = true;
            break;
        }
    }
    if (!guideDone) return {};
    std::vector<std::string> statements;
    for (const char* table : UTSaveSchema::kCarriedTables) statements.push_back(exportTableAsSQL(table));
    statements.push_back("UPDATE \"ext\"  SET \"data\" = " + quotedText(UTSaveSchema::kFullUnlockData) +
                         " WHERE id=1");
    return statements;
}

// ------------------------------------------------------------------ connection

bool UTSaveGame::openDB() { return db_ || openConnection(); }

void UTSaveGame::closeDB() {
    statements_.attach(nullptr);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool UTSaveGame::openConnection() {
    if (savePath_.empty()) return false;
    closeDB();
    FileHealth health = openFile(savePath_, db_);
    if (health == FileHealth::Damaged) {
        closeDB();
        recoverFromDamage();
        health = openFile(savePath_, db_);
    }
    inMemory_ = health != FileHealth::Good;
    if (inMemory_) {
        // Out of reach (permissions, a read-only or full disk) or damaged beyond keeping aside: the game
        // runs on a save in memory so it stays playable, the file is left as it is, the player is told.
        pel::log("save: cannot open %s (%s); this session will not be saved", savePath_.c_str(),
                 db_ ? sqlite3_errmsg(db_) : "damaged");
        closeDB();
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
            closeDB();
            return false;
        }
        startupNotice_ = kNoticeUnsaved;
    }
    configureConnection();
    statements_.attach(db_);
    return true;
}

void UTSaveGame::configureConnection() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Each commit appends to the log file before it returns, so a crash or kill of the game right after
    // a write loses nothing. The log is synced to the disk at checkpoints, not at every commit: a sync
    // costs milliseconds on the main thread and would only add safety against a power cut, which at
    // worst takes back the last few writes and never damages the file (the daily backups are synced).
    execSql("PRAGMA journal_mode=WAL");
    execSql("PRAGMA synchronous=NORMAL");
}

void UTSaveGame::recoverFromDamage() {
    std::string aside = unusedPathFor(savePath_ + ".damaged", "");
    pel::log("save: %s is damaged; kept as %s", savePath_.c_str(), aside.c_str());
    if (!renameIfPresent(savePath_, aside)) return; // left in place: the open that follows fails safely
    for (const char* suffix : kLogSuffixes) renameIfPresent(savePath_ + suffix, aside + suffix);
    for (int day : backups_.newestFirst()) {
        std::string backup = backups_.pathFor(day).string();
        if (!isGoodDatabase(backup)) continue;
        if (copyBackupOver(backup, savePath_)) {
            pel::log("save: restored backup %s", backup.c_str());
            startupNotice_ = kNoticeRestored;
            return;
        }
    }
    startupNotice_ = kNoticeNewGame;
}

void UTSaveGame::logFailure(const char* what, const std::string& sql) const {
    pel::log("save: %s failed (%s): %s", what, sql.c_str(), db_ ? sqlite3_errmsg(db_) : "no open save");
}

bool UTSaveGame::run(const std::string& sql, const std::vector<UTSaveValue>& values, UTSaveTable* out) {
    if (!openDB()) {
        logFailure("statement", sql);
        return false;
    }
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = statements_.get(sql, rc);
    if (!statement) {
        logFailure("prepare", sql);
        return false;
    }
    for (std::size_t i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
        int slot = static_cast<int>(i) + 1;
        if (const auto* number = std::get_if<long long>(&values[i]))
            rc = sqlite3_bind_int64(statement, slot, *number);
        else {
            const std::string& text = std::get<std::string>(values[i]);
            rc = sqlite3_bind_text(statement, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<std::string> columns, cells;
    std::vector<bool> nulls;
    if (rc == SQLITE_OK && out) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) columns.emplace_back(sqlite3_column_name(statement, c));
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && out) {
            for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
                nulls.push_back(sqlite3_column_type(statement, c) == SQLITE_NULL); // before any conversion
                const unsigned char* text = sqlite3_column_text(statement, c);
                cells.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            }
        }
    }
    bool done = rc == SQLITE_DONE;
    if (!done) logFailure("statement", sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (out) *out = UTSaveTable(std::move(columns), std::move(cells), std::move(nulls), done);
    return done;
}

bool UTSaveGame::execSql(const std::string& sql, std::initializer_list<UTSaveValue> values) {
    if (values.size() > 0) return run(sql, std::vector<UTSaveValue>(values), nullptr);
    if (!openDB()) {
        logFailure("statement", sql);
        return false;
    }
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure("statement", sql);
        return false;
    }
    return true;
}

UTSaveTable UTSaveGame::query(const std::string& sql, std::initializer_list<UTSaveValue> values) {
    UTSaveTable result;
    run(sql, std::vector<UTSaveValue>(values), &result);
    return result;
}

UTSaveTable UTSaveGame::selectAll(const std::string& table) { return query("SELECT * FROM " + quotedName(table)); }

UTSaveTable UTSaveGame::selectRow(const std::string& table, int id) {
    return query("SELECT * FROM " + quotedName(table) + "  WHERE id=?", {id});
}

// ------------------------------------------------------------------ statement builders

void UTSaveGame::insertBegin(const std::string& table) {
    insertTable_ = table;
    insertColumns_.clear();
    insertValues_.clear();
}

void UTSaveGame::insertAddKVPair(const std::string& column, int value) {
    insertColumns_ += quotedName(column) + ",";
    insertValues_.emplace_back(static_cast<long long>(value));
}

void UTSaveGame::insertAddKVPair(const std::string& column, const std::string& value) {
    insertColumns_ += quotedName(column) + ",";
    insertValues_.emplace_back(value);
}

void UTSaveGame::insertAddKVPair(const std::string& column, const char* value) {
    insertAddKVPair(column, std::string(value));
}

int UTSaveGame::insertCommit() {
    std::string columns = insertColumns_.substr(0, insertColumns_.empty() ? 0 : insertColumns_.size() - 1);
    std::string slots;
    for (std::size_t i = 0; i < insertValues_.size(); ++i) slots += i ? ",?" : "?";
    std::string sql = "insert into " + quotedName(insertTable_) + " (" + columns + ")VALUES (" + slots + ")";
    if (!run(sql, insertValues_, nullptr)) return 0;
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

void UTSaveGame::updateBegin(const std::string& table) {
    updateTable_ = table;
    updateColumns_.clear();
    updateValues_.clear();
    updateRowId_ = 0;
}

void UTSaveGame::updateAddKVPair(const std::string& column, long long value) {
    updateColumns_ += quotedName(column) + " = ?,";
    updateValues_.emplace_back(value);
}

void UTSaveGame::updateAddKVPair(const std::string& column, int value) {
    updateAddKVPair(column, static_cast<long long>(value));
}

void UTSaveGame::updateAddKVPair(const std::string& column, bool value) {
    updateAddKVPair(column, value ? 1LL : 0LL);
}

void UTSaveGame::updateAddKVPair(const std::string& column, const std::string& value) {
    updateColumns_ += quotedName(column) + " = ?,";
    updateValues_.emplace_back(value);
}

void UTSaveGame::updateAddKVPair(const std::string& column, const char* value) {
    updateAddKVPair(column, std::string(value));
}

void UTSaveGame::updateWhereId(int id) { updateRowId_ = id; }

bool UTSaveGame::updateCommit() {
    std::string columns = updateColumns_.substr(0, updateColumns_.empty() ? 0 : updateColumns_.size() - 1);
    std::string sql = "UPDATE " + quotedName(updateTable_) + "  SET " + columns + " WHERE id=?";
    std::vector<UTSaveValue> values = updateValues_;
    values.emplace_back(static_cast<long long>(updateRowId_));
    return run(sql, values, nullptr);
}

bool UTSaveGame::deleteRow(const std::string& table, int id) {
    return run("DELETE FROM " + quotedName(table) + " WHERE id=?", {static_cast<long long>(id)}, nullptr);
}

std::string UTSaveGame::exportTableAsSQL(const std::string& table) {
    UTSaveTable rows = selectAll(table);
    if (rows.rowCount() == 0 || rows.columnCount() == 0) return "";
    std::string columns;
    for (const std::string& name : rows.columnNames()) columns += (columns.empty() ? "" : ",") + quotedName(name);
    std::string values;
    for (int r = 0; r < rows.rowCount(); ++r) {
        values += r ? ",(" : "(";
        for (int c = 0; c < rows.columnCount(); ++c)
            values += (c ? "," : "") + (rows.isNull(r, c) ? std::string("NULL") : quotedText(rows.text(r, c)));
        values += ")";
    }
    return "INSERT INTO " + quotedName(table) + " (" + columns + ") VALUES " + values;
}

std::string UTSaveGame::addSlashes(const std::string& text) { return utmath::replace_all_distinct(text, "'", "''"); }

// ------------------------------------------------------------------ backups

bool UTSaveGame::writeBackup(const std::string& path) {
    // A save that only lives in memory must not overwrite the backups of the player's real progress.
    if (!openDB() || inMemory_) return false;
    std::string temp = path + ".tmp";
    if (!removeIfPresent(temp) || !removeIfPresent(temp + "-journal")) return false;
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        // A backup stands alone: rollback journal, no log file beside it.
        ok = ok && sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) pel::log("save: cannot write backup %s: %s", path.c_str(), sqlite3_errmsg(copy));
    }
    sqlite3_close(copy);
    if (ok) ok = renameIfPresent(temp, path);
    if (!ok) removeIfPresent(temp);
    return ok;
}

bool UTSaveGame::restoreBackup(int day) { return restoreFrom(backups_.pathFor(day).string()); }

bool UTSaveGame::restoreFrom(const std::string& backupPath) {
    if (!isGoodDatabase(backupPath)) {
        pel::log("save: backup %s is missing or damaged; the save is left as it is", backupPath.c_str());
        return false;
    }
    closeDB();
    // A log file left beside save.db would be replayed into the restored file: it goes first.
    bool replaced = removeLogsOf(savePath_) && copyBackupOver(backupPath, savePath_);
    bool reopened = openDB();
    return replaced && reopened;
}

bool UTSaveGame::discardSave() {
    closeDB();
    bool removed = removeLogsOf(savePath_) && removeIfPresent(savePath_);
    bool reopened = openDB();
    return removed && reopened;
}
