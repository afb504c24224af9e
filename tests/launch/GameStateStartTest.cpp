// The game state's part of the start-up, in process: the save, every load and the sound switches.

#include "app/AppShell.h"
#include "app/HXResUtil.h"
#include "progress/HXNewbeGuide.h"
#include "progress/HXPoChanController.h"
#include "state/HXGameData.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "app/Notifications.h"
#include "engine/Director.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

// Runs the real start-up against an empty data folder and checks what a new player finds. The game
// state, the guide, the bankruptcy controller, the director and the settings are shared by the
// whole process, so the test resets them before and after.
TEST(GameStateStart, OpensTheSaveLoadsEverythingAndAppliesTheStoredSoundSwitches) {
    pel::test::TempDir data;
    // Declared after the folder and therefore destroyed before it, so the variable no longer names
    // the folder when that is removed.
    pel::test::ScopedEnv env;
    // Set before the reset and the reload, so that whatever they read or open is already in the
    // temporary folder.
    env.set("PELMORA_DATA_DIR", data.str());
    pel::Director::get().reset();
    pel::Settings::get().reload();
    pel::Settings::get().setBool("bgmMute", true); // the player switched the music off last time

    HXGameData* gd = AppShell::startGameState();
    EXPECT_TRUE(std::filesystem::exists(data / "save.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "save1.db"));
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
    EXPECT_GE(pel::Director::get().events().listenerCount(notify::N_GAME_OVER), 1u);
    // Only the music was muted, so the effects below must still be on: the two switches are
    // separate.
    EXPECT_FALSE(HXResUtil::isBgmOn());
    EXPECT_TRUE(HXResUtil::isSfxOn());

    HXNewbeGuide::destroyInstance();
    HXGameData::destroyInstance();
    HXPoChanController::destroyInstance();
    pel::Director::get().reset();
    pel::Settings::get().reload();
}
