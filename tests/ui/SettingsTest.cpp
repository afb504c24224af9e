// The settings panel: the two sound switches, stored and heard at once, and its lower button.

#include "UIFixture.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "ui/UISettings.h"

#include "support/RecordingHost.h"

#include "engine/Audio.h"
#include "engine/Settings.h"

namespace pel::test {
namespace {

// Each test opens the settings panel in a scene, taps its buttons and checks the effect in the
// stored settings, the headless audio, the recording host or the posted notifications. Settings,
// sound switches and language are shared by the whole process, so the fixture reloads the first
// two around each test and the language test puts its own change back. Opening waits out the
// panel's animation, so taps land on a panel at rest.
class SettingsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Settings::get().reload();
        // With no backend set, the tests can ask the headless audio whether music is playing.
        Audio::setBackend(nullptr);
        // The sound switches are read again after the settings, so that they start from the
        // reloaded values and not from those of an earlier test.
        HXResUtil::reloadSoundSettings();
        record({notify::N_UI_SETTINGS_CLOSED});
    }
    void TearDown() override {
        Settings::get().reload();
        HXResUtil::reloadSoundSettings();
        UIFixture::TearDown();
    }
    // The returned Ptr keeps the panel alive after it has left the scene, so a test can still ask
    // a closed panel for its parent.
    Ptr<UISettings> open() {
        auto panel = UISettings::create();
        scene->addChild(panel, 4);
        run(UIPanelBase::kAnimSeconds + 0.05f);
        return panel;
    }
};

TEST_F(SettingsTest, EachToggleFlipsItsSwitchWhichIsStoredAndShownOnReopening) {
    HXResUtil::playBgm("yingye.mp3");
    // The key stores the mute, so its value is the opposite of isOn. The toggle getter takes true
    // for the button shown while the switch is on and false for the one shown while it is off.
    // Only one of the two is visible at a time.
    struct Switch {
        const char* key;
        bool (*isOn)();
        Button* (UISettings::*toggle)(bool) const;
    };
    for (const Switch s : {Switch{"sfxMute", HXResUtil::isSfxOn, &UISettings::getSfxToggle},
                           Switch{"bgmMute", HXResUtil::isBgmOn, &UISettings::getBgmToggle}}) {
        auto panel = open();
        ASSERT_TRUE(((*panel).*s.toggle)(true)->isVisible()) << s.key;
        EXPECT_FALSE(((*panel).*s.toggle)(false)->isVisible());
        tap(((*panel).*s.toggle)(true));
        EXPECT_FALSE(s.isOn()) << s.key;
        EXPECT_TRUE(Settings::get().getBool(s.key)) << s.key;
        EXPECT_TRUE(((*panel).*s.toggle)(false)->isVisible());
        EXPECT_FALSE(((*panel).*s.toggle)(true)->isVisible());
        panel->closeMe(false);

        Settings::get().reload(); // as at the next launch
        HXResUtil::reloadSoundSettings();
        auto reopened = open();
        EXPECT_TRUE(((*reopened).*s.toggle)(false)->isVisible()) << s.key;
        tap(((*reopened).*s.toggle)(false));
        EXPECT_TRUE(s.isOn()) << s.key;
        // The default passed is true, so a missing key fails here: switching on has to store an
        // explicit false.
        EXPECT_FALSE(Settings::get().getBool(s.key, true)) << s.key;
        reopened->closeMe(false);
    }
    // Music is the second switch of the loop, so the track requested at the top has been stopped
    // and must start again without another playBgm.
    EXPECT_TRUE(Audio::headless()->isMusicPlaying()) << "music switched on again plays";
}

