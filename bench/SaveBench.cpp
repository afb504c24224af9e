// One save write — the game's most frequent ones, the restaurant's cash after a bill (argument 0) and
// today's statistics row (argument 1) — through the kept-open connection, against opening the file,
// writing and closing it again for every statement. Each write is timed on its own; the counters give
// the median, the 99th percentile and the slowest write in microseconds. Also the checkpoint that ends
// every business day.

#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"

#include "engine/FileSystem.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A new game with today's statistics row in place.
class StarterSave : public UTSaveGame {
public:
    void setupStarterData() override {
        for (const char* statement : UTSaveSchema::kStarterStatements) execSql(statement);
        execSql("INSERT INTO stats (id) VALUES (1)");
    }
};

constexpr const auto& kStatsColumns = UTSaveSchema::kStatsValueColumns;

// The write of `row` (0 cash, 1 statistics) through the game's statement builder.
bool buildAndCommit(UTSaveGame& save, int64_t row, int value) {
    save.updateBegin(row == 0 ? "resturant" : "stats");
    save.updateWhereId(1);
    if (row == 0) save.updateAddKVPair("cash", value);
    else
        for (const char* column : kStatsColumns) save.updateAddKVPair(column, value);
    return save.updateCommit();
}

// The same write as one statement text with the values in it, as a connection per statement runs it.
std::string statementText(int64_t row, int value) {
    const std::string v = std::to_string(value);
    if (row == 0) return "UPDATE \"resturant\"  SET \"cash\" = " + v + " WHERE id=1";
    std::string sql = "UPDATE \"stats\"  SET ";
    for (const char* column : kStatsColumns) sql += std::string(sql.back() == ' ' ? "" : ",") + "\"" + column + "\" = " + v;
    return sql + " WHERE id=1";
}

// A fresh writable directory beside where the game keeps its data (the same disk), removed at the end.
struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        setenv("PELMORA_DATA_DIR", path.c_str(), 1);
    }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

void report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

template <typename Write>
void timeWrites(benchmark::State& state, Write write) {
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!write(++value)) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, micros);
}

// The game's own writes, through the connection init() opened; `pragma` (when given) changes it first.
void timeKeptOpen(benchmark::State& state, const char* pragma) {
    BenchDir dir;
    StarterSave save;
    save.init();
    if (pragma) save.execSql(pragma);
    timeWrites(state, [&](int value) { return buildAndCommit(save, state.range(0), value); });
}

void BM_SaveWriteKeptOpen(benchmark::State& state) { timeKeptOpen(state, nullptr); }

// For comparison: the same connection syncing its log to the disk at every commit.
void BM_SaveWriteKeptOpenSyncEachWrite(benchmark::State& state) { timeKeptOpen(state, "PRAGMA synchronous=FULL"); }

// The file opened, one statement run and the file closed again, with SQLite's default journal.
void BM_SaveWriteOpenWriteClose(benchmark::State& state) {
    BenchDir dir;
    {
        StarterSave save;
        save.init();
        save.execSql("PRAGMA journal_mode=DELETE");
    }
    std::string file = dir.path + "/save.db";
    timeWrites(state, [&](int value) {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
        const std::string sql = statementText(state.range(0), value);
        ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    });
}

// The end of a business day: a day's writes (about 1,500 statistics and cash updates) folded from the
// log into the save, the log emptied. Timed on its own, once per day of writes.
void BM_DayEndCheckpoint(benchmark::State& state) {
    BenchDir dir;
    StarterSave save;
    save.init();
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 750; ++i) {
            buildAndCommit(save, 0, ++value);
            buildAndCommit(save, 1, value);
        }
        state.ResumeTiming();
        save.checkpoint();
    }
}

} // namespace

BENCHMARK(BM_DayEndCheckpoint)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWriteKeptOpen)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWriteKeptOpenSyncEachWrite)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWriteOpenWriteClose)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);
