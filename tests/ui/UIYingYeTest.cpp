// The main HUD over the whole game, headless: its numbers follow the game state, its buttons do what
// the player asks (taps go through the engine's touch dispatch), and the alerts it opens answer once.

#include "HudFixture.h"
#include "support/RecordingHost.h"
#include "support/RecordingRenderer.h"

#include "app/Bridge.h"
#include "app/HXChatVO.h"
#include "app/PostEvent.h"
#include "app/StoryText.h"
#include "app/UTLanguage.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "model/HXRestaurant.h"
#include "progress/HXNewbeGuide.h"
#include "ui/UIAlert.h"
#include "ui/UIAlertLabel.h"
#include "ui/UIBaoBiao.h"
#include "ui/UIChat.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIDaoJuCangKuLi.h"
#include "ui/UIEmployeeLi.h"
#include "app/StoryText.h"
#include "ui/UIEmployeeMgmt.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UILiangCang.h"
#include "ui/UISettings.h"
#include "ui/UIYingYe.h"
#include "world/HXCaiYao.h"

#include <algorithm>
#include <fstream>

namespace pel::test {
namespace {

// Each test builds a game through the HudFixture helpers, acts on it with taps, back-key presses,
// posted notices or direct changes to the game data, lets time pass with run or runUntil, and
// compares what the HUD shows with the state held in gd. The start call has to come before hud or
// scene is used, and unlocks, guide progress or a damaged save that the start must see are put in
// place ahead of it. Panels, boxes and masks are found among the HUD's children by tag, while
// animations need simulated time before a panel counts as open or gone. A request to leave the
// game ends in a counter instead of closing the process.
class UIYingYeTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The handler captures this fixture object, so it must not stay registered after the test;
        // TearDown takes it out again.
        Bridge::setQuitHandler([this] { ++quits; });
    }
    void TearDown() override {
        HudFixture::TearDown();
        // Cleared after the base teardown, so a quit requested while the scene is being taken down
        // still finds a live counter.
        Bridge::setQuitHandler(nullptr);
    }

    // The dialogue line on top, when one is open.
    UIChat* openLine() const {
        // The loop doesn't stop at the first match: the last open line among the children wins. A
        // closing line is passed over because it stays a child until its animation ends. Null
        // means that no line is open.
        UIChat* top = nullptr;
        for (const auto& child : hud->getChildren())
            if (auto* chat = dynamic_cast<UIChat*>(child.get()); chat && !chat->isClosing()) top = chat;
        return top;
    }
    // Taps the first answer of the line on top and lets the panel go.
    void answerLine() {
        UIChat* line = openLine();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on to its own checks.
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->getAnswerButtons().empty());
        tap(line->getAnswerButtons().front().get());
        // The extra 0.1 s carries the run past the end of the closing animation, so the next
        // answerLine meets the following line and not this one on its way out.
        run(UIPanelBase::kAnimSeconds + 0.1f);
    }
    // The button is the group's first child. The HUD keeps the group even while it is detached
    // from the tree, so this also works when the button is not on show.
    Node* startButton() const { return hud->getStartDayGroup()->getChildren().front().get(); }
    // A tap on a character or a piece of the map, where the screen shows it.
    void tapOnMap(Rect area) { tap(scene->getWorldLayer()->convertToWorldSpace({area.midX(), area.midY()})); }

    // Starts at 0 for each test, since the framework constructs a new fixture object per test.
    int quits = 0;
};

TEST_F(UIYingYeTest, AGameShowsItsCashClockAndDayAndTheStartButtonOverTheMap) {
    startAfterGuide(); // no welcome: the premises stand
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), scene);
    EXPECT_EQ(hud->getCashLabel()->getString(), "2000");
    EXPECT_EQ(hud->getRenqiLabel()->getString(), std::to_string(gd->getRenQi()));
    EXPECT_EQ(hud->getClockLabel()->getString(), "9:00");
    EXPECT_EQ(hud->getWeekdayLabel()->getString(), gd->getWeekday());
    ASSERT_NE(hud->getStartDayGroup(), nullptr);
    EXPECT_TRUE(hud->getStartDayGroup()->isVisibleInTree());
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain);
    // A new game has the town map closed, so its button is greyed.
    ASSERT_NE(hud->getMenuButton(UIYingYe::BottomMenuMain, "mapBtn"), nullptr);
    // The button is present but disabled; the unlock test further down enables it by notice
    // without building the menu again.
    EXPECT_FALSE(hud->getMenuButton(UIYingYe::BottomMenuMain, "mapBtn")->isEnabled());
}

TEST_F(UIYingYeTest, TheStartButtonOpensTheDayAndTheClockAndCashFollowTheGame) {
    startAfterGuide(); // no welcome: the premises stand
    auto* start = dynamic_cast<Button*>(hud->getStartDayGroup()->getChildren().front().get());
    ASSERT_NE(start, nullptr);
    tap(start);
    EXPECT_TRUE(gd->getIsYingye());
    // Opening the day detaches the group from its parent and doesn't merely hide it, so a null
    // parent is the sign that the offer is gone.
    EXPECT_EQ(hud->getStartDayGroup()->getParent(), nullptr);
    run(5.1f);
    EXPECT_EQ(hud->getClockLabel()->getString(), gd->getClockTime());
    // Guards the comparison above, which would also hold if neither the game's clock nor the label
    // had moved from the opening time.
    EXPECT_NE(hud->getClockLabel()->getString(), "9:00");

    // Cash counts towards a change of 20 or more, and stands on the new value once counted.
    gd->setCash(gd->getCash() + 500);
    run(0.1f);
    EXPECT_NE(hud->getCashLabel()->getString(), std::to_string(gd->getCash()));
    run(0.5f);
    EXPECT_EQ(hud->getCashLabel()->getString(), std::to_string(gd->getCash()));
}

