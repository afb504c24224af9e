// What the page (web/page.js) asks of the running game: to put the day's clock into the save before
// the page is hidden or left, to tell the player what became of the save or of a share, to stop when
// another tab has taken the game over, and to take a save file the player brought back.
//
// The browser may drop a store begun while the page is being left (a reload), so the page also keeps
// the day's clock where a page that is leaving can write at once (localStorage); the next start puts
// it back into the save when the stored save is older (applyKeptDayClock).

#include "PageCalls.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveBackups.h"
#include "save/UTSaveGame.h"
#include "shell/AppShell.h"
#include "shell/Game.h"
#include "shell/Replay.h"
#include "state/HXGameData.h"

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// By the page's codes. Good news passes as a notice; trouble waits in the message box until read.
struct PageText {
    const char* key;
    bool box;
};
constexpr PageText kPageTexts[] = {
    {"浏览器暂时无法保存存档，游戏会继续尝试", true}, // a store refused: the page keeps trying
    {"存档已重新保存在浏览器中", false},             // a store taken again
    {"浏览器中的存档无法读取，本次进度不会保存", true}, // unreadable at the start: left as it is, not written over
    {"已复制到剪贴板", false},
    {"无法复制到剪贴板", true},
    {"这局游戏没有可下载的回放", true},
    {"这个文件不是可以播放的回放，当前游戏不变", true},
    {"这个回放由另一版本的游戏录制，无法播放", true},
    {"这个回放开始时的存档不在这个浏览器中，无法播放", true},
};
enum ReplayRefusal { kNotAReplay = 6, kOtherVersion = 7, kStartNotHere = 8 };

// Once a save file has replaced the save, the game on the screen is no longer the one in the file:
// nothing of it is written until the page has reloaded.
bool replaced = false;

struct DayClock {
    long long day = 0, minute = 0, isYingye = 0, hasPaidGongZi = 0, realTimestamp = 0;
};

} // namespace

void applyKeptDayClock(const std::string& keptFile, const std::string& savePath) {
    std::ifstream in(keptFile);
    DayClock kept;
    if (!(in >> kept.day >> kept.minute >> kept.isYingye >> kept.hasPaidGongZi >> kept.realTimestamp)) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(savePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        // Only the day the stored save stands at, and only forwards: a save stored after the clock
        // was kept, or another day's (a rewind, the next morning), stays as it is.
        sqlite3_stmt* update = nullptr;
        const char* sql = "UPDATE day SET minute=?, isYingye=?, hasPaidGongZi=?, realTimestamp=? "
                          "WHERE id=1 AND day=? AND minute<?";
        if (sqlite3_prepare_v2(db, sql, -1, &update, nullptr) == SQLITE_OK) {
            const long long values[] = {kept.minute, kept.isYingye, kept.hasPaidGongZi, kept.realTimestamp, kept.day,
                                        kept.minute};
            for (int i = 0; i < static_cast<int>(std::size(values)); ++i) sqlite3_bind_int64(update, i + 1, values[i]);
            if (sqlite3_step(update) != SQLITE_DONE) pel::log("page: the kept clock could not be applied: %s", sqlite3_errmsg(db));
            else if (sqlite3_changes(db) > 0) pel::log("page: day %lld goes on at minute %lld, as the page left it", kept.day, kept.minute);
        }
        sqlite3_finalize(update);
    }
    sqlite3_close(db);
}

void keepSessionStart(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path kept = fs::path(folder) / kSessionStartFolder;
    std::error_code ec;
    fs::remove_all(kept, ec);
    fs::create_directories(kept, ec);
    if (ec) {
        pel::log("page: the session's start cannot be kept: %s", ec.message().c_str());
        return;
    }
    const std::string save = UTSaveGame::kFileName;
    UTSaveBackups backups(folder);
    std::vector<fs::path> files = {fs::path(folder) / save, fs::path(folder) / (save + "-wal")};
    for (int day : backups.daysOnDisk()) files.push_back(backups.pathFor(day));
    for (const fs::path& file : files) {
        if (!fs::is_regular_file(file, ec)) continue;
        if (!fs::copy_file(file, kept / file.filename(), ec))
            pel::log("page: %s of the session's start cannot be kept: %s", file.filename().c_str(), ec.message().c_str());
    }
}

extern "C" {

// The day row, stored into the save; its values as text ("day minute open paid time", "" when there
// is no game to keep), for the page to keep too.
EMSCRIPTEN_KEEPALIVE const char* pelmora_store_day() {
    static std::string clock;
    clock.clear();
    if (replaced || !AppShell::game()) return clock.c_str();
    HXGameData* gd = &AppShell::game()->state();
    gd->saveDayTime();
    clock = std::to_string(gd->getToday()) + " " + std::to_string(gd->getMinutes()) + " " +
            std::to_string(gd->getIsYingye() ? 1 : 0) + " " + std::to_string(gd->getHasPaidGongZi() ? 1 : 0) + " " +
            std::to_string(gd->getRealTimestamp());
    return clock.c_str();
}

EMSCRIPTEN_KEEPALIVE void pelmora_tell(int what) {
    if (what < 0 || what >= static_cast<int>(std::size(kPageTexts))) return;
    const PageText& text = kPageTexts[what];
    notify::post(text.box ? notify::N_ALERT_BOX : notify::N_ALERT_LABEL, UTLanguage::getLocalizedString(text.key));
}

EMSCRIPTEN_KEEPALIVE void pelmora_stop() {
    emscripten_pause_main_loop();
    pel::Audio::get().pauseMusic();
}

// The file at `path` replaces the save when it is one this game can use, as a backup would be
// restored; the game then stops and 1 tells the page to reload. Anything else is kept aside, never
// applied, and the player told: 0.
EMSCRIPTEN_KEEPALIVE int pelmora_import_save(const char* path) {
    UTSaveGame* save = UTSaveGame::active();
    if (save && save->restoreFrom(path)) {
        std::remove(path);
        replaced = true;
        pelmora_stop();
        return 1;
    }
    const std::string aside = UTSaveGame::unusedPathFor(pel::FileSystem::get().writablePath() + "imported.db.damaged", "");
    if (std::rename(path, aside.c_str()) != 0) pel::log("import: %s could not be kept as %s", path, aside.c_str());
    notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("这个文件不是可用的存档，已另存一旁，当前游戏不变"));
    return 0;
}

// Whether the page can play the replay in the file at `path`: one of this version that starts from a
// new game, or from the save this page's session started from (kept by keepSessionStart). The page
// plays it on a save folder of its own. Otherwise the player is told why, and 0.
EMSCRIPTEN_KEEPALIVE int pelmora_check_replay(const char* path) {
    std::string error;
    const std::optional<Replay> replay = Replay::load(path, error);
    std::remove(path);
    int refusal = 0;
    if (!replay) refusal = kNotAReplay;
    else if (replay->version != PELMORA_VERSION) refusal = kOtherVersion;
    else if (replay->start != Replay::kNewGame &&
             replay->start != Replay::startOf(pel::FileSystem::get().writablePath() + kSessionStartFolder))
        refusal = kStartNotHere;
    if (refusal == 0) return 1;
    pel::log("page: the replay picked cannot be played: %s", replay ? replay->refusal(Replay::kNewGame).c_str() : error.c_str());
    pelmora_tell(refusal);
    return 0;
}

} // extern "C"
