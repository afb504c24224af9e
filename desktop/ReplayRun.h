#pragma once
// The --record and --replay of a run: what they ask of the launch and of the host, and the lines
// they print. A replay is read and checked before anything touches the save: one recorded by
// another version, or starting from another save than the data folder holds, is refused.

#include "CommandLine.h"
#include "GameHost.h"

#include "shell/AppShell.h"
#include "shell/DayChecksums.h"
#include "shell/ReplayPlayer.h"
#include "shell/ReplayRecorder.h"

#include <memory>
#include <optional>
#include <string>

namespace desktop {

class ReplayRun {
public:
    // Nothing when the run neither records nor replays; `error` set when the replay cannot play.
    // `keepSession`: without --record the session is recorded all the same, kept in memory for
    // sessionText() (the browser's download of the replay so far).
    static std::unique_ptr<ReplayRun> prepare(const CommandLine& options, std::string& error, bool keepSession = false);

    // The seed and language the game launches with.
    AppShell::Settings launch(const CommandLine& options) const;
    // A replay's frame size, length and input; a recording's hook before each step.
    void configure(GameHost::Options& host);
    // Once the game is launched, before its first step: the checksums and the recorder start.
    void started();
    void beforeStep();
    // A run without drawing (--headless): the game launched, then `run`'s replay played to its
    // end, or --seconds of play (recorded by `run` when it records). The exit status.
    static int runHeadless(const CommandLine& options, const AppShell::Settings& launch, ReplayRun* run);
    // Ends the session: the replay's last input, the end line, the recording written. The exit
    // status: `status`, or 1 when the recording cannot be written.
    int finish(int status);
    // The replay of the session so far; empty when the run does not record.
    std::string sessionText() const;

private:
    ReplayRun() = default;

    std::string recordPath_; // empty: kept in memory only
    bool recording_ = false;
    std::uint64_t seed_ = 0;
    double speed_ = 1;
    std::string start_;
    std::optional<ReplayPlayer> player_;
    std::optional<ReplayRecorder> recorder_;
    std::optional<DayChecksums> checksums_;
};

} // namespace desktop