TEST_F(UIYingYeTest, AtTheDaysEndTheTurboOfferGoesTheScreenFadesAndTheNextMorningBringsTheStartButton) {
    startAfterGuide(); // no welcome: the premises stand
    // The turbo offer appears only with this feature unlocked; without it the charges added below
    // would not be kept and there would be no offer to remove.
    unlock("guaji");
    tap(hud->getStartDayGroup()->getChildren().front().get());
    hud->showBottom2(4);
    ASSERT_NE(hud->getTurboGroup()->getParent(), nullptr);
    // One minute short of closing, so the day ends by the normal running of the clock within the 2
    // s allowed and not by a direct call.
    gd->setToday(gd->getToday(), HXGameData::kDayEndMinute - 1);
    ASSERT_TRUE(runUntil([this] { return scene->getDayCurtain()->isVisible(); }, 2));
    run(0.5f);
    // One darkness over the whole picture, not two.
    RecordingRenderer recorder;
    // Drawn from the container, so that a dark layer belonging to either the HUD or the scene
    // would be counted.
    recorder.drawTree(*scene->getContainer());
    const Size screen = Director::get().getVisibleSize();
    int fades = 0;
    // A fade is recognised as a black polygon with some opacity whose third corner is the far
    // corner of the screen. The exact alpha is left open because the picture is taken in the
    // middle of the fade.
    for (const auto& call : recorder.callsOf(RecordingRenderer::Kind::Polygon))
        if (call.color.r == 0 && call.color.g == 0 && call.color.b == 0 && call.color.a > 0 && call.points[2] == Vec2{screen.width, screen.height})
            ++fades;
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(hud->getTurboGroup()->getParent(), nullptr);
    EXPECT_EQ(hud->getTurboCharges(), 4) << "charges carry over to the next day";
    // The group is attached again when the next morning comes. Waiting for that, with a limit of 4
    // s, avoids tying the test to the exact length of the night.
    ASSERT_TRUE(runUntil([this] { return hud->getStartDayGroup()->getParent() != nullptr; }, 4));
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_TRUE(hud->getStartDayGroup()->isVisibleInTree());
    EXPECT_EQ(hud->getWeekdayLabel()->getString(), gd->getWeekday());
    run(0.5f);
    EXPECT_FALSE(scene->getDayCurtain()->isVisible());
}

TEST_F(UIYingYeTest, TheStatusLineCountsEntriesAndDeliveriesAndIsEmptiedByTheNextDay) {
    startWithHud();
    // Notices are handled as they are posted, so the label can be read without running any time.
    // Two entries and no delivery give the pair 2 and 0; the delivery below changes only the
    // second number.
    notify::post(notify::N_BAIXING_ENTER);
    notify::post(notify::N_BAIXING_ENTER);
    EXPECT_EQ(hud->getDescLabel()->getString(), UTLanguage::getLocalizedFormat("今日顾客%d 有效顾客%d", {2, 0}));
    notify::post(notify::N_XIAOER_DELIVERED);
    EXPECT_EQ(hud->getDescLabel()->getString(), UTLanguage::getLocalizedFormat("今日顾客%d 有效顾客%d", {2, 1}));
    // A text sent this way takes the place of the whole line, counts included.
    notify::post(notify::N_DESC_OUT, "paid");
    EXPECT_EQ(hud->getDescLabel()->getString(), "paid");
    // Moving to the next day is enough by itself to empty the line and change the weekday.
    gd->setToday(gd->getToday() + 1, 0);
    EXPECT_EQ(hud->getDescLabel()->getString(), "");
    EXPECT_EQ(hud->getWeekdayLabel()->getString(), gd->getWeekday());
}

TEST_F(UIYingYeTest, ExpansionAsksToConfirmUpToTheTopLevelAndSaysSoAtIt) {
    startWithHud();
    hud->switchBottomMenu(UIYingYe::BottomMenuGongJiangPu);
    run(0.5f);
    Button* expand = hud->getMenuButton(UIYingYe::BottomMenuGongJiangPu, "zxKuoJianBtn");
    ASSERT_NE(expand, nullptr);

    // One level below the top, so a single confirmed expansion reaches it and the same button can
    // then be tried at the limit.
    gd->setLevel(10);
    // Cash and popularity are each set one above what level 11 asks, so neither can be the reason
    // for a refusal and the tap leads to the question.
    gd->setCash(gd->resturantExpandPrice(11) + 1);
    gd->setRenQi(gd->resturantExpandRenqi(11) + 1);
    tap(expand);
    ASSERT_EQ(alerts().size(), 1u);
    UIAlert* confirm = alerts().front();
    EXPECT_EQ(confirm->getMessageLabel()->getString(),
              UTLanguage::getLocalizedFormat("当真要扩建到%d级么，花费%d，人气%d",
                                             {11, gd->resturantExpandPrice(11), gd->resturantExpandRenqi(11)}));
    run(0.4f);
    // The level rises as soon as yes is tapped; the box itself needs the run below before it
    // leaves the count.
    tap(confirm->getYesButton());
    EXPECT_EQ(gd->getLevel(), 11);
    run(0.4f);
    EXPECT_EQ(hud->getAlertCount(), 0);

    // The same button now gives a plain message, and the level stays at 11 even though the tap was
    // accepted.
    tap(expand);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front()->getMessageLabel()->getString(), UTLanguage::getLocalizedString("已经顶级了"));
    EXPECT_EQ(alerts().front()->getNoButton(), nullptr); // a message, not a question
    EXPECT_EQ(gd->getLevel(), 11);
}

