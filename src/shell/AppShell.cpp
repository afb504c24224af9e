/*
 * Launches the one game of the process and passes the host's calls on to it. The seed and language
 * are settled and the interface makers installed before the Game is constructed, because its
 * constructor already starts the scene and the saved day. Until launch, and again after endGame,
 * the held pointer is null, so the background, foreground and session calls check it first.
 */
#include "shell/AppShell.h"

#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "shell/Game.h"
#include "state/HXGameData.h"
#include "ui/UISyncScene.h"
#include "ui/UIYingYe.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Random.h"

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<Game> launched;
} // namespace

void AppShell::launch(const Settings& settings) {
    pel::Director& director = pel::Director::get(); // its frame size is the host's window, set before
    seedRandom(settings.seed);
    UTLanguage::setLanguageOverride(settings.lang);
    // Must come before the Game is made: a scene that creates its parts with no maker installed
    // gets nullptr for them.
    installInterface();
    // The resource root is already the content folder, so the game's own search path is the root.
    launched = std::make_unique<Game>();
    director.runScene(launched->root());
}

void AppShell::installInterface() {
    installHud();
    installOverlay();
}

void AppShell::installHud() {
    HXSceneHud::installMaker([](HXResturantScene& scene) {
        HXRestaurant& restaurant = scene.restaurant();
        return UIYingYe::create({restaurant.gameData(), restaurant, scene});
    });
}

void AppShell::installOverlay() {
    HXSceneOverlay::installMaker([](HXResturantScene& scene) { return UISyncScene::create(&scene.restaurant()); });
}

Game* AppShell::game() { return launched.get(); }

void AppShell::endGame() { launched.reset(); }

void AppShell::seedRandom(std::optional<uint64_t> seed) {
    // A given seed is used as it is, zero included; only an absent one gives way to the fresh
    // value.
    const uint64_t value = seed.value_or(pel::Random::freshSeed());
    pel::Random::shared().seed(value);
}

void AppShell::enterBackground() {
    if (launched) launched->scene().goBackground();
    pel::Audio::get().pauseMusic();
}

void AppShell::enterForeground() {
    if (launched) launched->scene().goForeground();
    pel::Audio::get().resumeMusic();
}

void AppShell::runFixedSteps(double seconds, const std::function<void()>& beforeStep) {
    pel::Director& director = pel::Director::get();
    // Rounded to the nearest whole step, so a quotient just under 30 for 0.5 s still runs 30
    // steps; 0.01 s runs one, 0.008 s none.
    const auto frames = static_cast<long long>(std::llround(seconds / pel::Director::kFrameInterval));
    for (long long i = 0; i < frames; ++i) {
        if (beforeStep) beforeStep();
        director.step(pel::Director::kFrameInterval);
    }
}

bool AppShell::finishSession() {
    // A session that never launched the game has nothing to save.
    return !launched || launched->state().save().finishSession();
}
