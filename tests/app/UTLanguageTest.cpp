/*
 * Checks how UTLanguage picks Chinese or English, finds texts in that language's tables and fills
 * in their placeholders. An override wins over the environment variables, and the chosen language
 * decides which table a lookup reads. The tables are kept between lookups, so tests that change
 * the language or the resource directory call reloadTables before looking texts up, and again at
 * the end so that later tests don't inherit their tables.
 */
#include "app/UTLanguage.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

// An absent value means the variable is unset, which is not the same case as one set to an empty
// string.
struct EnvCase {
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* expected;
};

} // namespace

TEST(UTLanguage, ChoosesTheLanguageFromTheFirstVariableSet) {
    // LC_ALL comes before LC_MESSAGES, and that before LANG. The first one that isn't empty
    // decides alone: "C" gives English even with LANG=zh_CN. The zh prefix is matched by case, so
    // "ZH_cn" falls to English like any other language.
    const EnvCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "en"},
        {std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "en"},
        {std::nullopt, "zh_TW", "en_US.UTF-8", "zh"},
        {"en_GB", "zh_CN", "zh_CN", "en"},
        {"zh_HK.UTF-8", std::nullopt, "fr_FR", "zh"},
        {"", "", "zh_CN", "zh"}, // an empty variable counts as not set
        {"C", std::nullopt, "zh_CN", "en"},
        {std::nullopt, std::nullopt, "ZH_cn", "en"},
    };
    for (const EnvCase& c : cases) {
        pel::test::ScopedEnv env;
        // Unsetting matters as much as setting: a variable from the machine running the tests
        // would otherwise decide the case.
        auto apply = [&env](const char* name, const std::optional<std::string>& value) {
            if (value) env.set(name, *value);
            else env.unset(name);
        };
        apply("LC_ALL", c.lcAll);
        apply("LC_MESSAGES", c.lcMessages);
        apply("LANG", c.lang);
        EXPECT_EQ(UTLanguage::getLanguage(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("-") << " LC_MESSAGES=" << c.lcMessages.value_or("-")
            << " LANG=" << c.lang.value_or("-");
    }
}

// A refused language returns false and leaves the earlier override in force, so "en" survives
// "fr". An empty string is accepted and lifts the override, after which LC_ALL decides again.
TEST(UTLanguage, OverrideWinsOverTheEnvironmentAndRejectsUnknownLanguages) {
    pel::test::ScopedEnv env;
    env.set("LC_ALL", "zh_CN.UTF-8");
    ASSERT_TRUE(UTLanguage::setLanguageOverride("en"));
    EXPECT_EQ(UTLanguage::getLocalizedConfPath("kuojian.plist"), "en/kuojian.plist");
    EXPECT_FALSE(UTLanguage::isZH());
    EXPECT_FALSE(UTLanguage::setLanguageOverride("fr"));
    EXPECT_EQ(UTLanguage::getLanguage(), "en");
    ASSERT_TRUE(UTLanguage::setLanguageOverride(""));
    EXPECT_EQ(UTLanguage::getLocalizedConfPath("kuojian.plist"), "zh/kuojian.plist");
}

// A missing key comes back in braces, so it stands out on screen. In the Chinese table the text
// looked up here equals its key.
TEST(UTLanguage, LooksTextsUpInTheLanguageTableAndShowsMissingOnesAsTheKey) {
    pel::test::ScopedEnv env;
    env.unset("LC_ALL").unset("LC_MESSAGES").set("LANG", "en_US.UTF-8");
    UTLanguage::reloadTables();
    EXPECT_EQ(UTLanguage::getLocalizedString("金币不够"), "Not enough coins");
    EXPECT_EQ(UTLanguage::getLocalizedString("没有这个词"), "{没有这个词}");
    EXPECT_EQ(UTLanguage::getLocalizedFormat("获得金币%d", {250}), "Won 250 coins");
    env.set("LANG", "zh_CN.UTF-8");
    UTLanguage::reloadTables();
    EXPECT_EQ(UTLanguage::getLocalizedString("金币不够"), "金币不够");
    UTLanguage::reloadTables();
}

TEST(UTLanguage, AMissingOrBrokenTextTableIsReportedByNameAndShowsTheKeys) {
    // Three failures: no file at all, XML cut off in the middle, and a well-formed list whose root
    // is an array instead of a dictionary.
    for (const char* content : {static_cast<const char*>(nullptr), "<plist><dict><key>x</key>", "<plist><array/></plist>"}) {
        pel::test::TempDir res;
        std::filesystem::create_directories(res / "en");
        if (content) std::ofstream(res / "en" / "strings.plist") << content;
        pel::test::ScopedEnv env;
        env.set("PELMORA_RES_DIR", res.str()).unset("LC_ALL").unset("LC_MESSAGES").set("LANG", "en_US.UTF-8");
        UTLanguage::reloadTables();
        // The capture starts after reloadTables, so the report has to come from the lookup itself.
        testing::internal::CaptureStderr();
        EXPECT_EQ(UTLanguage::getLocalizedString("金币不够"), "{金币不够}");
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("strings.plist"), std::string::npos) << (content ? content : "no file") << ": " << logged;
    }
    UTLanguage::reloadTables();
}

