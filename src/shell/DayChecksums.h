#pragma once
// The lines a recording and its replays both print: "checksum day D: HEX" as each game day ends
// and "checksum end: HEX" when the session ends, HEX being the game state's checksum
// (HXStateChecksum). The same replay gives the same lines in every host.

#include "engine/EventDispatcher.h"

#include <functional>
#include <string>

class DayChecksums {
public:
    using Print = std::function<void(const std::string& line)>;

    // Listens for the day's end from now on.
    explicit DayChecksums(Print print);
    DayChecksums(const DayChecksums&) = delete;
    DayChecksums& operator=(const DayChecksums&) = delete;

    void end();
    // "checksum NAME: HEX" for the state of the game launched as it stands.
    static std::string line(const std::string& name);

private:
    void onDayEnded(const pel::EventData&);

    Print print_;
    pel::Subscription dayEnded_;
};