TEST_F(UIYingYeTest, TurboChargesCountToTenThenOneTapTurnsTurboOnAndStartsAgainAtNothing) {
    startWithHud();
    tap(hud->getStartDayGroup()->getChildren().front().get());

    // Together these are 14, more than a full charge, so a count that went on behind the lock
    // would show up here. It stays at 0, and the unlock below doesn't bring the lost charges back.
    hud->showBottom2(9);
    hud->showBottom2(5);
    EXPECT_EQ(hud->getTurboGroup()->getParent(), nullptr) << "no turbo offer while the feature is locked";
    EXPECT_EQ(hud->getTurboCharges(), 0);

    unlock("guaji");
    // Nine of ten shows the offer with its button disabled and the count in the caption. One more
    // charge makes ten, which enables the button and drops the numbers from the caption.
    hud->showBottom2(9);
    ASSERT_TRUE(hud->getTurboGroup()->isVisibleInTree());
    EXPECT_FALSE(hud->getTurboButton()->isEnabled());
    EXPECT_EQ(hud->getTurboLabel()->getString(), UTLanguage::getLocalizedFormat("超速模式(%d/%d)", {9, 10}));
    hud->showBottom2(1);
    EXPECT_TRUE(hud->getTurboButton()->isEnabled());
    EXPECT_EQ(hud->getTurboLabel()->getString(), UTLanguage::getLocalizedString("超速模式"));

    tap(hud->getTurboButton());
    EXPECT_TRUE(gd->isTurbo());
    // Switching on uses up the whole charge and detaches the offer at the same moment.
    EXPECT_EQ(hud->getTurboCharges(), 0);
    EXPECT_EQ(hud->getTurboGroup()->getParent(), nullptr);
    hud->showBottom2(3); // charges picked up in turbo mode buy nothing more
    EXPECT_EQ(hud->getTurboGroup()->getParent(), nullptr);
}

TEST_F(UIYingYeTest, TheBackKeyClosesTheTopmostPanelOrBoxFirstAndAStoryLineStaysUnderTheQuestion) {
    startAfterGuide();
    // The two unlocks are set before the staff panel is opened, and the test then relies on the
    // job-change button in it.
    unlock("rcsc");
    unlock("changetype");
    HXEmployeeVO* chef = hire(eEmployeeType::ChuShi, 60, 30);
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn"));
    auto* staff = opened<UIEmployeeMgmt>();
    ASSERT_NE(staff, nullptr);
    staff->showDetail(chef);
    tap(staff->getChangeTypeButton());
    // The job card slides in over the employee's page, and the taps that follow depend on which of
    // the two takes the touch.
    run(0.4f);
    ASSERT_TRUE(staff->isSubViewShowing());

    // A confirmation over the page goes first, answered no.
    tap(staff->getFireButton()); // under the job card: nothing
    ASSERT_TRUE(alerts().empty());
    // Steps back to the employee's page directly, so the same dismiss button can be tapped again,
    // this time uncovered.
    staff->backToDetail();
    tap(staff->getFireButton());
    ASSERT_EQ(alerts().size(), 1u);
    // The question lies above the staff panel, so this press is spent on it: it closes as refused
    // and the panel stays where it was.
    events().backKeyPressed();
    run(0.4f);
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(chef->isFired);

    // Then the page steps back: the card, the employee's page, the list, and the panel closes.
    tap(staff->getChangeTypeButton());
    run(0.4f);
    events().backKeyPressed();
    EXPECT_FALSE(staff->isSubViewShowing());
    EXPECT_EQ(staff->getShownEmployee(), chef);
    events().backKeyPressed();
    EXPECT_TRUE(staff->isListShowing());
    events().backKeyPressed();
    EXPECT_TRUE(staff->isClosing());
    EXPECT_TRUE(alerts().empty()) << "no question while a panel was open";
    run(0.5f);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kPanelZ), nullptr);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain);

    // A story line is left only through its answers: the back key leaves it open and asks the
    // question over it; no brings the line back.
    HXChatVO line(101, "Old Wang", "Shall I stay?");
    line.addOption(101, "Stay");
    events().post(notify::N_UI_JUQING_CHAT, EventData::object(&line));
    run(0.4f);
    events().backKeyPressed();
    run(0.4f);
    auto* chat = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->isClosing());
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front()->getMessageLabel()->getString(), UTLanguage::getLocalizedString("当真要退出游戏?"));
    events().backKeyPressed();
    run(0.4f);
    EXPECT_TRUE(alerts().empty());
    // Compared with the pointer taken earlier: the same panel is still there, not a new one opened
    // after the refusal.
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kChatZ), chat);
    EXPECT_FALSE(chat->isClosing());
    EXPECT_EQ(quits, 0);
}

TEST_F(UIYingYeTest, WithNothingOpenTheBackKeyAsksToLeaveTheClockStandsMeanwhileAndAfterYesNothingAnswers) {
    startAfterGuide();
    tap(hud->getStartDayGroup()->getChildren().front().get());
    ASSERT_TRUE(gd->getIsYingye());
    // Lets the clock leave zero, so that standing still under the question can be told from never
    // having started.
    run(2);
    const int minutes = gd->getMinutes();
    ASSERT_GT(minutes, 0);

    events().backKeyPressed();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front()->getMessageLabel()->getString(), UTLanguage::getLocalizedString("当真要退出游戏?"));
    // Five times as long as the run that moved the clock above, so a clock that was merely slowed
    // would be noticed.
    run(10);
    EXPECT_EQ(gd->getMinutes(), minutes) << "the clock stands under the question";
    events().backKeyPressed(); // the question is the topmost box: back answers no
    run(0.4f);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(quits, 0);
    run(2);
    EXPECT_GT(gd->getMinutes(), minutes) << "the clock goes on after no";

    // No is given here with the button and above with the back key; both must leave the quit
    // counter at 0.
    events().backKeyPressed();
    run(0.4f);
    tap(alerts().front()->getNoButton());
    run(0.4f);
    EXPECT_EQ(quits, 0);
    events().backKeyPressed();
    run(0.4f);
    tap(alerts().front()->getYesButton());
    // The handler runs within the tap on yes, with no time needed for the box to close.
    EXPECT_EQ(quits, 1);
    // The game is being left: taps and keys reach nothing any more.
    run(0.5f);
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "bbBtn"));
    events().backKeyPressed();
    run(0.5f);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kPanelZ), nullptr);
    EXPECT_TRUE(alerts().empty());
    // Still one: the last back press neither asked again nor quit a second time.
    EXPECT_EQ(quits, 1);
}

