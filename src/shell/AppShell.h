#pragma once
// The game's launch steps, shared by the window and the headless runs: the design resolution, the
// random sources, the language, the wiring of the layers (the interface's parts of the scene, the
// rewind, the guide and the stories), then the game itself. The desktop host calls these from main().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class Game;

class AppShell {
public:
    struct Settings {
        Settings(std::optional<uint64_t> seedFlag = {}, std::string langFlag = {})
            : seed(seedFlag), lang(std::move(langFlag)) {}
        std::optional<uint64_t> seed; // both random sources; when absent both take a fresh seed
        std::string lang;             // "zh" or "en" from --lang; empty follows the environment
    };

    // Fixes the design resolution, seeds the random sources and settles the language, wires the
    // interface's parts of the scene, then makes the game and runs its scene.
    static void launch(const Settings& settings);
    // Makes the HUD and the world overlay of each scene from now on, with the references they work
    // with: the scene's (the launch's, and tests that play with the interface).
    static void installInterface();
    static void installHud();
    static void installOverlay();
    // The game launched, for the host's calls (the page's, a script's look); null before the launch
    // and after the end.
    static Game* game();
    // Ends the game launched (the end of the process).
    static void endGame();
    // Seeds the shared generator, the game's one random source: with `seed` exactly (replays), else afresh each launch.
    static void seedRandom(std::optional<uint64_t> seed);
    // The host's calls when the game leaves the screen and when it is back (the host stops and
    // restarts its frame loop around them): the come-back reminder, and the music paused meanwhile.
    static void enterBackground();
    static void enterForeground();
    // Runs `seconds` of game time on the fixed 1/60 s step, as fast as the machine allows;
    // `beforeStep`, when given, runs before each step (a replay's recorder).
    static void runFixedSteps(double seconds, const std::function<void()>& beforeStep = {});
    // The end of a session: the save written back and its backups finished. False when this
    // session's progress could not all be saved (a full disk).
    static bool finishSession();
};
