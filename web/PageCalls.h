#pragma once
// The game's side of the page (web/page.js): the calls it makes are in PageCalls.cpp.

#include <string>

// Where the page writes the clock it kept (saveStore.clockFile in web/page.js).
inline constexpr const char* kKeptClockFile = "/tmp/pelmora-day-clock";

// Before the save is opened: the day's clock the page kept as it was left (in `keptFile`, written by
// the page) goes into the save at `savePath`, when that save stands earlier on the same day.
void applyKeptDayClock(const std::string& keptFile, const std::string& savePath);
