#pragma once
// Prepared statements of one connection, prepared on first use and reused: the game runs the same
// few dozen statement texts over and over.

#include <cstddef>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class UTStatementCache {
public:
    static constexpr std::size_t kCapacity = 128;

    UTStatementCache() = default;
    ~UTStatementCache() { clear(); }
    UTStatementCache(const UTStatementCache&) = delete;
    UTStatementCache& operator=(const UTStatementCache&) = delete;

    // Finalises what was prepared for the previous connection.
    void attach(sqlite3* db);
    // The ready statement for `sql`, or nullptr with the SQLite error code in `rc`. A statement handed
    // out earlier may be finalised by this call: use one at a time.
    sqlite3_stmt* get(const std::string& sql, int& rc);
    void clear();

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};
