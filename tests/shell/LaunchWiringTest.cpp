// The launch in process: the game state's part of the start-up (the save, every load, the sound
// switches) and the layers it wires together, the rewind listening before the first day start.

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "scene/HXResturantScene.h"
#include "shell/AppShell.h"
#include "shell/Game.h"
#include "state/HXGameData.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LaunchWiring : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("PELMORA_DATA_DIR", data.str());
        pel::Director::get().reset();
        pel::Settings::get().reload();
    }
    void TearDown() override {
        end();
        pel::Settings::get().reload();
    }
    // The game ended, its data folder kept, as at the end of the process.
    void end() {
        HXSceneHud::installMaker(nullptr);
        HXSceneOverlay::installMaker(nullptr);
        AppShell::endGame();
        pel::Director::get().reset();
    }
    static std::size_t gameOverListeners() {
        return pel::Director::get().events().listenerCount(notify::N_GAME_OVER);
    }

    pel::test::TempDir data;
    pel::test::ScopedEnv env;
};

TEST_F(LaunchWiring, OpensTheSaveLoadsEverythingAndAppliesTheStoredSoundSwitches) {
    pel::Settings::get().setBool("bgmMute", true); // the player switched the music off last time

    AppShell::launch({});
    ASSERT_NE(AppShell::game(), nullptr);
    HXGameData* gd = &AppShell::game()->state();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save.db"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save1.db"));
    EXPECT_EQ(gd->getLevel(), 1);
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getShiCaiMap().size(), 10u);
    ASSERT_NE(gd->getShiCai(10), nullptr);
    EXPECT_EQ(gd->getShiCai(10)->ownCount, 50);
    EXPECT_EQ(gd->getStaticItems().size(), 16u);
    EXPECT_EQ(gd->getTableItems().size(), 4u);
    EXPECT_FALSE(gd->getCaiYaoList().empty());
    EXPECT_FALSE(gd->getDetailedDaoJuMap().empty());
    EXPECT_GT(gd->resturantExpandPrice(2), 0);
    EXPECT_FALSE(HXResUtil::isBgmOn());
    EXPECT_TRUE(HXResUtil::isSfxOn());
}

TEST_F(LaunchWiring, TheRewindListensFromTheStartOfTheGame) {
    AppShell::launch({});
    EXPECT_GE(gameOverListeners(), 1u);
    // Also over a save of an earlier run, where no new game (and no first backup) is made.
    end();
    AppShell::launch({});
    EXPECT_GE(gameOverListeners(), 1u);
}

} // namespace
