#include "GameHost.h"

#include "SdlAudio.h"

#include "app/Bridge.h"
#include "shell/AppShell.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <limits>

namespace desktop {

namespace {

// The signal that asked an offscreen run to stop, or 0.
volatile std::sig_atomic_t stopSignal = 0;

// The first signal asks the frame loop to stop; a second one, for a run that does not get to its next
// frame, ends the process at once.
extern "C" void onStopSignal(int signal) {
    if (stopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    stopSignal = signal;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// Pointer, wheel, touch and key events: what a player gives the game.
bool isPlayerInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_MULTIGESTURE:
    case SDL_KEYDOWN:
    case SDL_KEYUP: return true;
    default: return false;
    }
}

} // namespace

// Nothing polls the system's events offscreen, so such a run catches SIGINT and SIGTERM itself and
// ends at the next frame; the handlers found before come back when the host ends. A signal the
// caller had ignored (a background job's SIGINT) stays ignored.
struct GameHost::StopSignals {
    struct sigaction previous[std::size(kStopSignals)] {};

    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kStopSignals); ++i) {
            sigaction(kStopSignals[i], nullptr, &previous[i]);
            if (previous[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
        }
    }
    ~StopSignals() {
        for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
    }
};

GameHost::GameHost(Options options) : options_(std::move(options)), clock_(options_.speed) {}

std::unique_ptr<GameHost> GameHost::open(Options options, std::string& error) {
    std::unique_ptr<GameHost> host(new GameHost(std::move(options)));
    const Options& o = host->options_;
    if (o.offscreen) {
        host->screen_ = Screen::openOffscreen(o.width, o.height, error);
    } else {
        WindowPlace place{0, 0, o.width, o.height};
        if (o.rememberPlace) place = WindowPlace::remembered().value_or(place);
        host->screen_ = Screen::openWindow(place, error);
    }
    if (!host->screen_) return nullptr;
    // After the video has started, which puts handlers of its own in place.
    if (host->options_.offscreen) host->stopSignals_ = std::make_unique<StopSignals>();
    pel::TextMeasurer::install(&host->screen_->text());
    pel::Director::get().setDrawing(true);
    GameHost* self = host.get();
    host->input_ = std::make_unique<InputMapper>(
        pel::Director::get().events(),
        InputMapper::Hooks{[self] { self->enterBackground(); }, [self] { self->enterForeground(); },
                           [self] { self->quit_ = true; }, [self] { self->screen_->toggleFullscreen(); }});
    Bridge::setQuitHandler([self] { self->quit_ = true; }); // the player's confirmed exit ends the loop
    if (!host->options_.offscreen) {
        // Without a sound device the game plays on silently (the headless recorder stays installed).
        if (auto audio = SdlAudio::open()) {
            pel::Audio::setBackend(std::move(audio));
            host->ownsAudio_ = true;
        }
        host->services_ = std::make_unique<DesktopHost>();
        HXHost::install(host->services_.get());
    }
    host->fitToScreen(); // the game is built for the screen's shape
    return host;
}

GameHost::~GameHost() {
    Bridge::setQuitHandler(nullptr);
    if (services_) HXHost::install(nullptr);
    pel::Director::get().setDrawing(false);
    if (ownsAudio_) pel::Audio::setBackend(nullptr);
    pel::TextMeasurer::install(nullptr);
}

void GameHost::fitToScreen() {
    const SDL_Point size = screen_->windowSize();
    input_->setWindowSize(size.x, size.y);
    pel::Director::get().setFrameSize(options_.frameSize.value_or(pel::Size{static_cast<float>(size.x), static_cast<float>(size.y)}));
}

int GameHost::run() {
    fitToScreen();
    const int status = options_.offscreen ? runOffscreen() : runWindow();
    return failed_ ? 1 : status;
}

void GameHost::step() {
    constexpr float dt = pel::Director::kFrameInterval;
    if (options_.steps && stepped_ >= *options_.steps) {
        quit_ = true;
        return;
    }
    ++stepped_;
    input_->update(dt);
    if (options_.script) {
        const SDL_Point size = screen_->windowSize();
        const InputScript::Target target{*input_, static_cast<float>(size.x) / static_cast<float>(options_.width),
                                         [this](const std::string& file) { pendingShots_.push_back(file); },
                                         [this] { quit_ = true; }, options_.look};
        options_.script->advance(dt, target);
    }
    if (options_.beforeStep) options_.beforeStep();
    pel::Director::get().step(dt);
}