TEST_F(UIYingYeTest, TwoAlertBoxesKeepTheMaskUntilBothAreClosedAndItTakesEveryTouchMeanwhile) {
    startAfterGuide(); // no welcome: the premises stand
    notify::post(notify::N_ALERT_BOX, "one");
    notify::post(notify::N_ALERT_BOX, "two");
    ASSERT_EQ(alerts().size(), 2u);
    // The mask is looked up by one tag for both boxes: closing the first leaves it in place, and
    // it goes with the second.
    Node* mask = hud->getChildByTag(UIYingYe::kAlertMaskZ);
    ASSERT_NE(mask, nullptr);
    run(0.4f);
    // The start button under the mask cannot be pressed.
    tap(hud->getStartDayGroup()->getChildren().front().get());
    EXPECT_FALSE(gd->getIsYingye());
    // The last box in the list is the one posted last; the list is read afresh before the second
    // tap, because the first box has left it by then.
    tap(alerts().back()->getYesButton());
    run(0.4f);
    EXPECT_NE(hud->getChildByTag(UIYingYe::kAlertMaskZ), nullptr);
    tap(alerts().back()->getYesButton());
    run(0.4f);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kAlertMaskZ), nullptr);
    // The tap that was swallowed above now works, which shows that the mask was what stopped it.
    tap(hud->getStartDayGroup()->getChildren().front().get());
    EXPECT_TRUE(gd->getIsYingye());
}

TEST_F(UIYingYeTest, TheMenuButtonsOpenTheirPanelsInPlaceOfTheMenuAndClosingOneBringsTheMenuBack) {
    startWithHud();
    // The check is a plain function pointer, which the lambdas below can convert to because they
    // capture nothing. It lets one loop test for a different panel class in each row.
    struct Case {
        const char* frame;
        bool (*isItsPanel)(Node*);
        const char* description; // the notice the button posts, or nullptr
    };
    const Case buttons[] = {
        {"ygBtn", [](Node* p) { return dynamic_cast<UIEmployeeMgmt*>(p) != nullptr; }, nullptr},
        {"ckBtn", [](Node* p) { return dynamic_cast<UILiangCang*>(p) != nullptr; }, "粮仓功能说明"},
        {"bbBtn", [](Node* p) { return dynamic_cast<UIBaoBiao*>(p) != nullptr; }, nullptr},
        {"djckBtn", [](Node* p) { return dynamic_cast<UIDaoJuCangKu*>(p) != nullptr; }, "道具功能说明"},
    };
    for (const auto& [frame, isItsPanel, description] : buttons) {
        // Notices pile up over the whole test, so the number before the tap marks where this
        // button's own notices begin.
        const std::size_t before = notices().size();
        tap(hud->getMenuButton(UIYingYe::BottomMenuMain, frame));
        // Kept in a local so that both iterators below belong to the same vector. With 3 notices
        // before the tap and 4 after it, told holds just the fourth.
        const std::vector<std::string> all = notices();
        const std::vector<std::string> told(all.begin() + static_cast<long>(before), all.end());
        if (description) EXPECT_EQ(told, std::vector<std::string>{UTLanguage::getLocalizedString(description)}) << frame;
        else if (std::string(frame) != "ygBtn") EXPECT_TRUE(told.empty()) << frame; // the staff panel may name a missing job
        run(0.5f);
        auto* panel = dynamic_cast<UIPanelBase*>(hud->getChildByTag(UIYingYe::kPanelZ));
        ASSERT_NE(panel, nullptr) << frame;
        EXPECT_TRUE(isItsPanel(panel)) << frame;
        // The menu is away while the panel is open, so the close button has to bring it back
        // before the next row of the table can tap its own button.
        EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuNone) << frame;
        tap(panel->getCloseButton());
        run(0.5f);
        EXPECT_EQ(hud->getChildByTag(UIYingYe::kPanelZ), nullptr) << frame;
        EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain) << frame;
    }
}

TEST_F(UIYingYeTest, UnlocksOpenTheMapButtonAndTheStaffReminderFollowsTheRecord) {
    startWithHud();
    Button* map = hud->getMenuButton(UIYingYe::BottomMenuMain, "mapBtn");
    Button* staff = hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn");
    // The shortage exists from the start, so the missing bubble below is due to the closed feature
    // and not to a full staff.
    ASSERT_TRUE(gd->isEmployeeWarning()); // a new game has nobody in any job
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(staff), nullptr) << "no reminder while staff management is closed";

    // Writing the record and posting the notice are separate steps: the HUD acts on the notice and
    // finds the record already changed.
    unlock("xiaozhen");
    notify::post(notify::N_GUIDE_UNLOCKED, "xiaozhen");
    EXPECT_TRUE(map->isEnabled());
    EXPECT_NE(hud->getTownMap(), nullptr) << "the unlock opens the town map";
    // The button toggles. The unlock has already opened the map, so the first tap closes it and
    // the second opens it again.
    tap(map);
    EXPECT_EQ(hud->getTownMap(), nullptr);
    run(0.4f);
    tap(map);
    EXPECT_NE(hud->getTownMap(), nullptr);

    // Takes the map's unlock back while opening staff management. The list notice makes the HUD
    // look at both, so the map closes and the reminder appears in one pass.
    gd->getExtData(1)->setValFor("xiaozhen", 0);
    unlock("yggl");
    notify::post(notify::N_GUIDE_UNLOCKEDLIST);
    EXPECT_FALSE(map->isEnabled());
    EXPECT_EQ(hud->getTownMap(), nullptr);
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(staff), nullptr);
}

