// pelmora in a web browser: the page's main(). The page (web/page.js) has mounted the save folder
// from the browser's storage and chosen the flags (the language from the browser's) before this
// runs. In the window the browser paces the frames; offscreen (--screenshot) the frames run at
// once, as on the desktop, and the page picks the picture up when main() returns.

#include "CommandLine.h"
#include "GameHost.h"
#include "PageCalls.h"

#include "shell/AppShell.h"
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
        EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 2;
    }
    if (!options->dataDir.empty()) pel::FileSystem::get().setWritablePath(options->dataDir);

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
    host = desktop::GameHost::open(std::move(hostOptions), error);
    if (!host) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 1;
    }
    applyKeptDayClock(kKeptClockFile, pel::FileSystem::get().writablePath() + "save.db");
    AppShell::launch(AppShell::Settings{options->seed, options->lang});
    if (!options->screenshot.empty()) {
        const int status = host->run();
        host.reset();
        return status;
    }
    host->fitToScreen();
    emscripten_set_main_loop(browserFrame, 0, false);
    return 0;
}
