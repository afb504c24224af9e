// The game played by hand from a script of taps alone, in screenshot coordinates, in both languages:
// open the day from the start button, let a waiting customer in, switch the music off in the settings,
// leave by the back key and its question; in a bankrupt game, turn time back by the rewind offer; in a new
// game, answer the guide's welcome so that the premises go up; and refurnish the restaurant in the
// workshop by taps and drags.

#include "ScriptRun.h"

#include "save/UTSaveSchema.h"
#include "support/PrintedName.h"

#include "engine/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// Screenshot coordinates (640 × 960, y down) of what the script taps.
constexpr const char* kWaitingCustomer = "185 650"; // with seed 7, the first customer waits at the door here
constexpr const char* kSettingsButton = "160 904";
constexpr const char* kMusicSwitch = "473 377";
constexpr const char* kSettingsDone = "320 632";

// A save whose newbie guide is finished, so that the game opens without the guide's lines.
void finishGuide(const std::string& db) {
    ASSERT_EQ(queryOne(db, std::string("INSERT OR REPLACE INTO ext (id, data) VALUES (1, '") + UTSaveSchema::kFullUnlockData + "')"), "");
}

// Does the picture show the yellow start button (beside its caption)?
bool startButtonShown(const std::string& png) {
    const auto start = pixel(png, 180, 795);
    return start && start->r > 200 && start->g > 150 && start->b < 120;
}

using HudScript = LanguageScript;

TEST_P(HudScript, TapsOpenTheDayLetACustomerInSwitchTheMusicOffAndLeaveByTheBackKey) {
    TempDir data;
    newGameWithoutGuide(data);
    run(data, lines({"wait 0.5", "screenshot " + shot("first"), "wait 0.1", tap(kStartButton), "wait 25",
                     tap(kWaitingCustomer), "wait 8", "screenshot " + shot("business"), "wait 0.1",
                     tap(kSettingsButton), "wait 0.6", "screenshot " + shot("settings"), "wait 0.1",
                     tap(kMusicSwitch), "wait 0.3", tap(kSettingsDone), "wait 0.6",
                     "key back", "wait 0.5", "screenshot " + shot("exit"), "wait 0.1", tap(kYes),
                     "wait 0.5", "screenshot " + shot("left"), "wait 0.1"}));

    // The day opened and ran: a customer came in.
    const std::string save = (data / "save.db").string();
    EXPECT_EQ(queryOne(save, "SELECT isYingye FROM day"), "1");
    EXPECT_GE(std::stoi(queryOne(save, "SELECT clientCount FROM stats ORDER BY id DESC").value_or("0")), 1);

    // The music switch was turned off, and that is stored.
    const auto settings = pel::PropertyList::load((data / "settings.plist").string());
    ASSERT_TRUE(settings) << settings.error;
    EXPECT_TRUE(settings.value["bgmMute"].asBool());

    // Nothing covers the middle of the map in the business picture; the settings board and then the
    // exit question do in theirs.
    EXPECT_FALSE(isBoard(pixel(shot("business"), 320, 480)));
    EXPECT_TRUE(isBoard(pixel(shot("settings"), 320, 470)));
    EXPECT_TRUE(isBoard(pixel(shot("exit"), 320, 560)));
    // Yes ended the game there: the script's later picture was never taken.
    EXPECT_FALSE(std::filesystem::exists(shot("left")));
}

TEST_P(HudScript, ABankruptGameTurnsTimeBackByATapOnTheRewindOffer) {
    TempDir data;
    newGameWithoutGuide(data);
    const std::string save = (data / "save.db").string();
    ASSERT_EQ(queryOne(save, "UPDATE resturant SET cash = -1"), "");
    for (const char* db : {"save.db", "save1.db"}) finishGuide((data / db).string());

    run(data, lines({"wait 0.5", "screenshot " + shot("offer"), "wait 0.1", tap(kOnlyAnswer), "wait 3",
                     "screenshot " + shot("rewound"), "wait 0.1"}));
    EXPECT_TRUE(isBoard(pixel(shot("offer"), 320, 480)));
    EXPECT_EQ(queryOne(save, "SELECT cash FROM resturant"), "2000");
    // The morning is back: its start button stands where the bankrupt game had none (the day's first
    // morning may bring the guide's welcome above the map again).
    for (const auto& [name, shown] : {std::pair{"offer", false}, std::pair{"rewound", true}})
        EXPECT_EQ(startButtonShown(shot(name)), shown) << name;
}