TEST_F(UIYingYeTest, TheGuidesStaffActsRemindOnTheStaffButtonUntilTheyAreDone) {
    // Set before the game starts, so the guide picks up at this point of its story.
    setUnlocks("phrase:6;yggl:0;"); // the guide waits for the waiter's primer at 11:00
    startWithHud();
    // One person in each of the four jobs removes the shortage warning, which would raise the same
    // bubble. The waiter gets the name the guide's act is about, checked again when the row is
    // opened below.
    for (eEmployeeType job : {eEmployeeType::XiaoEr, eEmployeeType::ZhangGui, eEmployeeType::ChuShi, eEmployeeType::ZaYi})
        hire(job, 10, 35)->name = job == eEmployeeType::XiaoEr ? storyText("李雷") : "staff";
    ASSERT_FALSE(gd->isEmployeeWarning());
    Button* staff = hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn");
    tap(hud->getStartDayGroup()->getChildren().front().get());
    scene->restaurant().stopShuaBaixing();
    // The guide's talk at 11:00, answered by taps until it is over.
    ASSERT_TRUE(runUntil([this] { return hud->getChildByTag(UIYingYe::kChatZ) != nullptr; }, 400));
    // The limit of ten keeps a talk that never ends from hanging the test; the check of the
    // guide's act after the loop would then fail.
    for (int line = 0; line < 10 && hud->getChildByTag(UIYingYe::kChatZ); ++line) {
        auto* chat = static_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
        run(0.5f);
        tap(chat->getAnswerButtons().front().get());
        run(0.5f);
    }
    ASSERT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActGift);
    // The bubble is there without a call to checkBubblesForYg, so the HUD has to react to the end
    // of the talk by itself.
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(staff), nullptr) << "shown as the guide hands the act over";

    // The gift to Li Lei ends the act, and the reminder with it.
    tap(staff);
    auto* panel = opened<UIEmployeeMgmt>();
    ASSERT_NE(panel, nullptr);
    auto* row = dynamic_cast<UIEmployeeLi*>(panel->getShelf()->getChildren().front().get());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getVO()->name, storyText("李雷"));
    tap(row->getManageButton());
    run(0.4f);
    tap(panel->getGiftButton());
    auto* store = opened<UIDaoJuCangKu>();
    ASSERT_NE(store, nullptr);
    // The store was opened from the employee's page, so using its first item gives it to that
    // employee.
    tap(dynamic_cast<UIDaoJuCangKuLi*>(store->getShelf()->getChildren().front().get())->getUseButton());
    run(0.5f);
    EXPECT_EQ(HXNewbeGuide::getGuideAct(), HXNewbeGuide::kActNone);
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(staff), nullptr);
}

TEST_F(UIYingYeTest, TheStaffButtonPointsAtWhatTheGuideAsksOfTheStaffUntilItIsDone) {
    startAfterGuide();
    unlock("yggl");
    // With each of the four jobs filled the shortage warning is off, leaving the guide's act as
    // the reason for the bubble checked below.
    for (eEmployeeType job : {eEmployeeType::XiaoEr, eEmployeeType::ZhangGui, eEmployeeType::ChuShi, eEmployeeType::ZaYi}) hire(job, 60);
    ASSERT_FALSE(gd->isEmployeeWarning());
    Button* staff = hud->getMenuButton(UIYingYe::BottomMenuMain, "ygBtn");
    hud->checkBubblesForYg();
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(staff), nullptr);
    // The act is recorded under a key, and clearing that same key further down takes the reminder
    // away. The HUD is asked to check again after each change.
    HXNewbeGuide::guideYgMakeIconBubble("staff1", HXNewbeGuide::kActGift);
    hud->checkBubblesForYg();
    EXPECT_NE(UIIconBubbleHelper::bubbleOf(staff), nullptr) << "the guide's gift is waiting";
    HXNewbeGuide::guideYgClear("staff1");
    hud->checkBubblesForYg();
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(staff), nullptr);
}

TEST_F(UIYingYeTest, ThePopularityShowsWhatTheNextExpansionNeedsUpToTheTopLevel) {
    startWithHud();
    // A new game is at level 1, so the label gives the popularity needed for level 2, after a
    // slash that follows the current value.
    EXPECT_EQ(hud->getRenqiNeedLabel()->getString(), "/" + std::to_string(gd->resturantExpandRenqi(2)));
    // There is no further expansion at the top, so the label is emptied instead of naming a level
    // that doesn't exist.
    gd->setLevel(HXGameData::kMaxLevel);
    EXPECT_EQ(hud->getRenqiNeedLabel()->getString(), "");
}

