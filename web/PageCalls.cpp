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
#include "save/UTSaveGame.h"
#include "shell/AppShell.h"
#include "shell/Game.h"
#include "state/HXGameData.h"

#include "engine/Audio.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
};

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

} // extern "C"
