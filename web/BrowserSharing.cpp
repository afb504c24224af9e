// Sharing and the save as a file in a web browser. Sharing goes to the page (web/page.js): the
// browser's share sheet where it has one, else the clipboard, with the page's own address when the
// game has no other. The save goes out as a self-contained copy, downloaded as "save.db"; a file the
// player brings back is written beside the save and handed to pelmora_import_save (web/PageCalls.cpp).
// The session's replay goes out as a file too, and a replay file the player picks is checked
// (pelmora_check_replay) before the page reloads to play it.

#include "DesktopHost.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "state/HXGameData.h"

#include "engine/FileSystem.h"

#include <emscripten.h>

namespace desktop {

namespace {
constexpr const char* kExportPath = "/tmp/save.db"; // outside the save folder: never stored
} // namespace

void DesktopHost::share(const std::string& text, const std::string& address) {
    EM_ASM({ Module.pageShare(UTF8ToString($0), UTF8ToString($1)); }, text.c_str(), address.c_str());
}

bool DesktopHost::offersSaveFile() const { return true; }

void DesktopHost::exportSave() {
    UTSaveGame* save = UTSaveGame::active();
    if (save) HXGameData::getInstance()->saveDayTime(); // the file holds the clock as it stands
    if (!save || !save->writeBackup(kExportPath)) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("存档无法导出"));
        return;
    }
    EM_ASM({ Module.saveFile.download(UTF8ToString($0)); }, kExportPath);
}

void DesktopHost::importSave() {
    const std::string path = pel::FileSystem::get().writablePath() + "import.db";
    EM_ASM({ Module.saveFile.pick(UTF8ToString($0)); }, path.c_str());
}

void DesktopHost::exportReplay() {
    EM_ASM(Module.downloadReplay(););
}

void DesktopHost::playReplay() {
    EM_ASM(Module.replayFile.pick(););
}

} // namespace desktop
