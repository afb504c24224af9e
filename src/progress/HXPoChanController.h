#pragma once
// Bankruptcy and the time rewind. Every game day begins with a backup of the save ("save%d.db" with
// the day number); the last eight days are kept, and a rewind restores one of them.

class HXPoChanController {
public:
    static HXPoChanController* getInstance();
    virtual ~HXPoChanController() = default;
    HXPoChanController(const HXPoChanController&) = delete;
    HXPoChanController& operator=(const HXPoChanController&) = delete;

    // Writes backup `day` of the live save, then removes backups day-8, day-9, ... down to the first
    // one that is missing. False (logged, nothing pruned) when the backup cannot be written; the game
    // goes on.
    bool backupSave(int day);

protected:
    HXPoChanController() = default;
};
