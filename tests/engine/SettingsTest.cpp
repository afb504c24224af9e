/*
 * Checks that settings are stored in a property list in the writable directory and survive bad
 * files and failed writes. Each test works on a temporary directory named by PELMORA_DATA_DIR, so
 * the player's own settings are not touched. Settings is one shared object that keeps its values
 * in memory; reload() makes it forget them, and the next access reads the file again from the
 * directory then in force.
 */
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Settings.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pel::test {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("PELMORA_DATA_DIR", data.str());
        // Must follow the change of directory, or values held from an earlier test would still be
        // served.
        Settings::get().reload();
    }
    void TearDown() override {
        Settings::get().reload();
        setLogQuiet(false);
    }
    std::string file() const { return (data / Settings::fileName).string(); }

    TempDir data;
    ScopedEnv env;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    Settings& s = Settings::get();
    EXPECT_FALSE(s.has("bgmMute"));
    EXPECT_TRUE(s.getBool("bgmMute", true)); // a missing key reads as the default
    EXPECT_TRUE(s.setBool("bgmMute", true));
    EXPECT_TRUE(s.setBool("sfxMute", false));
    EXPECT_TRUE(s.setInt("volume", -3));
    // Quotes, angle brackets and the ampersand have meaning in XML, so this value comes back
    // intact only if writing and reading agree on escaping.
    EXPECT_TRUE(s.setString("name", "王 \"小二\" <&>"));
    EXPECT_TRUE(s.setString("gone", "x"));
    EXPECT_TRUE(s.remove("gone"));
    EXPECT_EQ(s.filePath(), file());

    s.reload(); // as if the game started again
    EXPECT_TRUE(s.getBool("bgmMute"));
    EXPECT_FALSE(s.getBool("sfxMute", true));
    EXPECT_EQ(s.getInt("volume"), -3);
    EXPECT_EQ(s.getString("name"), "王 \"小二\" <&>");
    EXPECT_FALSE(s.has("gone"));
    EXPECT_EQ(s.getInt("name", 9), 9); // a string that is no number reads as the default
}

TEST_F(SettingsTest, CorruptFileIsKeptAsideAndFallsBackToDefaults) {
    // Three kinds of damage: XML cut short, text that is no XML, and a well-formed list whose root
    // is not a dictionary.
    for (const char* corrupt : {"<plist><dict><key>bgmMute</key>", "\x01\x02 binary", "<plist version=\"1.0\"><array/></plist>"}) {
        // Forgets the values of the previous round before the file is overwritten. The file is not
        // read until the first getBool() below, which is why the log capture can start after this
        // call.
        Settings::get().reload();
        std::ofstream(file(), std::ios::trunc) << corrupt;
        Settings& s = Settings::get();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(s.getBool("bgmMute"));
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(Settings::fileName), std::string::npos) << logged;
        EXPECT_TRUE(s.getBool("sfxMute", true));
        std::ifstream aside(file() + ".damaged", std::ios::binary);
        // The copy holds the damaged bytes of this round, so an earlier copy under the same name
        // is replaced.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), corrupt);

        EXPECT_TRUE(s.setBool("sfxMute", true));
        // Reads the file without going through Settings, which proves that the value reached the
        // disk and not just memory.
        auto reread = PropertyList::load(file());
        ASSERT_TRUE(reread.ok()) << reread.error;
        EXPECT_TRUE(reread.value["sfxMute"].asBool());
        s.reload();
        EXPECT_TRUE(s.getBool("sfxMute"));
    }
}

TEST_F(SettingsTest, ReloadFollowsTheWritableDirectory) {
    EXPECT_TRUE(Settings::get().setInt("day", 4));
    TempDir other;
    env.set("PELMORA_DATA_DIR", other.str());
    Settings::get().reload();
    EXPECT_FALSE(Settings::get().has("day"));
    EXPECT_TRUE(Settings::get().setInt("day", 9));
    env.set("PELMORA_DATA_DIR", data.str());
    Settings::get().reload();
    // Still 4, since the 9 went to the file in the other directory.
    EXPECT_EQ(Settings::get().getInt("day"), 4);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheValueForThisRunAndSaysSo) {
    const std::string notAFolder = (data / "plain-file").string();
    std::ofstream(notAFolder) << "x";
    // A path below a plain file cannot be created, so saving is bound to fail here.
    env.set("PELMORA_DATA_DIR", notAFolder);
    Settings::get().reload();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Settings::get().setBool("sfxMute", true));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("settings.plist"), std::string::npos) << logged;
    EXPECT_TRUE(Settings::get().getBool("sfxMute"));
}

} // namespace
} // namespace pel::test