TEST_F(UIYingYeTest, TheSettingsPanelOpensOverTheDimmedMapAndATouchOnTheMapClosesIt) {
    RecordingHost host;
    startAfterGuide(); // no welcome: the premises stand
    // Throws away the platform calls made during the start, so the exact lists compared below hold
    // only what the panel caused. Each take also empties the record for the next one.
    host.take();
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn"));
    run(0.4f);
    EXPECT_EQ(host.take(), std::vector<std::string>{"showAdmobBanner"}) << "the banner shows while the menu is away";
    ASSERT_TRUE(hud->isPopUpPanelShowing());
    EXPECT_NE(dynamic_cast<UISettings*>(hud->getChildByTag(UIYingYe::kPanelZ)), nullptr);
    EXPECT_NE(hud->getChildByTag(UIYingYe::kPanelMaskZ), nullptr);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuNone);
    EXPECT_FALSE(hud->getStartDayGroup()->isVisible());

    // Below the board, where the menu was: the map's touch, which only closes the panel.
    const Vec2 below{320, 60};
    // Sent as a raw touch, because the target is a point on the screen and not a node that tap
    // could aim at.
    events().touchesBegan({{0, below}});
    events().touchesEnded({{0, below}});
    run(0.5f);
    EXPECT_FALSE(hud->isPopUpPanelShowing());
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kPanelMaskZ), nullptr);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain);
    EXPECT_TRUE(hud->getStartDayGroup()->isVisible());
    // The touch that closed the panel is used up by that; it doesn't go on to open the day.
    EXPECT_FALSE(gd->getIsYingye());
    EXPECT_EQ(host.take(), std::vector<std::string>{"hideAdmobBanner"});
}

TEST_F(UIYingYeTest, ABankruptGameOffersTheRewindAndATapOnItBringsBackTheMorningOfTheBackup) {
    startAfterGuide(); // none of the guide's lines stands above the offer
    gd->setCash(-1);
    // Begins the day's preparation with cash below zero, which puts the offer up at once, before
    // any time is run.
    scene->restaurant().startDayCelue();
    auto* offer = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
    ASSERT_NE(offer, nullptr);
    // A weak reference tells whether this very panel was destroyed. The tag can't, because by then
    // it may belong to the welcome line that the rewound morning opens.
    const Weak<Node> offerShown = offer->weak_from_this();
    ASSERT_EQ(offer->getAnswerButtons().size(), 1u);
    EXPECT_EQ(offer->getChoiceCaptions().front()->getString(), UTLanguage::getLocalizedString("时光倒流"));
    run(0.4f);
    tap(offer->getAnswerButtons().front().get());
    EXPECT_FALSE(hud->isVisible()) << "hidden while the scene spins back";
    run(2.5f);
    EXPECT_TRUE(hud->isVisible());
    // Back from -1 to the opening sum, both in the game data and on the label.
    EXPECT_EQ(gd->getCash(), 2000);
    EXPECT_EQ(hud->getCashLabel()->getString(), "2000");
    EXPECT_TRUE(offerShown.expired()) << "the offer is gone (the morning of day 1 brings the guide's welcome again)";
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuMain);
    answerLine();
    answerLine(); // the premises go up again
    EXPECT_TRUE(hud->getStartDayGroup()->isVisibleInTree());
}

TEST_F(UIYingYeTest, ACoinFliesFromThePayingCustomerToTheCashIconAndIsGone) {
    startWithHud();
    // A copy that holds shared pointers: the old children stay alive, so a new coin can't be
    // mistaken for one of them through a reused address.
    const std::vector<Ptr<Node>> before = hud->getChildren();
    notify::post(notify::N_UI_COIN_FLY, Vec2{100, 300});
    ASSERT_EQ(hud->getChildren().size(), before.size() + 1);
    Node* coin = nullptr;
    for (const auto& child : hud->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end()) coin = child.get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getPosition(), (Vec2{100, 300}));
    // After 0.8 s the coin has arrived but is still a child, so its position can be read. The 0.3
    // s that follow see it removed.
    run(0.3f + 0.5f); // shrunk, then flown
    const Vec2 icon = centreOf(hud->getCoinIcon());
    EXPECT_NEAR(coin->getPositionX(), icon.x, 2);
    EXPECT_NEAR(coin->getPositionY(), icon.y, 2);
    run(0.3f);
    EXPECT_EQ(hud->getChildren().size(), before.size());

    // Over an open panel and its question the coins fly under both: they never cover a button.
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn"));
    run(0.5f);
    hud->showConfirm("?", nullptr);
    notify::post(notify::N_UI_COIN_FLY, Vec2{320, 480});
    RecordingRenderer recorder;
    recorder.drawTree(*hud);
    const auto& calls = recorder.calls();
    // Calls are recorded in drawing order, and later ones cover earlier ones. If the last coin
    // comes before the first board, no coin lies over a board; -1 stands for not found yet.
    std::ptrdiff_t lastCoin = -1, firstBoard = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "coinIcon") lastCoin = static_cast<std::ptrdiff_t>(i);
        if (firstBoard < 0 && calls[i].name == "s9BoardBg") firstBoard = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(firstBoard, 0);
    EXPECT_LT(lastCoin, firstBoard);
}

// A line said while a panel is open stands over the panel dimmed: its plate is not read as a second title.
TEST_F(UIYingYeTest, ADialogueOverAPanelDimsThePanelBelowIt) {
    startAfterGuide();
    tap(hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn"));
    run(0.5f);
    // No option is added here, yet the panel still offers an answer button, which is used below to
    // close it.
    HXChatVO line(115, "Old Wang", "Boss, a word?");
    notify::post(notify::N_EMPLOYEE_CHAT, EventData::object(&line));
    run(0.5f);
    auto dimBetweenPlates = [this] {
        RecordingRenderer recorder;
        recorder.drawTree(*hud);
        const Size screen = Director::get().getVisibleSize();
        std::vector<std::size_t> plates, dims;
        const auto& calls = recorder.calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // Each open board draws a title plate, so the first belongs to the panel and the last
            // to the line above it. With plates at calls 4 and 9, a dim at 6 counts, while one at
            // 2 lies under both and doesn't.
            if (calls[i].name == "s9TitleBg") plates.push_back(i);
            if (calls[i].kind == RecordingRenderer::Kind::Polygon && calls[i].color == Color4B{0, 0, 0, 128} &&
                calls[i].points[2] == Vec2{screen.width, screen.height})
                dims.push_back(i);
        }
        // With fewer than two plates there is no between, and front or back of an empty list must
        // not be read.
        if (plates.size() < 2) return false;
        return std::any_of(dims.begin(), dims.end(), [&](std::size_t d) { return d > plates.front() && d < plates.back(); });
    };
    EXPECT_TRUE(dimBetweenPlates());
    auto* chat = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
    ASSERT_NE(chat, nullptr);
    tap(chat->getAnswerButtons().front().get());
    run(0.5f);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kChatZ), nullptr);
    // The line's dim has a tag of its own, so it can be removed with the line while the panel's
    // dim stays.
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kChatMaskTag), nullptr);
    EXPECT_NE(hud->getChildByTag(UIYingYe::kPanelMaskZ), nullptr) << "the panel keeps its own dim";
}