bool GameHost::hasScene() {
    if (pel::Director::get().getRunningScene()) return true;
    std::fputs("pelmora: the game has no scene to draw\n", stderr);
    failed_ = true;
    return false;
}

bool GameHost::draw() {
    if (!hasScene()) return false;
    screen_->draw(*pel::Director::get().getRunningScene());
    for (const std::string& file : pendingShots_) {
        std::string error;
        if (!screen_->savePng(file, error)) {
            std::fprintf(stderr, "pelmora: %s\n", error.c_str());
            failed_ = true;
        }
    }
    pendingShots_.clear();
    return !failed_;
}

int GameHost::runOffscreen() {
    // A script of very long waits runs for as long as a long can count frames, never past it.
    const double scriptFrames = options_.script ? options_.script->frames(pel::Director::kFrameInterval) + 1 : 0;
    const long scripted = static_cast<long>(std::min(scriptFrames, static_cast<double>(std::numeric_limits<long>::max() / 2)));
    const long frames = std::max({options_.frames, scripted, 1L});
    const bool streamed = options_.script && options_.script->streamed();
    for (long i = 0; streamed ? !options_.script->finished() : i < frames; ++i) {
        if (quit_) break;
        if (stopSignal) {
            // Stopped from outside: the picture asked for was never drawn, and the shell learns why.
            std::fprintf(stderr, "pelmora: stopped by signal %d before the last frame\n", static_cast<int>(stopSignal));
            return 128 + stopSignal;
        }
        if (!streamed && i + 1 == frames && !options_.screenshot.empty()) pendingShots_.push_back(options_.screenshot);
        step();
        // Only a frame a picture is taken of is drawn: nobody sees the others.
        if (!(pendingShots_.empty() ? hasScene() : draw())) return 1;
    }
    // A script that quit early, or a streamed one at its end, still leaves the picture asked for on
    // the command line: the frame as it stands.
    if ((quit_ || streamed) && !options_.screenshot.empty()) {
        pendingShots_.push_back(options_.screenshot);
        if (!draw()) return 1;
    }
    return 0;
}

int GameHost::runWindow() {
    while (true) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const WindowFrame result = windowFrame();
        if (result == WindowFrame::Failed) return 1;
        if (result == WindowFrame::Quit) {
            if (options_.rememberPlace) screen_->place().remember();
            return 0;
        }
        if (result == WindowFrame::Waiting) { // the frame loop stands still until the player comes back
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Vsync paces the loop on a 60 Hz display; elsewhere the loop waits out the rest of the frame.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < pel::Director::kFrameInterval)
            SDL_Delay(static_cast<Uint32>((pel::Director::kFrameInterval - spent) * 1000));
    }
}

GameHost::WindowFrame GameHost::windowFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A replay plays its own input: the window still goes to the background, changes shape and closes.
        if (options_.frameSize && isPlayerInput(e)) continue;
        input_->handle(e);
        // The interface takes the new shape on this frame (a replay's keeps its own).
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !options_.frameSize)
            pel::Director::get().setFrameSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
    }
    if (quit_) return WindowFrame::Quit;
    services_->update();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (input_->inBackground()) {
        lastFrame_ = now;
        return WindowFrame::Waiting;
    }
    const double elapsed = lastFrame_ ? static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency())
                                      : pel::Director::kFrameInterval;
    lastFrame_ = now;
    for (int n = clock_.steps(elapsed); n > 0 && !quit_; --n) {
        step();
        // A picture the script asked for shows this step, not the steps after it.
        if (!pendingShots_.empty() && !draw()) return WindowFrame::Failed;
    }
    if (!draw()) return WindowFrame::Failed;
    screen_->present();
    return WindowFrame::Drawn;
}

void GameHost::enterBackground() { AppShell::enterBackground(); }

void GameHost::enterForeground() { AppShell::enterForeground(); }

} // namespace desktop
