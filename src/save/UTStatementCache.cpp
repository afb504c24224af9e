#include "save/UTStatementCache.h"

#include <sqlite3.h>

void UTStatementCache::attach(sqlite3* db) {
    clear();
    db_ = db;
}

sqlite3_stmt* UTStatementCache::get(const std::string& sql, int& rc) {
    rc = SQLITE_OK;
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    // The game's statements are a few dozen fixed texts; more means texts built from data, which are
    // not worth keeping.
    if (statements_.size() >= kCapacity) clear();
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!statement) { // only blanks or a comment: nothing to run
        rc = SQLITE_MISUSE;
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void UTStatementCache::clear() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
}
