#include "shell/AppShell.h"

#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "progress/HXPoChanController.h"
#include "save/UTSaveGame.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"
#include "story/HXStoryHost.h"
#include "ui/UISyncScene.h"
#include "ui/UIYingYe.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Random.h"

#include <cmath>

void AppShell::launch(const Settings& settings) {
    pel::Director& director = pel::Director::get(); // its frame size is the host's window, set before
    seedRandom(settings.seed);
    UTLanguage::setLanguageOverride(settings.lang);
    installInterface();
    wireGame();
    // Creating the scene starts the game state (startGameState) at its place in the scene's start-up.
    // The resource root is already the content folder, so the game's own search path is the root.
    director.runScene(HXResturantScene::getInstance()->getContainer()->shared_from_this());
}

void AppShell::installInterface() {
    installHud();
    installOverlay();
}

// The scene makes its HUD and overlay as it starts, once the game state stands: the references are
// taken then.
void AppShell::installHud() {
    HXSceneHud::installMaker([] {
        return UIYingYe::create({*HXGameData::getInstance(), *HXNewbeGuide::getInstance(), *HXResturantScene::getInstance()});
    });
}

void AppShell::installOverlay() {
    HXSceneOverlay::installMaker([] { return UISyncScene::create(HXResturantScene::getInstance()); });
}

HXAutoPlayRefs AppShell::autoPlayRefs() {
    return {*HXGameData::getInstance(), *HXNewbeGuide::getInstance(), *HXJuQingController::getInstance(),
            *HXResturantScene::getInstance()};
}

void AppShell::wireGame() {
    // The rewind must already listen when the first day start of the run finds the cash negative.
    HXPoChanController::getInstance();
    static HXStoryHost stories;
    HXSceneStoryHost::install(&stories);
}

void AppShell::seedRandom(std::optional<uint64_t> seed) {
    const uint64_t value = seed.value_or(pel::Random::freshSeed());
    pel::Random::shared().seed(value);
}

void AppShell::enterBackground() {
    if (HXResturantScene::exists()) HXResturantScene::getInstance()->goBackground();
    pel::Audio::get().pauseMusic();
}

void AppShell::enterForeground() {
    if (HXResturantScene::exists()) HXResturantScene::getInstance()->goForeground();
    pel::Audio::get().resumeMusic();
}

void AppShell::runFixedSteps(double seconds, const std::function<void()>& beforeStep) {
    pel::Director& director = pel::Director::get();
    const auto frames = static_cast<long long>(std::llround(seconds / pel::Director::kFrameInterval));
    for (long long i = 0; i < frames; ++i) {
        if (beforeStep) beforeStep();
        director.step(pel::Director::kFrameInterval);
    }
}

bool AppShell::finishSession() {
    UTSaveGame* save = UTSaveGame::active();
    return !save || save->finishSession();
}
