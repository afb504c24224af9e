// The game played by hand from a script of taps alone, in screenshot coordinates, in both languages:
// open the day from the start button, let a waiting customer in, switch the music off in the settings,
// ask to leave with the back key; and, in a bankrupt game, turn time back by the rewind offer.

#include "ScriptRun.h"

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
constexpr const char* kStartButton = "320 795";
constexpr const char* kWaitingCustomer = "10 660"; // with seed 7, the first customer waits at the door here
constexpr const char* kSettingsButton = "160 904";
constexpr const char* kMusicSwitch = "473 377";
constexpr const char* kSettingsDone = "320 632";
constexpr const char* kOnlyAnswer = "320 594"; // a dialogue line's single option

class HudScript : public LanguageScript {
protected:
    // A new game, with the first day's backup, whose newbie guide is over: none of the guide's lines
    // stands above the HUD these scripts play.
    static void newGameWithoutGuide(const TempDir& data) {
        ASSERT_EQ(pelmora("--headless --seconds 0.1", data).status, 0);
        for (const auto& file : std::filesystem::directory_iterator(data.path()))
            if (file.path().extension() == ".db")
                ASSERT_EQ(queryOne(file.path().string(), "UPDATE ext SET data = 'done:1;' WHERE id = 1"), "") << file.path();
    }
};

TEST_P(HudScript, TapsOpenTheDayLetACustomerInSwitchTheMusicOffAndAskToLeave) {
    TempDir data;
    newGameWithoutGuide(data);
    run(data, lines({"wait 0.5", "screenshot " + shot("first"), "wait 0.1", std::string("tap ") + kStartButton, "wait 25",
                     std::string("tap ") + kWaitingCustomer, "wait 8", "screenshot " + shot("business"), "wait 0.1",
                     std::string("tap ") + kSettingsButton, "wait 0.6", "screenshot " + shot("settings"), "wait 0.1",
                     std::string("tap ") + kMusicSwitch, "wait 0.3", std::string("tap ") + kSettingsDone, "wait 0.6",
                     "key back", "wait 0.5", "screenshot " + shot("exit"), "wait 0.1"}));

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
}

TEST_P(HudScript, ABankruptGameTurnsTimeBackByATapOnTheRewindOffer) {
    TempDir data;
    newGameWithoutGuide(data);
    const std::string save = (data / "save.db").string();
    ASSERT_EQ(queryOne(save, "UPDATE resturant SET cash = -1"), "");

    run(data, lines({"wait 0.5", "screenshot " + shot("offer"), "wait 0.1", std::string("tap ") + kOnlyAnswer, "wait 3",
                     "screenshot " + shot("rewound"), "wait 0.1"}));
    EXPECT_TRUE(isBoard(pixel(shot("offer"), 320, 480)));
    EXPECT_EQ(queryOne(save, "SELECT cash FROM resturant"), "2000");
    // The morning is back: its start button stands where the bankrupt game had none (the day's first
    // morning may bring the guide's welcome above the map again).
    for (const auto& [name, shown] : {std::pair{"offer", false}, std::pair{"rewound", true}}) {
        const auto start = pixel(shot(name), 180, 795); // beside its caption
        ASSERT_TRUE(start) << name;
        EXPECT_EQ(start->r > 200 && start->g > 150 && start->b < 120, shown) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HudScript, ::testing::Values("zh", "en"));

} // namespace
