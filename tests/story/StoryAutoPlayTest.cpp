// Thirty days of a new game played by the automatic player, as a player runs it: the guide's thirteen
// phrases, every story that takes place, and what the save holds afterwards.

#include "StoryFixture.h"

#include "support/RunCommand.h"

namespace {

using pel::test::StoryFixture;

class StoryAutoPlayTest : public StoryFixture {};

TEST_F(StoryAutoPlayTest, ThirtyDaysOpenEveryFeatureAndTellEveryStory) {
    // The adjacent literals join the build folder's path into one shell command, and the single
    // quotes keep a space in either path from splitting it. Standard error is dropped, so run.out
    // holds only what the searches below look through.
    const pel::test::CommandRun run = pel::test::runCommand("'" PELMORA_BUILD_DIR "/pelmora' --data-dir '" + data.str() +
                                                            "' --headless --autoplay --days 30 --seed 7 2>/dev/null");
    // Stops here on a failed run, where every later check would only repeat the failure;
    // runCommand gives -1 for a program that did not exit normally.
    ASSERT_EQ(run.status, 0) << run.out;
    for (int phrase = 1; phrase <= 13; ++phrase)
        EXPECT_NE(run.out.find(": guide phrase " + std::to_string(phrase) + " done"), std::string::npos) << phrase << "\n" << run.out;
    for (const char* story : {": story 4 (finding the cat) visit 1", ": story 4 (finding the cat) visit 2, cat found",
                              ": story 5 (cooking contest) starts", ": story 5 (cooking contest) result: ",
                              ": story 6 (a look-around visitor) visitor 1"})
        EXPECT_NE(run.out.find(story), std::string::npos) << story << "\n" << run.out;

    // The thirty days ran in another process, so the state has to be loaded here before gd can be
    // read.
    gameState();
    for (const char* key : {"yggl", "changetype", "xiaozhen", "rcsc", "lh", "gjp", "yf", "daojushop", "juqing", "guaji", "done"})
        EXPECT_EQ(gd->getExtData(1)->getValFor(key), 1) << key;
    EXPECT_EQ(gd->getExtData(1)->getValFor("phrase"), 13);
    for (int type : {4, 5, 6}) EXPECT_NE(gd->getJuQingData(type), nullptr) << type;
    // State 1 is the closed cat story; 2 would mean she still has a visit to make.
    EXPECT_EQ(gd->getJuQingData(4)->getValFor("state"), 1);
    gd->calcTodayRencaiList();
    const auto& market = gd->getTodayRencais();
    // The automatic player may already have hired her, so she counts as found among the employees
    // or on the market.
    const bool hiredHer = std::any_of(gd->getEmployees().begin(), gd->getEmployees().end(), [](const auto& vo) { return vo->head == 311; });
    EXPECT_TRUE(hiredHer || std::any_of(market.begin(), market.end(), [](const auto& vo) { return vo->head == 311; }))
        << "the girl of the cat story is on offer";
}

} // namespace