TEST(UTLanguage, FillsOnlyTheKnownPlaceholdersWithTheGivenValues) {
    // The args lists stay alive as long as the cases array because the struct is an aggregate.
    // With a constructor taking the list, their values would be gone before the loop reads them.
    struct FillCase {
        const char* format;
        std::initializer_list<UTLanguage::Arg> args;
        const char* expected;
    };
    const FillCase cases[] = {
        {"%d:%02d", {9, 5}, "9:05"},
        {"%s has %d%%", {std::string("Li"), 40}, "Li has 40%"},
        {"%s and %s", {std::string("one")}, "one and %s"}, // a missing value never reads past the list
        {"%d", {std::string("text")}, "text"},             // a value of the other kind is written as it is
        {"%x %n %", {3}, "%x %n %"},                       // unknown placeholders stay
    };
    for (const FillCase& c : cases) EXPECT_EQ(UTLanguage::fill(c.format, c.args), c.expected) << c.format;
}

// A job has one name: the guide hires a "handyman" where the staff panel lists one, in each language.
TEST(UTLanguage, EachJobIsCalledOneNameByTheGuideAndByThePanels) {
    const std::pair<const char*, int> hires[] = {{"G雇佣小二", 1}, {"G雇佣掌柜", 2}, {"G雇佣厨师", 3}, {"G雇佣杂役", 4}};
    // The cast is needed because the bytes of Chinese texts can be negative as char, and
    // std::tolower is undefined for such values.
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const char* lang : {"en", "zh"}) {
        ASSERT_TRUE(UTLanguage::setLanguageOverride(lang));
        UTLanguage::reloadTables();
        // Fetched unfilled, since only the job words matter. Comparing five bytes lets "handyman"
        // match "handymen" through "handy". In Chinese the cut may fall inside a character, which
        // does no harm to a search by bytes.
        const std::string summary = lower(UTLanguage::getLocalizedString("小二%d 厨师%d 掌柜%d 杂役%d 工资%d"));
        for (const auto& [line, job] : hires) {
            const std::string name = lower(UTLanguage::getLocalizedString("职业" + std::to_string(job)));
            EXPECT_NE(lower(UTLanguage::getLocalizedJQString(line)).find(name), std::string::npos) << lang << ": " << name;
            // The summary counts them in the plural: the word's stem is there.
            EXPECT_NE(summary.find(name.substr(0, std::min<std::size_t>(name.size(), 5))), std::string::npos) << lang << ": " << name;
        }
    }
    // Without this the last override, "zh", would outlive the test and hide the environment from
    // later ones.
    UTLanguage::setLanguageOverride("");
    UTLanguage::reloadTables();
}
