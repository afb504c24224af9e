#include "save/UTSaveGame.h"

#include "save/UTMathStrings.h"
#include "save/UTSaveSchema.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

UTSaveGame* activeSave = nullptr;

// An identifier in double quotes, an embedded double quote doubled.
std::string quotedName(const std::string& name) {
    return "\"" + utmath::replace_all_distinct(name, "\"", "\"\"") + "\"";
}

std::string quotedText(const std::string& text) { return "'" + UTSaveGame::addSlashes(text) + "'"; }

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

using Rows = std::vector<std::vector<std::string>>;

// Runs a fixed query of the game on `db`: every row's cells as text. False when it fails.
bool readRows(sqlite3* db, const std::string& sql, Rows& rows) {
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) break;
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// The columns of every table of the current schema, read from the schema itself.
const std::vector<std::pair<std::string, std::vector<std::string>>>& schemaColumns() {
    static const auto columns = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        for (const UTSaveSchema::Table& table : UTSaveSchema::kTables) {
            sqlite3_exec(db, table.createStatement, nullptr, nullptr, nullptr);
            Rows rows;
            readRows(db, std::string("SELECT name FROM pragma_table_info('") + table.name + "')", rows);
            auto& entry = out.emplace_back(table.name, std::vector<std::string>{});
            for (const auto& row : rows) entry.second.push_back(row[0]);
        }
        sqlite3_close(db);
        return out;
    }();
    return columns;
}

const std::vector<std::string>& schemaColumnsOf(const std::string& table) {
    static const std::vector<std::string> none;
    for (const auto& [name, columns] : schemaColumns())
        if (name == table) return columns;
    return none;
}

// What a save that opens as a sound database holds.
enum class Content {
    Empty,          // no table at all: a new save
    Current,        // this version, every table, column and the restaurant row there
    Upgradable,     // the one older version the game converts
    UnknownVersion, // a stamp this game does not know (a later version, a stray blank)
    Incomplete,     // a table, a column, the version stamp or the restaurant row missing
    Unreadable,     // the content could not be read (I/O, a lock): nothing can be said
};

struct Verdict {
    Content content;
    std::string detail; // the version, or what is missing
};

Verdict judgeContent(sqlite3* db) {
    Rows tables;
    if (!readRows(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'", tables))
        return {Content::Unreadable, sqlite3_errmsg(db)};
    if (tables.empty()) return {Content::Empty, ""};
    const auto hasTable = [&tables](const std::string& name) {
        return std::any_of(tables.begin(), tables.end(), [&name](const auto& row) { return sameName(row[0], name); });
    };
    Rows info;
    if (!hasTable("info") || !readRows(db, "SELECT version FROM info ORDER BY rowid LIMIT 1", info) || info.empty())
        return {Content::Incomplete, "no version stamp"};
    const std::string& version = info[0][0];
    if (version == UTSaveSchema::kUpgradableVersion) return {Content::Upgradable, version};
    if (version != UTSaveSchema::kCurrentVersion) return {Content::UnknownVersion, version};
    for (const auto& [table, columns] : schemaColumns()) {
        if (!hasTable(table)) return {Content::Incomplete, "no table " + table};
        Rows present;
        readRows(db, "SELECT name FROM pragma_table_info('" + table + "')", present);
        for (const std::string& column : columns) {
            const bool found = std::any_of(present.begin(), present.end(),
                                           [&column](const auto& row) { return sameName(row[0], column); });
            if (!found) return {Content::Incomplete, "no column " + table + "." + column};
        }
    }
    Rows resturant;
    if (!readRows(db, "SELECT count(*) FROM resturant WHERE id=1", resturant) || resturant.empty() ||
        resturant[0][0] == "0")
        return {Content::Incomplete, "no restaurant row"};
    // Numbers no clamp can make sound: the cash, the level and the popularity not whole numbers, and
    // a day that is none (the game would play it as day 0 and write its backups under that name).
    Rows numbers;
    readRows(db, "SELECT typeof(cash)='integer' AND typeof(level)='integer' AND typeof(renqi)='integer' "
                 "FROM resturant WHERE id=1", numbers);
    if (numbers.empty() || numbers[0][0] != "1") return {Content::Incomplete, "restaurant numbers that are none"};
    readRows(db, "SELECT typeof(day)='integer' AND day BETWEEN 1 AND " + std::to_string(UTSaveSchema::kMaxDay) +
                     " FROM day WHERE id=1", numbers);
    if (!numbers.empty() && numbers[0][0] != "1") return {Content::Incomplete, "a day that is none"};
    return {Content::Current, version};
}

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

// Creates an empty file readable by the player alone, so that SQLite (which would make it 0644) finds
// it there; false when it cannot be made. A file already there is left as it is.
bool createPrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return ::close(fd) == 0;
    return errno == EEXIST;
}

// Opens the save file into `db` and judges it.
FileHealth openFile(const std::string& path, sqlite3*& db) {
    if (!mayBeDatabase(path)) return FileHealth::Damaged;
    createPrivateFile(path);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return FileHealth::Unreadable;
    // Until the file is judged good, closing it must not fold its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    FileHealth health = checkHealth(db);
    if (health == FileHealth::Good) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return health;
}

// What a usable backup says of itself: when its day row was last written, and its day.
struct BackupStamp {
    long long written = 0;
    int day = 0;
};

// The stamp of a backup that is a sound save of this version, or nothing.
std::optional<BackupStamp> usableBackup(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<BackupStamp> stamp;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        checkHealth(db) == FileHealth::Good && judgeContent(db).content == Content::Current) {
        stamp.emplace();
        Rows day;
        if (readRows(db, "SELECT realTimestamp, day FROM day WHERE id=1", day) && !day.empty()) {
            stamp->written = std::strtoll(day[0][0].c_str(), nullptr, 10);
            stamp->day = utmath::toInt(day[0][1]);
        }
    }
    sqlite3_close(db);
    return stamp;
}