TEST_F(SettingsTest, TheSwitchNamesStandOnTheBoardLeftOfTheirToggles) {
    for (const char* lang : {"zh", "en"}) {
        UTLanguage::setLanguageOverride(lang);
        // Setting the override is followed by a reload of the tables, and the panel is created
        // after both, so its captions come out in that language.
        UTLanguage::reloadTables();
        auto panel = open();
        for (bool music : {false, true}) {
            const Rect name = panel->getSwitchLabel(music)->getBoundingBox();
            // Positions count from the middle of the board, so its left edge is at -kWidth / 2 and
            // the name must start at least 24 further in.
            EXPECT_GE(name.minX(), -UISettings::kWidth / 2 + 24) << lang << ": clear of the board's rim";
            const Button* toggle = music ? panel->getBgmToggle(true) : panel->getSfxToggle(true);
            EXPECT_LT(name.maxX(), toggle->getBoundingBox().minX()) << lang;
        }
        // Both names read at one size, the full size where the row has room for it.
        const Label* sound = panel->getSwitchLabel(false);
        const Label* music = panel->getSwitchLabel(true);
        EXPECT_EQ(sound->getFontSize(), music->getFontSize()) << lang;
        EXPECT_FLOAT_EQ(sound->getScaleY(), music->getScaleY()) << lang;
        EXPECT_FLOAT_EQ(sound->getScaleY(), 1) << lang;
        panel->closeMe(false);
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so this reset is still
    // reached and the next test does not inherit the language.
    UTLanguage::setLanguageOverride("");
    UTLanguage::reloadTables();
}

TEST_F(SettingsTest, SwitchingMusicOffStopsItAtOnce) {
    HXResUtil::playBgm("yingye.mp3");
    ASSERT_TRUE(Audio::headless()->isMusicPlaying());
    auto panel = open();
    tap(panel->getBgmToggle(true));
    EXPECT_FALSE(Audio::headless()->isMusicPlaying());
}

TEST_F(SettingsTest, WithoutAMoreGamesPageTheLowerButtonIsDoneAndClosesThePanel) {
    auto panel = open();
    EXPECT_EQ(panel->getMoreCaption()->getString(), UTLanguage::getLocalizedString("完成按钮"));
    tap(panel->getMoreButton());
    // The second tap hits a panel that is already closing and must not post the notification
    // again.
    tap(panel->getMoreButton());
    EXPECT_EQ(posted, std::vector<std::string>{"N_UI_SETTINGS_CLOSED"});
    run(UIPanelBase::kAnimSeconds + 0.05f);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(SettingsTest, ShareHandsTheTextToTheHostAndMoreGamesStaysHiddenWithoutItsPage) {
    RecordingHost host;
    Bridge::config("", "", "", 0, 0, 0, 0, true); // a configuration asking for the more-games button
    // Empties the host's log, so the next take holds only what the tap on share sends.
    host.take();
    auto panel = open();
    EXPECT_EQ(panel->getMoreCaption()->getString(), UTLanguage::getLocalizedString("完成按钮"));
    tap(panel->getShareButton());
    EXPECT_EQ(host.take(), (std::vector<std::string>{"share " + UTLanguage::getLocalizedString("分享文字") + " / " +
                                                     Bridge::kProductPage}));
    EXPECT_FALSE(panel->isClosing());
    EXPECT_TRUE(posted.empty());
}

TEST_F(SettingsTest, TheFileButtonsShowOnlyWhereTheHostOffersFilesAndReachTheHost) {
    RecordingHost host;
    auto plain = open();
    // Without the host's offer the file buttons do not exist at all, so callers get null and not a
    // hidden button.
    for (bool second : {false, true}) {
        EXPECT_EQ(plain->getSaveFileButton(second), nullptr);
        EXPECT_EQ(plain->getReplayButton(second), nullptr);
    }
    const float plainHeight = plain->getPanelSize().height;
    plain->closeMe(false);

    // The first panel was made without the offer, so a second one is opened once the flag is set.
    host.saveFile = true;
    auto panel = open();
    EXPECT_EQ(panel->getPanelSize().height, plainHeight) << "the board is no taller with the files";
    // Three rows of two below the switches, each on the board and clear of the others.
    const Button* grid[] = {panel->getShareButton(), panel->getMoreButton(), panel->getSaveFileButton(false),
                            panel->getSaveFileButton(true), panel->getReplayButton(false), panel->getReplayButton(true)};
    const Rect board = panel->getBoard()->getBoundingBox();
    const Rect toggle = panel->getSfxToggle(true)->getBoundingBox();
    // The grid lists the buttons row by row, left to right, and y grows upwards. Odd entries must
    // lie right of their neighbour and entries from 2 on below the one two earlier: button 3 is
    // right of 2 and below 1.
    for (size_t i = 0; i < std::size(grid); ++i) {
        ASSERT_NE(grid[i], nullptr) << i;
        const Rect box = grid[i]->getBoundingBox();
        EXPECT_TRUE(board.containsPoint(box.origin) && board.containsPoint({box.maxX(), box.maxY()})) << i;
        EXPECT_LT(box.maxY(), toggle.minY()) << i;
        if (i % 2 == 1) EXPECT_LT(grid[i - 1]->getBoundingBox().maxX(), box.minX()) << i;
        if (i >= 2) EXPECT_LT(box.maxY(), grid[i - 2]->getBoundingBox().minY()) << i;
    }
    for (const Button* button : {grid[2], grid[3], grid[4], grid[5]}) tap(button);
    EXPECT_EQ(host.take(), (std::vector<std::string>{"exportSave", "importSave", "exportReplay", "playReplay"}));
    EXPECT_FALSE(panel->isClosing());
    tap(panel->getMoreButton());
    EXPECT_TRUE(panel->isClosing()) << "the done button still closes the panel";
}

// Posts the scene's notification directly instead of touching the map. No time passes before the
// check, so the panel has to report its closing at once and not after its animation.
TEST_F(SettingsTest, ATouchOutsideClosesItAndTellsTheHud) {
    auto panel = open();
    events().post(notify::N_SCENE_CLOSE_PANELS);
    EXPECT_EQ(posted, std::vector<std::string>{"N_UI_SETTINGS_CLOSED"});
}

} // namespace
} // namespace pel::test
