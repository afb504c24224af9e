/*
 * Leads a bankrupt player back into play through a dialogue that shows one answer at a time. The
 * game-over event posts the rewind offer, and the answer returns through the choice listener to
 * onChoice, which tries recovery and, if that fails, posts a second offer leading to startNewGame.
 * Both ways change the save first and reload last, since the reload reads whatever save is then in
 * place.
 */
#include "progress/HXPoChanController.h"

#include "app/HXChatVO.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <memory>

namespace {

pel::EventDispatcher& events() { return pel::Director::get().events(); }

// Matches the pruning of backups: after day 20's backup, day 12 and older are removed, so day 13,
// seven days back, is the oldest left.
constexpr int kDaysBack = 7;

} // namespace

HXPoChanController::HXPoChanController(HXGameData& gameState)
    : state(gameState), gameOverListener(events().listen(notify::N_GAME_OVER, this, &HXPoChanController::onGameOver)) {}

HXPoChanController::~HXPoChanController() = default;

int HXPoChanController::chooseBackupDay(int today, const std::function<bool(int)>& backupExists) {
    const int first = today - kDaysBack > 1 ? today - kDaysBack : 1;
    // Reached on day 1, where the loop below, which leaves out today, would have no day to try.
    if (first >= today) return backupExists(first) ? first : 0;
    for (int day = first; day < today; ++day)
        if (backupExists(day)) return day;
    return 0;
}

void HXPoChanController::offer(const std::string& text, int option, const std::string& label) {
    HXChatVO line(HXResUtil::randomHeadResId(true), UTLanguage::getLocalizedString("游戏"), text);
    line.addOption(option, label);
    // After a failed rewind the listener is still active and serves the second offer too, so it is
    // kept.
    if (!choiceListener.active()) choiceListener = events().listen(notify::N_UI_JUQING_CHOSEN, this, &HXPoChanController::onChoice);
    notify::post(notify::N_UI_JUQING_CHAT, pel::EventData::object(&line));
}

void HXPoChanController::onGameOver(const pel::EventData&) {
    offer(UTLanguage::getLocalizedString("破产了"), kRewindOption, UTLanguage::getLocalizedString("时光倒流"));
}

void HXPoChanController::onChoice(const pel::EventData& data) {
    if (data.asInt() == kNewGameOption) {
        stopListeningForChoice();
        startNewGame();
        return;
    }
    if (!recovery())
        offer(UTLanguage::getLocalizedString("时光无法倒流"), kNewGameOption, UTLanguage::getLocalizedString("重新开始"));
}

void HXPoChanController::stopListeningForChoice() {
    choiceListener.reset();
}

bool HXPoChanController::recovery() {
    UTSaveGame& save = state.save();
    const int today = state.getToday();
    const int day = chooseBackupDay(today, [&save](int d) { return save.backups().exists(d); });
    if (day == 0) {
        pel::log("rewind: no backup of days %d to %d is left; the save stays as it is", today - kDaysBack, today);
        return false;
    }
    // The listener is dropped only once the restore has succeeded: on false, onChoice posts the
    // next offer and still needs it.
    if (!save.restoreBackup(day)) return false;
    stopListeningForChoice();
    reloadGame();
    return true;
}

// The copy is made before discardSave removes the file, and a failed copy ends the attempt with
// the save untouched.
void HXPoChanController::startNewGame() {
    UTSaveGame& save = state.save();
    const std::string folder = pel::FileSystem::get().writablePath();
    // A game in memory has no file to keep: the save on disk stays as it is in any case.
    if (!save.playsInMemory() && !save.writeBackup(UTSaveGame::unusedPathFor(folder + kBankruptSaveStem, ".db"))) {
        pel::log("new game: the bankrupt save could not be kept aside; it stays in play");
        return;
    }
    if (!save.discardSave()) pel::log("new game: the bankrupt save could not be removed; it stays in play");
    reloadGame();
}

void HXPoChanController::reloadGame() {
    if (scene_) {
        scene_->restart();
        return;
    }
    // The game state alone (no scene on the map): it reads the save again and begins its day.
    state.restart();
    state.loadGameState();
    state.startDayCelue();
}
