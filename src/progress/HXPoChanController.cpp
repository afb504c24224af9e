#include "progress/HXPoChanController.h"

#include "save/UTSaveGame.h"

#include "engine/Log.h"

#include <memory>

HXPoChanController* HXPoChanController::getInstance() {
    static std::unique_ptr<HXPoChanController> instance(new HXPoChanController());
    return instance.get();
}

bool HXPoChanController::backupSave(int day) {
    UTSaveGame* save = UTSaveGame::active();
    if (!save) {
        pel::log("backup: no open save to copy for day %d", day);
        return false;
    }
    if (!save->writeBackup(save->backups().pathFor(day).string())) return false;
    save->backups().prune(day);
    return true;
}