// Copies the whole database `from` (open) into `to`.
bool copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    bool ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    return sqlite3_backup_finish(backup) == SQLITE_OK && ok;
}

bool copyFileInto(const std::string& source, int flags, sqlite3* to) {
    sqlite3* from = nullptr;
    bool ok = sqlite3_open_v2(source.c_str(), &from, flags, nullptr) == SQLITE_OK && copyDatabase(from, to);
    sqlite3_close(from);
    return ok;
}

// A file path as the path of an SQLite URI.
std::string uriPath(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// In a read-only folder SQLite cannot make the files it needs to read a logged save where it lies: the
// save and its log are read from a scratch copy of the player's own.
bool copyThroughScratch(const std::string& path, sqlite3* to) {
    std::error_code ec;
    std::string scratch = (fs::temp_directory_path(ec) / "pelmora-save-XXXXXX").string();
    if (ec || !::mkdtemp(scratch.data())) return false;
    const fs::path copy = fs::path(scratch) / UTSaveGame::kFileName;
    bool ok = fs::copy_file(path, copy, ec);
    if (ok && fs::exists(path + "-wal", ec)) ok = fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
    ok = ok && copyFileInto(copy.string(), SQLITE_OPEN_READWRITE, to);
    fs::remove_all(scratch, ec);
    return ok;
}

// Loads the save at `path` into a new connection in memory, never writing the file and, when nobody
// else uses it (`ours`), creating nothing beside it; nullptr when it cannot be read.
sqlite3* loadIntoMemory(const std::string& path, bool ours) {
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return nullptr;
    }
    const std::string alone = uriPath(path) + "?immutable=1";
    const int aloneFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::error_code ec;
    // Without a log beside it the file holds everything and is read as it is. Otherwise where it lies
    // (a consistent view even while another copy of the game writes it), then from a scratch copy, and
    // last the file alone without its log.
    if ((ours && !fs::exists(path + "-wal", ec) && copyFileInto(alone, aloneFlags, memory)) ||
        copyFileInto(path, SQLITE_OPEN_READONLY, memory) || copyThroughScratch(path, memory) ||
        copyFileInto(alone, aloneFlags, memory))
        return memory;
    sqlite3_close(memory);
    return nullptr;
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

// Failures that say the disk will not take the write (rather than a fault of the statement).
bool isDiskFailure(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return true;
    default: return false;
    }
}

// Failures that say the disk has no room (or no working sectors) for the write just now.
bool isOutOfRoom(int rc) { return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR; }

// Where the save held in memory is written whole before it takes save.db's place.
std::string writeBackPathFor(const std::string& savePath) { return savePath + ".writeback"; }

