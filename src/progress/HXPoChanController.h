#pragma once
// Bankruptcy and the time rewind. Every game day begins with a backup of the save ("save%d.db" with
// the day number); the last eight days are kept, and a rewind restores one of them.
//
// When a day start leaves the cash negative ("N_GAME_OVER") the controller offers the rewind as a
// one-answer dialogue line; the answer restores the backup of up to a week ago and reloads the game.
// When no backup of that week is left the save is not touched: the player is told that time cannot
// be turned back and may start a new game (the bankrupt save is kept aside, not deleted).

#include "engine/EventDispatcher.h"

#include <functional>
#include <string>

class HXGameData;
class HXResturantScene;

// Listens for "N_GAME_OVER" from its making (before the first day start of a run) to its end.
class HXPoChanController {
public:
    static constexpr int kRewindOption = 9091;
    static constexpr int kNewGameOption = 9092;
    // A bankrupt save given up for a new game is kept as "save-bankrupt-<UTC time>.db".
    static constexpr const char* kBankruptSaveStem = "save-bankrupt";

    // The rewind restores the save of `state`.
    explicit HXPoChanController(HXGameData& state);
    virtual ~HXPoChanController();
    HXPoChanController(const HXPoChanController&) = delete;
    HXPoChanController& operator=(const HXPoChanController&) = delete;

    // The backup a bankruptcy on `today` goes back to: the start of the day a week ago (day 1 at
    // the earliest), or the oldest backup after it; 0 when none of those days has one.
    static int chooseBackupDay(int today, const std::function<bool(int)>& backupExists);

    void onGameOver(const pel::EventData& data);
    void onChoice(const pel::EventData& data);
    // Restores the chosen backup and reloads the game; false when there was none to restore.
    bool recovery();

    // The scene a rewind restarts; without one (tools, the game state's own tests) the game state
    // reloads alone.
    void setScene(HXResturantScene* scene) { scene_ = scene; }

private:
    // A one-answer line of the game's own voice; `line` and `label` are localised texts.
    void offer(const std::string& line, int option, const std::string& label);
    void stopListeningForChoice();
    // The bankrupt save is set aside and a new game begins.
    void startNewGame();
    // The restaurant scene restarts on the restored save; without a scene (tools, the game state's own
    // tests) the game state reads everything again and begins the day it holds.
    void reloadGame();

    HXGameData& state;
    HXResturantScene* scene_ = nullptr;
    pel::Subscription gameOverListener;
    pel::Subscription choiceListener; // while a dialogue is open
};