TEST_F(UIYingYeTest, TheBarsKeepToTheScreensEdgesWhenTheWindowChangesShape) {
    startWithHud();
    Director::get().setFrameSize({640, 1136}); // a taller window: the visible height grows
    run(0.1f);
    const float top = Director::get().getVisibleSize().height;
    // The centre has to lie within one bar's height of the new top edge. A bar left at its old
    // height would fall below that once the visible height has grown.
    EXPECT_GT(centreOf(hud->getClockLabel()).y, top - UIYingYe::kTopBarHeight);
    EXPECT_LT(centreOf(hud->getClockLabel()).y, top);
    Button* settings = hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn");
    EXPECT_LT(centreOf(settings).y, UIYingYe::kBottomBarHeight);
    // The Director is shared by the whole process, so the size must be put back for later tests.
    // The checks above are EXPECTs, which don't return early and skip this.
    Director::get().setFrameSize(Director::kDesignSize);
}

TEST_F(UIYingYeTest, TouchesOnTheBarsStopThereAndNeverReachTheMap) {
    // Done before the start, so the guide finds itself finished and opens no welcome.
    finishGuide(); // no guide's line over the map
    startWithHud();
    int reachedTheMap = 0;
    auto behind = std::make_shared<TouchListener>(); // behind every node, as the map's fingers are
    // Returning false means the touch is counted but not claimed. The counter is a local captured
    // by reference, so the listener has to be removed before the test returns.
    behind->onBegan = [&reachedTheMap](Touch&) {
        ++reachedTheMap;
        return false;
    };
    events().addTouchListener(behind, 1);
    auto touch = [](Vec2 at) {
        events().touchesBegan({{0, at}});
        events().touchesEnded({{0, at}});
    };
    touch({320, 950}); // on the top bar
    touch({106, 50});  // on the bottom bar, between two buttons
    EXPECT_EQ(reachedTheMap, 0);
    // The control case: without it, a count of 0 could just as well mean that the listener was
    // never reached at all.
    touch({320, 480}); // on the map
    EXPECT_EQ(reachedTheMap, 1);
    events().removeTouchListener(behind.get());
}

TEST_F(UIYingYeTest, BankruptcyClearsAlertsAndMenusAndLeavesNoWayToOpenTheDay) {
    startWithHud();
    notify::post(notify::N_ALERT_BOX, "left open");
    notify::post(notify::N_GAME_OVER);
    // No time is run after the notice, so box and mask have to go at once and not through their
    // closing animations.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(hud->getAlertCount(), 0);
    EXPECT_EQ(hud->getChildByTag(UIYingYe::kAlertMaskZ), nullptr);
    EXPECT_EQ(hud->getBottomMenuType(), UIYingYe::BottomMenuNone);
    EXPECT_EQ(hud->getStartDayGroup()->getParent(), nullptr);
}

TEST_F(UIYingYeTest, ADamagedSaveIsReportedInAMessageBoxAtStart) {
    // Written before the start, because that is when the save is opened. The stream is a
    // temporary, so it is flushed and closed at the end of this statement.
    std::ofstream(data.path() / "save.db") << "this is not a database";
    startWithHud();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front()->getMessageLabel()->getString(), UTLanguage::getLocalizedString(UTSaveGame::kNoticeNewGame));
    run(1);
    EXPECT_EQ(alerts().size(), 1u) << "the notice is shown once";
}

TEST_F(UIYingYeTest, ADiskThatRefusesWritesInPlayIsReportedInOneMessageBox) {
    startWithHud();
    const int pages = gd->query("PRAGMA page_count").intValue(0, 0);
    // Limits the SQLite database to the pages it already has, so a write that needs another page
    // fails as it would on a full disk.
    ASSERT_TRUE(gd->execSql("PRAGMA max_page_count=" + std::to_string(pages))); // the disk is full
    pel::setLogQuiet(true);
    // The names grow from 3000 to 12500 characters, so free space inside existing pages soon runs
    // out. Many writes fail, yet just one message box may appear. The log is silenced for these
    // expected errors.
    for (int i = 0; i < 20; ++i) gd->setName(std::string(3000 + 500 * i, 'x'));
    pel::setLogQuiet(false);
    run(0.5f);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front()->getMessageLabel()->getString(), UTLanguage::getLocalizedString(UTSaveGame::kNoticeNotKept));
}

