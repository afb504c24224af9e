// pelmora in a web browser: the page's main(). The page (web/page.js) has mounted the save folder
// from the browser's storage and chosen the flags (the language from the browser's) before this
// runs. In the window the browser paces the frames; offscreen (--screenshot) the frames run at
// once, as on the desktop, and the page picks the picture up when main() returns. Without drawing
// (--headless: a replay, or --autoplay --days N) the game plays to its end inside main(), printing
// the lines the desktop prints.

#include "CommandLine.h"
#include "GameHost.h"
#include "PageCalls.h"
#include "ReplayRun.h"

#include "shell/AppShell.h"
#include "shell/Game.h"
#include "autoplay/HXAutoPlayer.h"
#include "engine/FileSystem.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The host and the automatic player outlive main(): the browser calls the frame after it returns.
std::unique_ptr<desktop::GameHost> host;
std::optional<HXAutoPlayer> player;
std::unique_ptr<desktop::ReplayRun> replay;

void browserFrame() {
    static bool drawnOnce = false;
    switch (host->windowFrame()) {
    case desktop::GameHost::WindowFrame::Drawn:
        if (!drawnOnce) {
            drawnOnce = true;
            EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
        }
        break;
    case desktop::GameHost::WindowFrame::Waiting: break;
    case desktop::GameHost::WindowFrame::Quit:
    case desktop::GameHost::WindowFrame::Failed:
        emscripten_cancel_main_loop();
        if (replay) replay->finish(0);
        EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
        break;
    }
}

} // namespace

// The page's download of the session's replay: its text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelmora_session_replay() {
    static std::string text;
    text = replay ? replay->sessionText() : std::string();
    return text.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 2;
    }
    if (!options->dataDir.empty()) pel::FileSystem::get().setWritablePath(options->dataDir);
    // The page's clock kept on leaving comes first: a recorded session starts from the save it leaves.
    if (!options->days && !options->headless)
        applyKeptDayClock(kKeptClockFile, pel::FileSystem::get().writablePath() + "save.db");
    // A game played in the page keeps its session's replay for the page to download, and the save it
    // starts from for the page to play that replay on.
    const bool inThePage = options->screenshot.empty() && !options->headless && !options->autoplay;
    if (inThePage && options->replay.empty()) keepSessionStart(pel::FileSystem::get().writablePath());
    replay = desktop::ReplayRun::prepare(*options, error, inThePage);
    if (!replay && !error.empty()) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        EM_ASM(if (Module.onReplayRefused) Module.onReplayRefused(););
        return 1;
    }
    const AppShell::Settings launch = replay ? replay->launch(*options) : AppShell::Settings{options->seed, options->lang};
    if (options->days) {
        HXAutoPlayer days([](const std::string& line) { std::printf("%s\n", line.c_str()); });
        AppShell::launch(launch);
        days.attach(AppShell::game()->state(), AppShell::game()->scene(), AppShell::game()->stories());
        return days.play(*options->days) ? 0 : 1;
    }
    if (options->headless) return desktop::ReplayRun::runHeadless(*options, launch, replay.get());

    desktop::GameHost::Options hostOptions;
    hostOptions.offscreen = !options->screenshot.empty();
    hostOptions.screenshot = options->screenshot;
    hostOptions.frames = options->frames.value_or(1);
    if (options->autoplay) {
        player.emplace([](const std::string& line) { std::printf("%s\n", line.c_str()); });
        hostOptions.beforeStep = [] { player->playFrame(); };
    }
    if (!options->script.empty()) {
        hostOptions.script = desktop::InputScript::load(options->script, error);
        if (!hostOptions.script) {
            std::fprintf(stderr, "pelmora: %s\n", error.c_str());
            return 2;
        }
    }
    if (replay) replay->configure(hostOptions);
    host = desktop::GameHost::open(std::move(hostOptions), error);
    if (!host) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 1;
    }
    AppShell::launch(launch);
    if (player) player->attach(AppShell::game()->state(), AppShell::game()->scene(), AppShell::game()->stories());
    if (replay) replay->started();
    if (!options->screenshot.empty()) {
        int status = host->run();
        if (replay) status = replay->finish(status);
        host.reset();
        return status;
    }
    host->fitToScreen();
    emscripten_set_main_loop(browserFrame, 0, false);
    return 0;
}