// In the workshop, by taps and drags alone. The first view frames the level-1 premises (scale 0.526),
// where the middle of tile (x, y) shows at about (320 + 33.7 (x - y), 16.8 (x + y) - 84); a drag
// starts on the piece's picture, some 25 px above its tile.
TEST_P(HudScript, TheWorkshopRefurnishesTheRestaurantByTapsAndDrags) {
    TempDir data;
    ASSERT_EQ(pelmora("--headless --seconds 0.1", data).status, 0); // a new game...
    const std::string save = (data / "save.db").string();
    // ...carried over from the old version, which finishes the guide and opens every place.
    ASSERT_EQ(queryOne(save, "UPDATE info SET version = '20160503'"), "");
    ASSERT_EQ(queryOne(save, "UPDATE ext SET data = 'phrase:13;done:1;' WHERE id = 1"), "");

    constexpr const char* kMapButton = "53 904";   // opens the town map
    constexpr const char* kWorkshop = "320 641";   // on the town map
    constexpr const char* kMenuRight = "480 904";  // save, or leave the workshop
    constexpr const char* kMenuMiddle = "320 904"; // the furniture shop
    constexpr const char* kMenuLeft = "160 904";   // sell
    constexpr const char* kBenchBuy = "320 474";   // the second card of the shop: the cheapest seat
    run(data, lines({"wait 0.5", "screenshot " + shot("before"), "wait 0.1", tap(kMapButton), "wait 0.6",
                     tap(kWorkshop), "wait 0.6",
                     // the table on (17, 18) to (16, 17), still beside its seat (16, 18)
                     "tap 286 505", "wait 0.3", "drag 286 480 286 447 0.5", "wait 0.2", "screenshot " + shot("table"),
                     "wait 0.1", tap(kMenuRight), "wait 0.5",
                     // the stove on (19, 17), facing up-right, to (19, 16): its front to the wall
                     "tap 387 490", "wait 0.3", "drag 387 490 421 473 0.4", "wait 0.2", "screenshot " + shot("stove"),
                     "wait 0.1", tap(kMenuRight), "wait 0.5",
                     // the flower pot on (21, 19) sold
                     "tap 387 572", "wait 0.3", tap(kMenuLeft), "wait 0.5",
                     // a bench bought from the shop and saved where the workshop puts it
                     tap(kMenuMiddle), "wait 0.6", "screenshot " + shot("shop"), "wait 0.1",
                     tap(kBenchBuy), "wait 0.6", tap(kMenuRight), "wait 0.5",
                     tap(kMenuRight), "wait 0.6", "screenshot " + shot("after"), "wait 0.1"}));

    auto green = [](const std::optional<Rgb>& c) { return c && c->g > c->r + 60 && c->g > c->b + 60; };
    auto red = [](const std::optional<Rgb>& c) { return c && c->r > c->g + 100 && c->r > c->b + 100; };
    EXPECT_TRUE(green(pixel(shot("table"), 286, 447))) << "the moved table is marked green";
    EXPECT_TRUE(red(pixel(shot("stove"), 420, 480))) << "the stove against the wall is marked red";
    EXPECT_TRUE(isBoard(pixel(shot("shop"), 50, 480))) << "the furniture shop is open";

    // The save holds what the map shows: the table moved, the stove where it was, the pot gone, a
    // bench bought; 40 paid for the bench, 15 back for the pot.
    EXPECT_EQ(queryOne(save, "SELECT x || ',' || y FROM staticitem WHERE id = 3"), "16,17");
    EXPECT_EQ(queryOne(save, "SELECT x || ',' || y || ',' || direction FROM staticitem WHERE id = 1"), "19,17,2");
    EXPECT_EQ(queryOne(save, "SELECT count(*) FROM staticitem WHERE id = 14"), "0");
    EXPECT_EQ(queryOne(save, "SELECT count(*) FROM staticitem WHERE type = 2 AND resId = 12001"), "5");
    EXPECT_EQ(queryOne(save, "SELECT cash FROM resturant"), "1975");
    // The table is drawn on its new tile and no longer on the old one.
    EXPECT_FALSE(pixel(shot("before"), 286, 437)->g == pixel(shot("after"), 286, 437)->g &&
                 pixel(shot("before"), 286, 437)->r == pixel(shot("after"), 286, 437)->r);
}