// A new game opens on an empty plot under the guide's welcome: the start button comes only once
// the welcome is answered and the premises stand, so no day opens on the plot.
TEST_F(UIYingYeTest, TheStartButtonComesOnlyWhenTheWelcomeIsAnsweredAndThePremisesStand) {
    startWithHud();
    ASSERT_NE(openLine(), nullptr);
    ASSERT_TRUE(scene->isResturantHidden());
    EXPECT_FALSE(hud->getStartDayGroup()->isVisibleInTree());
    // The button isn't visible at this point, but its position is still known, so the tap lands
    // where it would be.
    tap(startButton());
    EXPECT_FALSE(gd->getIsYingye()) << "a tap where the button would stand opens nothing";

    answerLine(); // the welcome
    EXPECT_FALSE(hud->getStartDayGroup()->isVisibleInTree()) << "still no premises under the second line";
    answerLine(); // "let us build the shop"
    // The premises appear with the second answer, and the start button follows from that.
    EXPECT_FALSE(scene->isResturantHidden());
    EXPECT_TRUE(hud->getStartDayGroup()->isVisibleInTree());
    tap(startButton());
    EXPECT_TRUE(gd->getIsYingye());
}

// The guide's cashier comes at 19:00; a player who takes long over the line loses neither the
// cashier nor the day: the clock, the guests at the door and the day's end wait for the answer.
TEST_F(UIYingYeTest, TheClockStandsWhileAGuideLineWaitsForItsAnswer) {
    setUnlocks("phrase:5;"); // the guide's next phrase is the cashier's
    startWithHud();
    tap(startButton());
    // Minutes count from 9:00, so 599 is 18:59 and the next one, 600, is 19:00, when the guide's
    // line opens.
    gd->setToday(1, 599);
    ASSERT_TRUE(runUntil([&] { return openLine() != nullptr; }, 2));
    EXPECT_EQ(openLine()->getContentLabel()->getString(), storyText("G雇佣掌柜"));
    run(120); // more than the rest of the day at its pace
    // The clock has reached the minute that opened the line and stays on it for the whole wait.
    EXPECT_EQ(gd->getMinutes(), 600);
    EXPECT_EQ(gd->getToday(), 1);
    EXPECT_TRUE(scene->restaurant().isOpenForBusiness());
    // The arrival of guests runs on its own schedule, so it has to be stopped separately from the
    // clock and started again after the answer.
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaClientSchedule"));

    answerLine();
    const auto& staff = gd->getEmployees();
    // The cashier joins the staff through the answer, so this would fail if the long wait had made
    // the guide skip the line.
    EXPECT_TRUE(std::any_of(staff.begin(), staff.end(), [](const auto& vo) { return vo->name == storyText("陆火旺"); }));
    run(0.6f);
    EXPECT_GT(gd->getMinutes(), 600);
    EXPECT_TRUE(scene->restaurant().isScheduled("shuaClientSchedule"));
}

// In turbo mode a story line just before closing time: turbo and the day's end wait for the answer,
// then the day ends at turbo pace.
TEST_F(UIYingYeTest, TurboAndTheDaysEndWaitForALineToo) {
    startAfterGuide();
    unlock("guaji");
    tap(startButton());
    // A full charge in one call enables the button straight away.
    hud->showBottom2(UIYingYe::kTurboFull);
    tap(hud->getTurboButton());
    ASSERT_TRUE(gd->isTurbo());
    // One minute is left, which turbo would use up almost at once, so the 5 s below show that it
    // is really being held back.
    gd->setToday(1, HXGameData::kDayEndMinute - 1);
    HXChatVO visitor(115, "Old Wang", "Boss, a word?");
    visitor.addOption(101, "OK");
    notify::post(notify::N_UI_JUQING_CHAT, EventData::object(&visitor));
    run(5);
    EXPECT_EQ(gd->getMinutes(), HXGameData::kDayEndMinute - 1);
    EXPECT_TRUE(scene->restaurant().isOpenForBusiness());
    EXPECT_TRUE(gd->isTurbo());

    // Answering also runs the closing animation and 0.1 s more. That is time enough for the single
    // minute left at turbo pace, and the end of the day switches turbo off.
    answerLine();
    EXPECT_FALSE(scene->restaurant().isOpenForBusiness()) << "the last minute went by at turbo pace";
    EXPECT_FALSE(gd->isTurbo());
}

// A guest served by hand counts on the status line as one served by a waiter; opening the day
// leaves the line as it was.
TEST_F(UIYingYeTest, AGuestServedByTheFingerIsCountedOnTheStatusLine) {
    startAfterGuide();
    const std::string before = hud->getDescLabel()->getString();
    tap(startButton());
    EXPECT_EQ(hud->getDescLabel()->getString(), before) << "the opening fills nothing in";

    HXBaixing* guest = nullptr;
    // The predicate also stores the guest it finds, so the same person is followed through the
    // rest of the test.
    ASSERT_TRUE(runUntil([&] { return (guest = customerIn(HXBaixing::kAtDoor)) != nullptr; }, 60));
    tapOnMap(guest->getGuideBoundingBox());
    ASSERT_TRUE(runUntil([&] { return guest->isClientAndWaitOrder(); }, 30));
    // The guest has moved since the first tap, so the box is asked for again. This tap takes the
    // order, and the one on the stove below sets it cooking.
    tapOnMap(guest->getGuideBoundingBox());
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    tapOnMap(stove->getHitArea());
    ASSERT_TRUE(runUntil([&] { return stove->getCaiYao() && stove->getCaiYao()->isCooked(); }, 10));
    // The same spot is tapped twice with different effects: first it starts the dish, and now,
    // once cooked, it sends it to the guest.
    tapOnMap(stove->getHitArea());
    ASSERT_TRUE(runUntil([&] { return guest->getStatus() == HXBaixing::kServed; }, 5));
    EXPECT_EQ(gd->getStatsToday()->deliveredClientCount, 1);
    // The number of entries is read from the day's figures, since other guests may come in
    // meanwhile. The second number is fixed at 1 for the one guest served.
    EXPECT_EQ(hud->getDescLabel()->getString(),
              UTLanguage::getLocalizedFormat("今日顾客%d 有效顾客%d", {gd->getStatsToday()->clientCount, 1}));
}

} // namespace
} // namespace pel::test
