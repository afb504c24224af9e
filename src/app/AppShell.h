#pragma once
// The game's launch steps, shared by the window and the headless runs: the design resolution, the
// random sources, then the game itself. The desktop host calls these from main().

#include <cstdint>
#include <optional>

class AppShell {
public:
    struct Settings {
        std::optional<uint64_t> seed; // both random sources; when absent the C generator takes the time
    };

    // Fixes the design resolution and seeds the random sources; then runs the game's scene.
    static void launch(const Settings& settings);
    // Runs `seconds` of game time on the fixed 1/60 s step, as fast as the machine allows.
    static void runFixedSteps(double seconds);
};