// The player's progress is theirs alone: the data folder is opened to nobody else (at most 0700), and
// so are the game's own files in it (at most 0600), whatever they were made with. Nothing gains a
// right it lacked (a folder or save the player made read-only stays so); other files are left alone.
void keepFolderPrivate(const std::string& folder) {
    std::error_code ec;
    const auto tighten = [](const fs::path& path, fs::perms allowed) {
        std::error_code error;
        const fs::perms now = fs::symlink_status(path, error).permissions() & fs::perms::mask;
        const fs::perms wanted = now & allowed;
        if (error || now == wanted) return;
        fs::permissions(path, wanted, error);
        if (error) pel::log("save: cannot make %s private: %s", path.c_str(), error.message().c_str());
    };
    tighten(folder, fs::perms::owner_all);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name.rfind("save", 0) == 0 || name.rfind(pel::Settings::fileName, 0) == 0;
        std::error_code typeError;
        if (ours && it->symlink_status(typeError).type() == fs::file_type::regular)
            tighten(it->path(), fs::perms::owner_read | fs::perms::owner_write);
    }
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
    finishSession();
    worker_.drain();
    closeDB();
    if (activeSave == this) activeSave = nullptr;
}

UTSaveGame* UTSaveGame::active() { return activeSave; }

bool UTSaveGame::init() {
    std::string folder = pel::FileSystem::get().writablePath();
    savePath_ = folder + kFileName;
    backups_ = UTSaveBackups(folder);
    activeSave = this;
    holdsFolder_ = lock_.acquire(folder);
    if (holdsFolder_) {
        keepFolderPrivate(folder);
        backups_.removeStaleTemporaries();
        finishCutShortWriteBack();
    } else pel::log("save: another copy of the game is using %s; this one plays on a copy in memory", folder.c_str());
    checkSaveData();
    started_ = true;
    return true;
}

void UTSaveGame::setupStarterData() {}

std::string UTSaveGame::takeStartupNotice() {
    std::string notice;
    notice.swap(startupNotice_);
    return notice;
}

void UTSaveGame::checkpoint() {
    if (!db_ || inMemory_) return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    logFailure("checkpoint", "PRAGMA wal_checkpoint(TRUNCATE)");
    noteFailure(rc);
}

// ------------------------------------------------------------------ save life cycle

