#pragma once
// The desktop host of the game: the screen it is drawn on, its input, its sound, and the frame loop.
//
// open() comes before the game is launched, so that labels measure with the real font and the music
// of the first scene plays; run() then drives the running scene until the player closes the window
// (or, offscreen, for a number of frames). The game always steps by exactly 1/60 s: in the window as
// many steps as the measured time holds (FixedStep) before each drawn frame, so a run with a script
// plays the same game in the window as offscreen; in the background it stops stepping and pauses the
// music. Offscreen it plays no sound and draws the frames a picture is taken of, so a run is the same
// every time; a streamed script runs until its input ends. The
// window's game reaches the desktop's browser and notifications; offscreen it reaches no host.

#include "DesktopHost.h"
#include "FixedStep.h"
#include "InputMapper.h"
#include "InputScript.h"
#include "Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

class GameHost {
public:
    struct Options {
        bool offscreen = false;
        std::string screenshot;          // offscreen: the picture written at the end
        long frames = 1;                 // offscreen: frames to run (at least as long as the script)
        std::optional<InputScript> script;
        std::function<void()> beforeStep; // every frame, before the director steps (the automatic player)
        std::function<void(float pixelsPerUnit)> look; // the script's look: says what a player could tap
        // The offscreen picture's size, and the shape the window opens in and a script's
        // coordinates are measured in.
        int width = kDefaultWidth, height = kDefaultHeight;
        // The window opens where the last run left it and is remembered when the game ends (not
        // for a window opened at a given size, nor in the browser).
        bool rememberPlace = false;
        // A replay: the game keeps this frame size whatever the window's, the player's input is
        // left out, and the run ends after `steps` steps.
        std::optional<pel::Size> frameSize;
        std::optional<long> steps;
        double speed = 1; // in the window: game time to the clock's (a replay played faster)
    };

    static constexpr int kDefaultWidth = 640, kDefaultHeight = 960;

    // Opens the screen and the sound and installs the font measurer; null with `error` on failure.
    static std::unique_ptr<GameHost> open(Options options, std::string& error);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs the loop; the process exit status (0, or 1 with a message on standard error).
    int run();

    // One turn of the window's loop, for a host whose frames the system paces (the browser): the
    // events, then, unless the game is in the background, the fixed steps the time since the last
    // turn holds and a drawn frame.
    enum class WindowFrame { Drawn, Waiting, Quit, Failed };
    WindowFrame windowFrame();
    // Sizes the input and the director to the screen; run() does it before its loop.
    void fitToScreen();

private:
    explicit GameHost(Options options);
    int runWindow();
    int runOffscreen();
    // One step of the game: the script's input, the automatic player, the director's fixed step.
    void step();
    // Draws the scene and writes the pictures asked for; false when that failed.
    bool draw();
    // Whether there is a scene to draw; false, said and failed, when there is none.
    bool hasScene();
    void enterBackground();
    void enterForeground();

    struct StopSignals;

    Options options_;
    std::unique_ptr<StopSignals> stopSignals_; // offscreen only
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<DesktopHost> services_; // the window's host services
    std::vector<std::string> pendingShots_;
    bool quit_ = false;
    bool failed_ = false;
    bool ownsAudio_ = false;
    Uint64 lastFrame_ = 0; // performance counter at the last window frame; 0 before the first
    FixedStep clock_;      // the window's measured time in whole steps
    long stepped_ = 0;
};

} // namespace desktop
