#pragma once
// The game's side of the page (web/page.js): the calls it makes are in PageCalls.cpp.

#include <string>

// Where the page writes the clock it kept (saveStore.clockFile in web/page.js).
inline constexpr const char* kKeptClockFile = "/tmp/pelmora-day-clock";

// The session played in the page starts from the save as it stands in `folder` before the game opens
// it: a copy of it (its log and its backups too) is kept in the folder's kSessionStartFolder, so that
// the session's replay can be played in the page later (web/page.js copies it back for the replay).
inline constexpr const char* kSessionStartFolder = "replay-start";
void keepSessionStart(const std::string& folder);

// Before the save is opened: the day's clock the page kept as it was left (in `keptFile`, written by
// the page) goes into the save at `savePath`, when that save stands earlier on the same day.
void applyKeptDayClock(const std::string& keptFile, const std::string& savePath);