void UTSaveGame::checkSaveData() {
    if (!openDB()) return;
    // A save set aside is followed by a restored backup (judged usable beforehand) or by no file; a
    // save in memory that cannot be used is followed by an empty one. Either is settled by the next
    // round.
    for (int round = 0; round < 4; ++round) {
        const Verdict verdict = judgeContent(db_);
        switch (verdict.content) {
        case Content::Unreadable:
            // A read that fails for a reason of the disk must not start a new game over the progress.
            pel::log("save: cannot read %s: %s", savePath_.c_str(), verdict.detail.c_str());
            return;
        case Content::Empty:
            // A save emptied beside good backups is restored; a new game is only begun on purpose
            // (discardSave) or where there is no backup.
            if (!afresh_ && !inMemory_ && holdsFolder_ && !usableBackupsNewestFirst().empty()) {
                closeDB();
                if (keepAsideAndRecover(Problem::Missing) && openDB()) continue;
                if (!db_) return;
            }
            afresh_ = false;
            setupStructure();
            setupStarterData();
            return;
        case Content::Current: return;
        case Content::Upgradable: upgradeSaveData(verdict.detail, UTSaveSchema::kCurrentVersion); return;
        case Content::UnknownVersion:
        case Content::Incomplete: {
            const bool unknown = verdict.content == Content::UnknownVersion;
            pel::log("save: %s cannot be played (%s%s)", savePath_.c_str(), unknown ? "version " : "",
                     verdict.detail.c_str());
            if (inMemory_) {
                // The file is not ours to move: it stays as it is, this session starts afresh in memory.
                replaceWithEmptyMemory();
                startupNotice_ = kNoticeUnsaved;
                continue;
            }
            closeDB();
            if (!keepAsideAndRecover(unknown ? Problem::UnknownVersion : Problem::Damaged)) {
                // It could not be moved: it stays as it is and is not written, this session plays in memory.
                inMemory_ = true;
                toldNotKept_ = true;
                replaceWithEmptyMemory();
                startupNotice_ = kNoticeUnsaved;
                continue;
            }
            if (!openDB()) return;
            continue;
        }
        }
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
    // The carried statements read the old save, attached whole as "old": its values go from table to
    // table inside SQLite and are never written into statement text.
    sqlite3_int64 size = 0;
    unsigned char* image = carried.empty() ? nullptr : sqlite3_serialize(db_, "main", &size, 0);
    if (!carried.empty() && (!image || size < 100)) {
        sqlite3_free(image);
        pel::log("save: cannot read the old save to upgrade it; it stays as it is");
        return;
    }
    if (image) image[18] = image[19] = 1; // read as a plain file: an image in memory has no log beside it

    // In the folder, the new file is built beside the old one and renamed over it when complete, so a
    // crash part-way leaves the old save in place to be upgraded again. A save in memory stays there.
    const std::string fresh = inMemory_ ? ":memory:" : savePath_ + ".upgrade";
    sqlite3* target = nullptr;
    const bool opened =
        (inMemory_ || (removeLogsOf(fresh) && removeIfPresent(fresh) && createPrivateFile(fresh))) &&
        sqlite3_open_v2(fresh.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (!opened) {
        sqlite3_close(target);
        sqlite3_free(image);
        pel::log("save: cannot build the upgraded save in %s; the old save stays as it is", fresh.c_str());
        return;
    }
    closeDB();
    db_ = target;
    configureConnection();
    statements_.attach(db_);
    if (image) {
        if (!execSql("ATTACH DATABASE ':memory:' AS old")) {
            sqlite3_free(image);
            image = nullptr;
        } else if (sqlite3_deserialize(db_, "old", image, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
            image = nullptr; // freed by SQLite
        }
        if (!image) {
            pel::log("save: cannot read the old save to upgrade it; it stays as it is");
            closeDB();
            if (!inMemory_) removeIfPresent(fresh);
            openDB();
            return;
        }
    }
    execSql("SAVEPOINT upgrade");
    setupStructure();
    for (const std::string& statement : carried) execSql(statement);
    execSql("RELEASE upgrade");
    if (image) execSql("DETACH DATABASE old");
    if (carried.empty()) setupStarterData();
    if (inMemory_) return;
    closeDB();
    removeLogsOf(savePath_);
    if (!renameIfPresent(fresh, savePath_)) pel::log("save: the upgraded save stays in %s", fresh.c_str());
    openDB();
}

std::vector<std::string> UTSaveGame::getUpgradedStarterSQLs(const std::string& fromVersion,
                                                            const std::string& toVersion) {
    if (fromVersion != UTSaveSchema::kUpgradableVersion || toVersion != UTSaveSchema::kCurrentVersion) return {};
    UTSaveTable unlocks = selectRow("ext", 1);
    if (unlocks.rowCount() == 0 || !unlocks.hasColumn("data")) return {};
    std::vector<std::string> entries;
    utmath::split(unlocks.text(0, "data"), ";", entries);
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
    // Every column an old table shares with the new one is carried; the new columns stay empty.
    std::vector<std::string> statements;
    for (const char* table : UTSaveSchema::kCarriedTables) {
        std::string columns;
        const UTSaveTable old = query("SELECT name FROM pragma_table_info(?)", {std::string(table)});
        for (const std::string& column : schemaColumnsOf(table)) {
            bool shared = false;
            for (int r = 0; r < old.rowCount() && !shared; ++r) shared = sameName(old.text(r, 0), column);
            if (shared) columns += (columns.empty() ? "" : ",") + quotedName(column);
        }
        if (columns.empty()) continue;
        statements.push_back("INSERT INTO main." + quotedName(table) + " (" + columns + ") SELECT " + columns +
                             " FROM old." + quotedName(table));
    }
    statements.push_back("UPDATE \"ext\"  SET \"data\" = " + quotedText(UTSaveSchema::kFullUnlockData) +
                         " WHERE id=1");
    return statements;
}

// ------------------------------------------------------------------ connection

bool UTSaveGame::openDB() { return db_ || openConnection(); }

void UTSaveGame::closeDB() {
    endBatch(); // a connection closed in a transaction would take its writes back
    worker_.drain(); // a backup under way reads the file being closed or replaced
    statements_.attach(nullptr);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool UTSaveGame::openConnection() {
    if (savePath_.empty()) return false;
    closeDB();
    heldInMemory_ = false;
    if (!holdsFolder_ || inMemory_) return openInMemory();
    recoverMissingOrUnopenable();
    std::error_code ec;
    if (fs::exists(savePath_, ec) && ::access(savePath_.c_str(), W_OK) != 0) {
        // A save the player may read but not write: opened for writing, SQLite would leave files beside it.
        pel::log("save: %s is read-only; this session will not be saved", savePath_.c_str());
        return openInMemory();
    }
    FileHealth health = openFile(savePath_, db_);
    if (health == FileHealth::Damaged) {
        closeDB();
        // Left in place when it cannot be moved: it then opens damaged again and is played in memory.
        keepAsideAndRecover(Problem::Damaged);
        health = openFile(savePath_, db_);
    }
    // A save file the game may read but not write (SQLite then opens it read-only).
    if (health == FileHealth::Good && sqlite3_db_readonly(db_, "main") == 1) health = FileHealth::Unreadable;
    if (health != FileHealth::Good) {
        pel::log("save: cannot write %s (%s); this session will not be saved", savePath_.c_str(),
                 db_ ? sqlite3_errmsg(db_) : "damaged");
        closeDB();
        return openInMemory();
    }
    configureConnection();
    statements_.attach(db_);
    return true;
}

bool UTSaveGame::openInMemory() {
    inMemory_ = true;
    toldNotKept_ = true; // the start-up notice below is the one telling
    std::error_code ec;
    const bool present = fs::exists(savePath_, ec);
    db_ = present ? loadIntoMemory(savePath_, holdsFolder_) : nullptr;
    if (db_ && checkHealth(db_) != FileHealth::Good) closeDB();
    // The player's own save when it could be read; a new game in memory when there is none to read.
    startupNotice_ = db_ || !present ? kNoticeNotKept : kNoticeUnsaved;
    pel::log("save: playing on %s in memory; %s is left as it is", db_ ? "a copy of the save" : "a new game",
             savePath_.c_str());
    if (!db_ && sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        closeDB();
        return false;
    }
    configureConnection();
    statements_.attach(db_);
    return true;
}

void UTSaveGame::replaceWithEmptyMemory() {
    closeDB();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        closeDB();
        return;
    }
    configureConnection();
    statements_.attach(db_);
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
    // Checkpoints sync the disk: never in the middle of a frame, only the day's, off the frames
    // (checkpointInBackground), which keeps the log to a day of writes.
    if (!inMemory_) execSql("PRAGMA wal_autocheckpoint=0");
    // Whenever the log is emptied, what the file holds beyond 1 MB goes back to the disk.
    if (!inMemory_) execSql("PRAGMA journal_size_limit=1048576");
}

std::vector<std::string> UTSaveGame::usableBackupsNewestFirst() const {
    // The newest is the one whose own day row was written last (file times do not survive every copy,
    // and after a rewind the highest day may belong to an abandoned future); then the later day.
    std::vector<std::pair<BackupStamp, std::string>> usable;
    for (int day : backups_.daysOnDisk()) {
        std::string backup = backups_.pathFor(day).string();
        if (std::optional<BackupStamp> stamp = usableBackup(backup)) usable.emplace_back(*stamp, backup);
    }
    std::sort(usable.begin(), usable.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.written, a.first.day) > std::tie(b.first.written, b.first.day);
    });
    std::vector<std::string> paths;
    for (auto& entry : usable) paths.push_back(std::move(entry.second));
    return paths;
}

void (*UTSaveGame::recoveryStepHook)(const char* step) = nullptr;

bool UTSaveGame::keepAsideAndRecover(Problem problem) {
    const bool unknown = problem == Problem::UnknownVersion;
    const std::vector<std::string> backups = usableBackupsNewestFirst();
    std::string aside = unusedPathFor(savePath_ + (unknown ? ".unknown-version" : ".damaged"), "");
    const auto step = [](const char* name) {
        if (recoveryStepHook) recoveryStepHook(name);
    };
    std::error_code ec;
    const bool present = fs::symlink_status(savePath_, ec).type() != fs::file_type::not_found;
    if (backups.empty()) {
        // Nothing to restore: the file goes aside and a new game starts where it was.
        pel::log("save: %s kept as %s", savePath_.c_str(), aside.c_str());
        if (!renameIfPresent(savePath_, aside)) return false;
        for (const char* suffix : kLogSuffixes) renameIfPresent(savePath_ + suffix, aside + suffix);
        startupNotice_ = unknown ? kNoticeVersionNewGame : kNoticeNewGame;
        return true;
    }
    // The restore is one rename of a complete copy over save.db, so a kill at any moment leaves the
    // damaged file or the restored one there. Up to then save.db stays in place, its other name made
    // by a link; a file system without links, or a folder in its place, has it renamed aside, and a
    // kill before the restore then leaves no save, which the next start restores in the same way.
    if (present) {
        pel::log("save: %s kept as %s", savePath_.c_str(), aside.c_str());
        const bool linked = fs::is_regular_file(savePath_, ec) && ::link(savePath_.c_str(), aside.c_str()) == 0;
        if (!linked && !renameIfPresent(savePath_, aside)) return false;
        step("kept aside");
        // Its log files would be replayed into the restored file: they leave with it.
        for (const char* suffix : kLogSuffixes) renameIfPresent(savePath_ + suffix, aside + suffix);
        step("logs aside");
    }
    for (const std::string& backup : backups) {
        if (!copyBackupOver(backup, savePath_)) continue;
        step("restored");
        // The restored save is the backup, rights included (the file it replaced may not be readable).
        fs::permissions(savePath_, fs::status(backup, ec).permissions() & fs::perms::mask, ec);
        pel::log("save: restored backup %s", backup.c_str());
        startupNotice_ = unknown ? kNoticeVersionRestored : problem == Problem::Missing ? kNoticeMissingRestored
                                                                                         : kNoticeRestored;
        return true;
    }
    // Not even a copy could be written (a full disk): the save stays as it is, played in memory.
    return false;
}

bool UTSaveGame::recoverMissingOrUnopenable() {
    if (afresh_ || inMemory_ || !holdsFolder_) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(savePath_, ec);
    Problem problem = Problem::Damaged;
    if (status.type() == fs::file_type::not_found) problem = Problem::Missing;
    else if (status.type() == fs::file_type::regular && fs::file_size(savePath_, ec) == 0 && !ec)
        problem = Problem::Missing;
    else if (status.type() == fs::file_type::regular && std::ifstream(savePath_, std::ios::binary).is_open())
        return false; // a file SQLite is to judge
    if (usableBackupsNewestFirst().empty()) return false;
    pel::log("save: %s is %s; restoring the newest backup", savePath_.c_str(),
             problem == Problem::Missing ? "missing or empty" : "not a file the game can open");
    return keepAsideAndRecover(problem);
}

void UTSaveGame::noteFailure(int rc) {
    if (!isDiskFailure(rc) || inMemory_) return;
    writesFailing_ = true;
    if (toldNotKept_) return;
    toldNotKept_ = true;
    pel::log("save: %s cannot be written; telling the player once, every later write tries again", savePath_.c_str());
    if (!started_) {
        if (startupNotice_.empty()) startupNotice_ = kNoticeNotKept;
        return;
    }
    onProgressNotKept();
}

void UTSaveGame::logFailure(const char* what, const std::string& sql) const {
    pel::log("save: %s failed (%s): %s", what, sql.c_str(), db_ ? sqlite3_errmsg(db_) : "no open save");
}

bool UTSaveGame::run(const std::string& sql, const std::vector<UTSaveValue>& values, UTSaveTable* out) {
    // Before, not after, a statement: an insert's caller reads the new row's id from the connection.
    // Never in a batch, whose transaction the connection holds.
    if (heldInMemory_ && !batching_) tryWriteBack(false);
    if (!openDB()) {
        logFailure("statement", sql);
        return false;
    }
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = statements_.get(sql, rc);
    if (!statement) {
        logFailure("prepare", sql);
        noteFailure(rc);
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
    const bool writes = !sqlite3_stmt_readonly(statement);
    if (batching_ && writes) {
        if (!done) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            abandonBatch();
            return run(sql, values, out);
        }
        batched_.emplace_back(sql, values);
    }
    if (!done) {
        logFailure("statement", sql);
        noteFailure(rc);
    } else if (writes) {
        writesFailing_ = false; // the disk takes writes again
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A write the disk has no room for is kept with the rest of the save in memory, to be written
    // back once there is room again.
    if (!done && writes && isOutOfRoom(rc) && holdInMemory()) return run(sql, values, out);
    if (out) *out = UTSaveTable(std::move(columns), std::move(cells), std::move(nulls), done);
    return done;
}

void UTSaveGame::beginBatch() {
    if (batching_ || !openDB()) return;
    // Taken at once, so that a write never waits for the file's lock half way through a batch.
    batching_ = runControl("BEGIN IMMEDIATE");
    if (!batching_) logFailure("batch", "BEGIN IMMEDIATE"); // the writes go one at a time
}

bool UTSaveGame::endBatch() {
    if (!batching_) return true;
    if (runControl("COMMIT")) {
        batching_ = false;
        batched_.clear();
        return true;
    }
    logFailure("batch", "COMMIT");
    abandonBatch();
    return !writesFailing_;
}

bool UTSaveGame::runControl(const std::string& sql) {
    int rc = SQLITE_OK;
    sqlite3_stmt* statement = db_ ? statements_.get(sql, rc) : nullptr;
    if (!statement) return false;
    rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void UTSaveGame::abandonBatch() {
    batching_ = false;
    if (db_ && !sqlite3_get_autocommit(db_)) runControl("ROLLBACK");
    const auto writes = std::move(batched_);
    batched_.clear();
    for (const auto& [sql, values] : writes) run(sql, values, nullptr);
}

bool UTSaveGame::execSql(const std::string& sql, std::initializer_list<UTSaveValue> values) {
    if (values.size() > 0) return run(sql, std::vector<UTSaveValue>(values), nullptr);
    endBatch(); // statements run from text whole are not kept for a batch to make again
    if (!openDB()) {
        logFailure("statement", sql);
        return false;
    }
    if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        logFailure("statement", sql);
        noteFailure(rc);
        return isOutOfRoom(rc) && holdInMemory() && execSql(sql);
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

void UTSaveGame::updateAddKVPair(const std::string& column, long value) {
    updateAddKVPair(column, static_cast<long long>(value));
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

std::string UTSaveGame::addSlashes(const std::string& text) { return utmath::replace_all_distinct(text, "'", "''"); }

// ------------------------------------------------------------------ backups

bool UTSaveGame::backupActiveSave(int day) {
    UTSaveGame* save = active();
    if (!save) {
        pel::log("backup: no open save to copy for day %d", day);
        return false;
    }
    if (!save->writeBackup(save->backups().pathFor(day).string())) return false;
    save->backups().prune(day);
    return true;
}

bool UTSaveGame::backupActiveSaveInBackground(int day) {
    UTSaveGame* save = active();
    return save && save->backupDayInBackground(day);
}

bool UTSaveGame::writeBackup(const std::string& path) {
    // A save that only lives in memory must not overwrite the backups of the player's real progress.
    if (!openDB() || inMemory_) return false;
    return copyInto(db_, path);
}

bool UTSaveGame::copyInto(sqlite3* source, const std::string& path) {
    std::string temp = path + ".tmp";
    if (!removeIfPresent(temp) || !removeIfPresent(temp + "-journal") || !removeLogsOf(temp) || !createPrivateFile(temp))
        return false;
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        ok = copyDatabase(source, copy);
        // A backup stands alone: rollback journal, no log file beside it.
        ok = ok && sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) pel::log("save: cannot write backup %s: %s", path.c_str(), sqlite3_errmsg(copy));
    }
    sqlite3_close(copy);
    if (ok) ok = renameIfPresent(temp, path);
    if (!ok) removeIfPresent(temp);
    return ok;
}

bool UTSaveGame::backupDayInBackground(int day) {
    if (!openDB() || inMemory_) return false;
    // The morning of a day played on a full disk: the save goes back first, its backup after it.
    if (heldInMemory_ && !tryWriteBack(true)) {
        pel::log("save: no room on the disk for the backup of day %d", day);
        return false;
    }
    // The save as it stands now, copied whole in memory (a few pages): the worker writes the backup
    // from the copy, so no reader holds the log back meanwhile, and the day's checkpoint can empty it.
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    if (!image || size < 100) {
        sqlite3_free(image);
        pel::log("save: cannot read the save for the backup of day %d: %s", day, sqlite3_errmsg(db_));
        return false;
    }
    image[18] = image[19] = 1; // read as a plain file: a copy in memory has no log beside it
    const std::string path = backups_.pathFor(day).string();
    backupDayPosted_ = day;
    worker_.post([this, image, size, path, day] {
        sqlite3* copy = nullptr;
        const bool opened = sqlite3_open(":memory:", &copy) == SQLITE_OK;
        if (!opened) sqlite3_free(image); // else the copy owns it, even when it cannot take it
        bool copied = opened && sqlite3_deserialize(copy, "main", image, size, size,
                                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
                                    SQLITE_OK;
        copied = copied && copyInto(copy, path);
        sqlite3_close(copy);
        if (copied) backups_.prune(day);
        else pel::log("save: the backup of day %d could not be written", day);
    });
    return true;
}

void UTSaveGame::checkpointInBackground() {
    if (!db_ || inMemory_ || heldInMemory_) return;
    // Days played faster than the disk keeps up (a fast-forwarded game on a busy machine) wait for
    // the last day's checkpoint, so the log never holds more than two days of writes.
    if (checkpointPending_->load()) worker_.drain();
    checkpointPending_->store(true);
    const std::string path = savePath_;
    worker_.post([path, pending = checkpointPending_] {
        sqlite3* side = nullptr;
        if (sqlite3_open_v2(path.c_str(), &side, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(side, 2000);
            // A connection that has read nothing yet does not know that the file keeps a log, and
            // its checkpoint would do nothing at all.
            int logFrames = -1;
            int rc = sqlite3_exec(side, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            // Most of the log is copied first without holding the game's writes back; emptying it
            // then holds them only for what they added meanwhile.
            if (rc == SQLITE_OK) sqlite3_wal_checkpoint_v2(side, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_wal_checkpoint_v2(side, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, nullptr);
            if (rc != SQLITE_OK || logFrames != 0)
                pel::log("save: the day's checkpoint failed: %s", sqlite3_errmsg(side));
        }
        sqlite3_close(side);
        pending->store(false);
    });
}

bool UTSaveGame::restoreBackup(int day) { return restoreFrom(backups_.pathFor(day).string()); }

bool UTSaveGame::restoreFrom(const std::string& backupPath) {
    if (!usableBackup(backupPath)) {
        pel::log("save: backup %s is missing, damaged or of another version; the save is left as it is",
                 backupPath.c_str());
        return false;
    }
    if (inMemory_) {
        // The rewind of a session in memory goes back in memory too.
        sqlite3* copy = loadIntoMemory(backupPath, holdsFolder_);
        if (!copy) return false;
        closeDB();
        db_ = copy;
        configureConnection();
        statements_.attach(db_);
        return true;
    }
    closeDB();
    // A log file left beside save.db would be replayed into the restored file: it goes first.
    bool replaced = removeLogsOf(savePath_) && copyBackupOver(backupPath, savePath_);
    bool reopened = openDB();
    return replaced && reopened;
}

bool UTSaveGame::discardSave() {
    if (inMemory_) {
        replaceWithEmptyMemory();
        return isOpen();
    }
    closeDB();
    afresh_ = true; // the backups of the game given up are not to be restored over the new one
    bool removed = removeLogsOf(savePath_) && removeIfPresent(savePath_);
    bool reopened = openDB();
    return removed && reopened;
}

// ------------------------------------------------------------------ a full disk

bool UTSaveGame::holdInMemory() {
    if (inMemory_ || heldInMemory_ || !db_) return false;
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK || !copyDatabase(db_, memory)) {
        sqlite3_close(memory);
        return false;
    }
    pel::log("save: no room on the disk; the game keeps its save in memory and writes it back when it can");
    closeDB();
    db_ = memory;
    heldInMemory_ = true;
    lastWriteBackTry_ = std::chrono::steady_clock::now();
    configureConnection();
    statements_.attach(db_);
    return true;
}

bool UTSaveGame::tryWriteBack(bool now) {
    if (!heldInMemory_) return true;
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - lastWriteBackTry_ < kWriteBackInterval) return false;
    lastWriteBackTry_ = time;
    // The whole save is written beside save.db, then takes its place; a kill in between leaves the
    // complete copy, which the next start puts in place (finishCutShortWriteBack).
    const std::string copy = writeBackPathFor(savePath_);
    if (!copyInto(db_, copy)) {
        removeIfPresent(copy);
        return false;
    }
    sqlite3* memory = db_;
    statements_.attach(nullptr);
    db_ = nullptr;
    if (!removeLogsOf(savePath_) || !renameIfPresent(copy, savePath_) || !openConnection()) {
        closeDB();
        db_ = memory; // still in memory; the copy, if it is there, is put in place at the next start
        heldInMemory_ = true;
        statements_.attach(db_);
        return false;
    }
    sqlite3_close(memory);
    writesFailing_ = false;
    pel::log("save: there is room on the disk again; the save is written back and kept as before");
    return true;
}

void UTSaveGame::finishCutShortWriteBack() {
    const std::string copy = writeBackPathFor(savePath_);
    removeIfPresent(copy + ".tmp");
    removeIfPresent(copy + ".tmp-journal");
    if (!usableBackup(copy)) {
        removeIfPresent(copy);
        return;
    }
    // Complete, and newer than the save it was to replace.
    if (removeLogsOf(savePath_) && renameIfPresent(copy, savePath_))
        pel::log("save: put in place the save written back when the game ended");
}

bool UTSaveGame::finishSession() {
    if (heldInMemory_ && !tryWriteBack(true)) {
        pel::log("save: no room on the disk: this session's progress since the disk filled is not saved");
        return false;
    }
    worker_.drain();
    return !writesFailing_;
}
