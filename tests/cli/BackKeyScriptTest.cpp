// The back key and covered buttons, played from a script of taps and keys in screenshot coordinates,
// in both languages: a tap where the employee page's Fire button was drawn, under the change-job card,
// asks nothing; the back key steps back through what is open before it asks to leave; the clock
// stands under that question; and after its yes a tap reaches nothing.

#include "ScriptRun.h"

#include "support/PrintedName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Screenshot coordinates (640 × 960, y down) of what the scripts tap.
constexpr const char* kChangeJobButton = "110 688";
constexpr const char* kFireButton = "530 688";

// How bright a screenshot point is: the backdrop of a box darkens the whole screen.
int brightness(const std::optional<Rgb>& c) { return c ? c->r + c->g + c->b : -1; }

// Whether two screenshots show the same pixels in a rectangle (x, y, width, height; y down).
bool sameArea(const std::string& a, const std::string& b, SDL_Rect area) {
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    bool same = first && second;
    if (same) {
        SDL_Surface* one = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* two = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = area.y; same && y < area.y + area.h; ++y)
            same = std::memcmp(static_cast<const uint8_t*>(one->pixels) + y * one->pitch + area.x * 4,
                               static_cast<const uint8_t*>(two->pixels) + y * two->pitch + area.x * 4,
                               static_cast<size_t>(area.w) * 4) == 0;
        SDL_FreeSurface(one);
        SDL_FreeSurface(two);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return same;
}
constexpr SDL_Rect kClock{60, 12, 130, 36}; // the clock's field in the top bar

class BackKeyScript : public LanguageScript {
protected:
    std::string screenshot(const std::string& name) { return "screenshot " + shot(name); }
};

TEST_P(BackKeyScript, FiresPlaceUnderTheJobCardAsksNothingAndTheBackKeyStepsOutBeforeItAsksToLeave) {
    TempDir data;
    ASSERT_EQ(pelmora("--seed 7 --autoplay --days 3", data).status, 0); // the guide is over: firing is open
    const std::string printed = run(data, lines({"wait 1", tap(kStaffButton), "wait 1", tap(kFirstManageButton), "wait 1", tap(kChangeJobButton),
                                             "wait 1", screenshot("card"), "wait 0.1", tap(kFireButton), "wait 1", screenshot("tapped"),
                                             "wait 0.1", "key back", "wait 0.6", screenshot("page"), "wait 0.1",
                                             "key back", "wait 0.6", screenshot("list"), "wait 0.1", "key back", "wait 0.6",
                                             screenshot("closed"), "wait 0.1", "key back", "wait 0.6", screenshot("asked"),
                                             "wait 0.1"}));

    // No question came up over the card: the screen beside the panel is as bright as before.
    EXPECT_NEAR(brightness(pixel(shot("tapped"), 10, 480)), brightness(pixel(shot("card"), 10, 480)), 6);
    // Back: the card goes (the skill graph's green shows), then the page (the list's board), then
    // the panel; only then is the question asked.
    const auto graph = pixel(shot("page"), 410, 480);
    ASSERT_TRUE(graph);
    EXPECT_GT(graph->g, graph->r + 40);
    EXPECT_TRUE(isBoard(pixel(shot("list"), 60, 720)));
    EXPECT_FALSE(isBoard(pixel(shot("closed"), 60, 300)));
    EXPECT_FALSE(isBoard(pixel(shot("closed"), 560, 470)));
    EXPECT_TRUE(isBoard(pixel(shot("asked"), 560, 470)));
    EXPECT_LT(brightness(pixel(shot("asked"), 10, 480)), brightness(pixel(shot("closed"), 10, 480)) / 2);
    EXPECT_EQ(printed.find("no sprite frame"), std::string::npos) << printed;
}

TEST_P(BackKeyScript, TheClockStandsUnderTheExitQuestionAndAfterItsYesATapOpensNothing) {
    TempDir data;
    newGameWithoutGuide(data);
    // Two seconds of business, ten under the question (twenty minutes of game time, had it run), then
    // no by the back key and three seconds more: the clock's field compared between the pictures.
    run(data, lines({"wait 0.5", tap(kStartButton), "wait 2", "key back", "wait 0.5", screenshot("asked"), "wait 10",
                     screenshot("later"), "wait 0.1", "key back", "wait 1", screenshot("after"), "wait 2",
                     screenshot("again"), "wait 0.1"}));
    EXPECT_EQ(queryOne((data / "save.db").string(), "SELECT isYingye FROM day"), "1");
    EXPECT_TRUE(isBoard(pixel(shot("later"), 560, 470))) << "the question still open";
    EXPECT_TRUE(sameArea(shot("asked"), shot("later"), kClock)) << "the clock ran under the question";
    EXPECT_FALSE(isBoard(pixel(shot("after"), 560, 470))) << "back answered the question";
    EXPECT_FALSE(sameArea(shot("after"), shot("again"), kClock)) << "the clock goes on after no";

    // Yes, and at once a tap on the start button of the next morning: it does not open the day.
    TempDir fresh;
    newGameWithoutGuide(fresh);
    const std::string printed = run(fresh, lines({"wait 0.5", "key back", "wait 0.5", tap(kYes), tap(kStartButton), "wait 1"}));
    EXPECT_EQ(queryOne((fresh / "save.db").string(), "SELECT isYingye FROM day"), "0");
    EXPECT_EQ(printed.find("no sprite frame"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BackKeyScript, ::testing::Values("zh", "en"), pel::test::PrintedName());

} // namespace
