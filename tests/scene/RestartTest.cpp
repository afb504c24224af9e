// Bankruptcy at a day start, the rewind to the first day's backup and the scene's restart: nothing
// of the replaced state — character, piece or obstacle — is left on the map.

#include "SceneFixture.h"

#include "model/HXRestaurant.h"
#include "progress/HXPoChanController.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"

namespace {

using pel::test::SceneFixture;

class RestartTest : public SceneFixture {};

TEST_F(RestartTest, BankruptcyRewindAndRestartLeaveNothingOfTheReplacedState) {
    start();
    const pel::Vec2 firstView = scene->getMap()->getPosition();
    const float firstScale = scene->getMap()->getScale();
    record({notify::N_GAME_OVER, notify::N_GAMEDATA_CELUE_STARTED});
    // Day 1 on a larger floor with a chef whose wages the restaurant cannot pay.
    gd->setLevel(2);
    const int wider = 17 - 2; // the column the larger floor adds
    EXPECT_FALSE(HXWorldHost::get().trackFinder().isObstruct(wider, 20));
    hire(eEmployeeType::ChuShi, 60, 50000);
    scene->restaurant().startDay();
    run(30);
    ASSERT_FALSE(scene->restaurant().getBaixings().empty());
    scene->restaurant().endDay();
    run(2.5f); // fade out, next day, fade in, day start: the wages are paid and the cash is gone
    ASSERT_EQ(count(notify::N_GAME_OVER), 1);
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_FALSE(scene->restaurant().isScheduled("clock"));
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaClientSchedule"));

    scene->verifyAndSetMapPosition(0, 0); // the player looked at a corner of the town
    pel::Director::get().events().post(notify::N_UI_JUQING_CHOSEN, HXPoChanController::kRewindOption);
    // Back on day 1 at once; the characters and pieces of the replaced state are gone.
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_EQ(gd->getLevel(), 1);
    EXPECT_TRUE(gd->getEmployees().empty());
    EXPECT_TRUE(scene->restaurant().getEmployees().empty());
    EXPECT_TRUE(scene->restaurant().getBaixings().empty());
    EXPECT_EQ(scene->restaurant().getStaticItems().size(), gd->getStaticItems().size());
    EXPECT_EQ(scene->getWorldLayer()->getChildren().size(), gd->getStaticItems().size());
    EXPECT_TRUE(HXWorldHost::get().trackFinder().isObstruct(wider, 20));
    EXPECT_EQ(scene->getTileMap()->getTileGid("insideLayer", wider, 20), 0u);
    EXPECT_EQ(scene->getTileMap()->getTileGid("insideLayer", wider + 1, 20), 2u);
    for (const auto& record : gd->getStaticItems())
        EXPECT_EQ(scene->restaurant().getStaticItem(record->id)->getRecord(), record.get());
    EXPECT_EQ(scene->getWallsLayer()->getChildren().size(), 16u); // the level-1 walls
    EXPECT_EQ(scene->getMap()->getPosition(), firstView) << "framing the level-1 premises";
    EXPECT_EQ(scene->getMap()->getScale(), firstScale);

    // The spin ends after 2 s and the day begins again.
    const int celue = count(notify::N_GAMEDATA_CELUE_STARTED);
    run(1.9f);
    EXPECT_EQ(count(notify::N_GAMEDATA_CELUE_STARTED), celue);
    run(0.2f);
    EXPECT_EQ(count(notify::N_GAMEDATA_CELUE_STARTED), celue + 1);
    EXPECT_FLOAT_EQ(scene->getScale(), 1.0f);
    EXPECT_EQ(gd->getCash(), 2000);
    scene->restaurant().startDay();
    run(30);
    EXPECT_FALSE(scene->restaurant().getBaixings().empty());
}

} // namespace
