/*
 * Prints the launched game's state checksum at each day change and at end(). Both go through
 * line(), which dereferences AppShell::game(), so the game must still exist.
 */
#include "shell/DayChecksums.h"

#include "app/Notifications.h"
#include "shell/AppShell.h"
#include "shell/Game.h"
#include "state/HXGameData.h"
#include "state/HXStateChecksum.h"

#include "engine/Director.h"

DayChecksums::DayChecksums(Print print)
    : print_(std::move(print)),
      dayEnded_(pel::Director::get().events().listen(notify::N_GAMEDATA_TODAY_CHANGED, this, &DayChecksums::onDayEnded)) {}

void DayChecksums::onDayEnded(const pel::EventData&) {
    // The day counter has already advanced here: when it reads 8, the line is for day 7.
    print_(line("day " + std::to_string(AppShell::game()->state().getToday() - 1)));
}

void DayChecksums::end() { print_(line("end")); }

std::string DayChecksums::line(const std::string& name) {
    return "checksum " + name + ": " + HXStateChecksum::hex(HXStateChecksum::of(AppShell::game()->state()));
}
