// pelmora: the desktop host. Reads the flags, prepares the folders, launches the game.

#include "CommandLine.h"

#include "app/AppShell.h"
#include "autoplay/HXAutoPlayer.h"
#include "engine/FileSystem.h"

#include <cstdio>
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

    const AppShell::Settings settings{options->seed, options->lang};
    if (options->autoplay) {
        HXAutoPlayer player([](const std::string& line) { std::printf("%s\n", line.c_str()); });
        AppShell::launch(settings);
        if (player.play(*options->days)) return 0;
        std::fputs("pelmora: the automatic player found the game standing still\n", stderr);
        return 1;
    }
    AppShell::launch(settings);
    if (options->headless) {
        if (options->seconds) AppShell::runFixedSteps(*options->seconds);
        return 0;
    }
    std::fputs("pelmora: this build has no window yet; run it with --headless\n", stderr);
    return 1;
}
