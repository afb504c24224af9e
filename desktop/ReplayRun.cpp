/*
 * Carries one recorded or replayed session from the command line to its exit status. prepare()
 * settles the seed and the source of input, launch() and configure() hand these to the game and
 * the host, started() sets up the checksums and any recorder, and beforeStep() then serves the
 * player or the recorder ahead of each step. finish() uses the checksums, so started() must have
 * run before it.
 */
#include "ReplayRun.h"

#include "app/UTLanguage.h"

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Random.h"

#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so a reader on a pipe gets each line at once.
    std::fflush(stdout);
}

} // namespace

std::unique_ptr<ReplayRun> ReplayRun::prepare(const CommandLine& options, std::string& error, bool keepSession) {
    // Null with `error` untouched means there is nothing to do; the null returns below come with a
    // reason.
    if (options.record.empty() && options.replay.empty() && !keepSession) return nullptr;
    std::unique_ptr<ReplayRun> run(new ReplayRun());
    run->start_ = Replay::startOf(pel::FileSystem::get().writablePath());
    // A replay wins over a recording: with both asked for, nothing is recorded.
    if (!options.replay.empty()) {
        auto replay = Replay::load(options.replay, error);
        if (!replay) return nullptr;
        if (const std::string why = replay->refusal(run->start_); !why.empty()) {
            error = "cannot play " + options.replay + ": " + why;
            return nullptr;
        }
        run->seed_ = replay->seed;
        run->speed_ = options.speed.value_or(1);
        pel::Director::get().setFrameSize(replay->frameSize); // the headless game's; a host keeps it too
        // Moved last, since the seed and frame size are read from it above.
        run->player_.emplace(std::move(*replay));
    } else {
        run->recordPath_ = options.record;
        run->recording_ = true;
        run->seed_ = options.seed.value_or(pel::Random::freshSeed());
    }
    return run;
}

AppShell::Settings ReplayRun::launch(const CommandLine& options) const {
    return AppShell::Settings{seed_, player_ ? player_->replay().lang : options.lang};
}

void ReplayRun::configure(GameHost::Options& host) {
    if (player_) {
        const Replay& replay = player_->replay();
        host.frameSize = replay.frameSize;
        host.steps = replay.endFrame;
        // A replay that ends at frame 0 has no steps but still asks for one frame.
        host.frames = std::max(1L, replay.endFrame);
        host.speed = speed_;
        // Only an untouched default size gives way to the replay's; a change to either side keeps
        // both.
        if (host.width == GameHost::kDefaultWidth && host.height == GameHost::kDefaultHeight) {
            host.width = static_cast<int>(std::lround(replay.frameSize.width));
            host.height = static_cast<int>(std::lround(replay.frameSize.height));
        }
    }
    // The lambda holds `this`, so the run must outlive the host's use of the hook. A hook already
    // set is kept and goes first.
    host.beforeStep = [this, also = std::move(host.beforeStep)] {
        if (also) also();
        beforeStep();
    };
}

void ReplayRun::started() {
    checksums_.emplace(printLine);
    if (recording_) {
        Replay start;
        start.seed = seed_;
        // The language in effect is stored, not the one asked for, which is why the game must be
        // launched by now.
        start.lang = UTLanguage::getLanguage();
        start.start = start_;
        recorder_.emplace(std::move(start));
    }
}

void ReplayRun::beforeStep() {
    if (player_) player_->beforeStep();
    if (recorder_) recorder_->beforeStep();
}

int ReplayRun::runHeadless(const CommandLine& options, const AppShell::Settings& launch, ReplayRun* run) {
    AppShell::launch(launch);
    if (!run) {
        if (options.seconds) AppShell::runFixedSteps(*options.seconds);
        return 0;
    }
    run->started();
    // A replay sets its own length, so --seconds counts only without one.
    if (run->player_) run->player_->runHeadless();
    else if (options.seconds) AppShell::runFixedSteps(*options.seconds, [run] { run->beforeStep(); });
    return run->finish(0);
}

int ReplayRun::finish(int status) {
    if (player_) player_->finish();
    checksums_->end();
    // A session kept only in memory has a recorder but no path, and leaves the status as it is.
    if (!recorder_ || recordPath_.empty()) return status;
    std::string error;
    if (recorder_->replay().save(recordPath_, error)) return status;
    std::fprintf(stderr, "pelmora: %s\n", error.c_str());
    return 1;
}

std::string ReplayRun::sessionText() const { return recorder_ ? recorder_->replay().text() : std::string(); }

} // namespace desktop