TEST_P(HudScript, TheGuidesWelcomeIsAnsweredByTapsAndThePremisesGoUp) {
    TempDir data;
    // A tap where the start button stands once the premises do opens nothing on the empty plot.
    run(data, lines({"wait 0.5", "screenshot " + shot("welcome"), "wait 0.1", tap(kStartButton), "wait 0.1",
                     tap(kOnlyAnswer), "wait 0.6", "screenshot " + shot("build"), "wait 0.1",
                     tap(kOnlyAnswer), "wait 3", "screenshot " + shot("built"), "wait 0.1"}));
    // The board's corner beside the answer, which no line of text reaches.
    EXPECT_TRUE(isBoard(pixel(shot("welcome"), 560, 620)));
    EXPECT_TRUE(isBoard(pixel(shot("build"), 560, 620)));
    EXPECT_FALSE(isBoard(pixel(shot("built"), 560, 620)));
    const std::string save = (data / "save.db").string();
    EXPECT_EQ(queryOne(save, "SELECT data FROM ext WHERE id = 1"), "phrase:1;");
    EXPECT_EQ(queryOne(save, "SELECT isYingye FROM day"), "0");
    // The start button comes with the premises.
    for (const auto& [name, shown] : {std::pair{"welcome", false}, std::pair{"build", false}, std::pair{"built", true}})
        EXPECT_EQ(startButtonShown(shot(name)), shown) << name;
}

// A look says where to tap in the picture's own pixels, whatever its size and shape: the guide's
// welcome answer reported at 1280 × 1920 is twice as far from the corner as at 640 × 960, and on a
// landscape picture the answer it reports takes the taps that raise the premises.
TEST_P(HudScript, ALookTellsWhereToTapInThePicturesOwnPixels) {
    auto answerAt = [this](const std::string& size) {
        TempDir data;
        const std::string said = run(data, lines({"wait 0.5", "look", "wait 0.1"}), "--size " + size);
        int x = -1, y = -1;
        const std::size_t at = said.find("answer ");
        if (at != std::string::npos) std::sscanf(said.c_str() + at, "answer %d %d", &x, &y);
        return std::pair{x, y};
    };
    const auto [x, y] = answerAt("640x960");
    const auto [x2, y2] = answerAt("1280x1920");
    ASSERT_GT(x, 0);
    EXPECT_NEAR(x2, 2 * x, 2);
    EXPECT_NEAR(y2, 2 * y, 2);
    const auto [wide, high] = answerAt("844x390");
    ASSERT_GT(wide, 0);
    ASSERT_LT(wide, 844);
    ASSERT_LT(high, 390);
    TempDir data;
    const std::string answer = "tap " + std::to_string(wide) + " " + std::to_string(high);
    run(data, lines({"wait 0.5", answer, "wait 0.6", answer, "wait 3"}), "--size 844x390");
    EXPECT_EQ(queryOne((data / "save.db").string(), "SELECT data FROM ext WHERE id = 1"), "phrase:1;");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HudScript, ::testing::Values("zh", "en"), pel::test::PrintedName());

} // namespace
