// pelmora: the desktop host. Reads the flags, prepares the folders, launches the game.

#include "CommandLine.h"
#include "GameHost.h"
#include "ReplayRun.h"

#include "shell/AppShell.h"
#include "shell/Game.h"
#include "shell/TapSurvey.h"
#include "autoplay/HXAutoPlayer.h"
#include "engine/FileSystem.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "pelmora: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("pelmora %s\n", PELMORA_VERSION);
        return 0;
    }
    if (!options->dataDir.empty()) pel::FileSystem::get().setWritablePath(options->dataDir);

    // A session whose progress could not all be saved ends with a failure status.
    const auto finish = [](int status) {
        if (AppShell::finishSession() || status != 0) return status;
        std::fputs("pelmora: this session's progress could not all be saved: the disk is full or failing\n", stderr);
        return 1;
    };
    auto replay = desktop::ReplayRun::prepare(*options, error);
    if (!replay && !error.empty()) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 1;
    }
    const AppShell::Settings launch = replay ? replay->launch(*options) : AppShell::Settings{options->seed, options->lang};
    // The automatic player listens from before the scene is built, so it hears the first day start.
    std::optional<HXAutoPlayer> player;
    if (options->autoplay) player.emplace([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    if (options->days) {
        AppShell::launch(launch);
        player->attach(AppShell::game()->state(), AppShell::game()->scene(), AppShell::game()->stories());
        if (player->play(*options->days)) return finish(0);
        std::fputs("pelmora: the automatic player found the game standing still\n", stderr);
        return 1;
    }
    if (options->headless) return finish(desktop::ReplayRun::runHeadless(*options, launch, replay.get()));

    // The screen and the sound come first, so the game is built with its real font and plays music.
    desktop::GameHost::Options host;
    host.offscreen = !options->screenshot.empty();
    host.screenshot = options->screenshot;
    host.frames = options->frames.value_or(1);
    if (options->size) {
        host.width = options->size->width;
        host.height = options->size->height;
    }
    // A window of a given shape (a size asked for, a script's coordinates) is not where the player left it.
    host.rememberPlace = !options->size && options->script.empty();
    if (player) host.beforeStep = [&player] { player->playFrame(); };
    host.look = [](float pixelsPerUnit) {
        for (const std::string& line : TapSurvey::lines(pixelsPerUnit)) std::printf("%s\n", line.c_str());
        std::printf("end\n");
        std::fflush(stdout);
    };
    if (!options->script.empty()) {
        host.script = desktop::InputScript::load(options->script, error);
        if (!host.script) {
            std::fprintf(stderr, "pelmora: %s\n", error.c_str());
            return 2;
        }
    }
    if (replay) replay->configure(host);
    auto game = desktop::GameHost::open(std::move(host), error);
    if (!game) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 1;
    }
    AppShell::launch(launch);
    if (player) player->attach(AppShell::game()->state(), AppShell::game()->scene(), AppShell::game()->stories());
    if (!replay) return finish(game->run());
    replay->started();
    return finish(replay->finish(game->run()));
}
