#pragma once
// The game's launch steps, shared by the window and the headless runs: the design resolution, the
// random sources, the language, then the game itself. The desktop host calls these from main().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class HXGameData;

class AppShell {
public:
    struct Settings {
        Settings(std::optional<uint64_t> seedFlag = {}, std::string langFlag = {})
            : seed(seedFlag), lang(std::move(langFlag)) {}
        std::optional<uint64_t> seed; // both random sources; when absent both take a fresh seed
        std::string lang;             // "zh" or "en" from --lang; empty follows the environment
    };

    // Fixes the design resolution, seeds the random sources and settles the language; then starts
    // the game state and runs the game's scene.
    static void launch(const Settings& settings);
    // Seeds the shared generator and rand(): with `seed` exactly (replays), else afresh each launch.
    static void seedRandom(std::optional<uint64_t> seed);
    // The game state's part of the scene's start-up: creates it (opening, checking, upgrading or
    // creating the save, with the rewind listening), reads every table and content file in the
    // game's fixed order, then applies the stored sound switches.
    static HXGameData* startGameState();
    // Leaves the game when the player asks to: the host's own way of closing when it installed one
    // (the window loop ends and the process exits with status 0), else the process exits with 0.
    static void setQuitHandler(std::function<void()> handler);
    static void quit();
    // The host's calls when the game leaves the screen and when it is back (the host stops and
    // restarts its frame loop around them): the come-back reminder, and the music paused meanwhile.
    static void enterBackground();
    static void enterForeground();
    // Runs `seconds` of game time on the fixed 1/60 s step, as fast as the machine allows.
    static void runFixedSteps(double seconds);
};
