/*
 * Runs a contest that spans several days from fields in the save: a running flag, the start day,
 * the measure, the target and the earliest next start. start() chooses between a reminder, the
 * result and a new contest, and onChosen follows the option ids from line to line. The outcome and
 * the prizes are worked out in start() but kept only in this object; the prizes are paid and the
 * contest closed when the player reaches the last result line.
 */
#include "story/JQMatch.h"

#include "app/HXResUtil.h"
#include "app/StoryText.h"
#include "engine/Random.h"
#include "state/HXGameData.h"

#include <algorithm>
#include <cmath>

namespace {

int measureOf(const HXHistoryVO& day, int matchType) {
    switch (matchType) {
    case JQMatch::kNetProfit: return day.chunlirun;
    case JQMatch::kCustomers: return day.deliveredClientCount;
    default: return day.shouru;
    }
}

int minimumTarget(int matchType) {
    switch (matchType) {
    case JQMatch::kNetProfit: return 3600;
    case JQMatch::kCustomers: return 180;
    default: return 4200;
    }
}

// A measure read from the save: anything but net profit and customers counts as income.
int validMeasure(int value) { return value == JQMatch::kNetProfit || value == JQMatch::kCustomers ? value : JQMatch::kIncome; }

} // namespace

int JQMatch::sixDayTotal(const HXGameData& state, int type, int today) {
    int total = 0;
    // Both ends count, so today = 16 adds days 11 to 16. For a contest begun on day 10 that leaves
    // out the start day itself.
    for (int day = today - 5; day <= today; ++day)
        if (const HXHistoryVO* stats = state.getStats(day)) total += measureOf(*stats, type);
    return total;
}

int JQMatch::winTarget(int type, int total) {
    // The size of the total counts, not its sign, and the fraction is cut off: 5000 and -5000 both
    // give 5500. A net profit of 1000 gives 1100, which the minimum then raises to 3600.
    const int target = static_cast<int>(std::fabs(static_cast<double>(total)) * 1.1);
    return std::max(target, minimumTarget(type));
}

// The integer division drops the part below a hundred: an average of 750 gives 7 * 500 = 3500. Up
// to 499, and for losses, the floor of 2000 holds.
int JQMatch::prizeFor(int averageChunlirun) { return std::max(2000, 500 * (averageChunlirun / 100)); }

bool JQMatch::willHappen() {
    // A running contest ignores the waiting day, since the reminders and the result need the days
    // in between.
    if (record->getValFor(fieldMatchIsStart) == 1) return true;
    const int today = parts.state.getToday();
    return today >= kFirstDay && today >= record->getValFor(fieldMatchCDDay);
}

void JQMatch::say(const std::string& text, int option) {
    // Option 0 stands for a line without an answer, so real option ids must not be 0.
    if (option) postStoryLine(headId, npcName, text, {{option, storyText("继续")}});
    else postStoryLine(headId, npcName, text);
}

std::string JQMatch::measureLine(int type) {
    switch (type) {
    case kNetProfit: return storyText("本次的比赛项目是：纯利润");
    case kCustomers: return storyText("本次的比赛项目是：有效顾客");
    default: return storyText("本次的比赛项目是：收入");
    }
}

void JQMatch::start() {
    HXJuQingPackBase::start();
    headId = 350;
    bodyId = 301;
    npcName = storyText("美食评委");
    const int today = parts.state.getToday();
    if (record->getValFor(fieldMatchIsStart) == 1) {
        dayIndex = today - record->getValFor(fieldMatchStartDay);
        matchType = validMeasure(record->getValFor(fieldMatchType));
        // With a start on day 10, days 11 to 15 bring reminders numbered 1 to 5, and the result
        // comes from day 16 on.
        if (dayIndex < kDaysToResult) {
            const std::string reminder = matchType == kNetProfit ? storyText("今天是食神大赛第%d天，各位加油提高纯利润哦")
                                         : matchType == kCustomers ? storyText("今天是食神大赛第%d天，各位加油提高有效顾客哦")
                                                                   : storyText("今天是食神大赛第%d天，各位加油提高收入哦");
            say(UTLanguage::fill(reminder, {dayIndex}));
            return;
        }
        prizeCash = prizeFor(parts.state.getAverageChunlirun());
        prizePropId = pel::Random::shared().uniformInt(1, 11);
        // Reaching the target exactly is not enough; the total must exceed it.
        won = sixDayTotal(parts.state, matchType, today) > record->getValFor(fieldMatchWinTarget);
        // The measure travels inside the id, 81 to 83, and onChosen subtracts kResultOption to get
        // it back.
        say(storyText("今天要出食神大赛的比赛结果喽！"), kResultOption + matchType);
        HXResUtil::playSfx("match.mp3");
        HXResUtil::playCue("contest.mp3");
        return;
    }
    record->setValFor(fieldMatchIsStart, 1);
    // This date stands until closeContest replaces it with one counted from the result: a start on
    // day 10 sets day 22, and a result on day 16 gives day 22 again.
    record->setValFor(fieldMatchCDDay, today + kDaysToNextStart);
    record->setValFor(fieldMatchStartDay, today);
    dayIndex = 0;
    matchType = pel::Random::shared().uniformInt(kIncome, kCustomers);
    record->setValFor(fieldMatchType, matchType);
    // The target rests on the six days up to and including the start day, so it is fixed before
    // the contest days are played.
    const int target = winTarget(matchType, sixDayTotal(parts.state, matchType, today));
    // The measure serves as the option id: 1 names the measure and offers 11, which explains the
    // rules for it.
    say(storyText("要开始新一届食神大赛喽！"), matchType);
    record->setValFor(fieldMatchWinTarget, target);
    saveDbData();
    HXResUtil::playSfx("match.mp3");
    HXResUtil::playCue("contest.mp3");
}

void JQMatch::onNext() {
    HXResUtil::resumeBgm(); // the judge's fanfare is over: the day's music again
    finish();
}

void JQMatch::closeContest() {
    record->setValFor(fieldMatchIsStart, 0);
    record->setValFor(fieldMatchCDDay, parts.state.getToday() + kPauseAfterResult);
    saveDbData();
}

void JQMatch::onChosen(int optionId) {
    switch (optionId) {
    case kIncome:
    case kNetProfit:
    case kCustomers: say(measureLine(optionId), 10 + optionId); break;
    case 11: say(storyText("从明天开始，持续五天，收入最高的饭店获胜！")); break;
    case 12: say(storyText("从明天开始，持续五天，纯利润最高的饭店获胜！")); break;
    case 13: say(storyText("从明天开始，持续五天，有效顾客最高的饭店获胜！")); break;
    case kResultOption + kIncome:
    case kResultOption + kNetProfit:
    case kResultOption + kCustomers: say(measureLine(optionId - kResultOption), won ? kWonOption : kLostOption); break;
    case kWonOption: {
        say(storyText("你取得了本届比赛胜利，奖品已送上"));
        parts.state.addDaoJu(prizePropId);
        parts.state.addPrizeCash(prizeCash);
        closeContest();
        break;
    }
    case kLostOption:
        say(storyText("你取得了本届比赛失败"));
        closeContest();
        break;
    default: break;
    }
}
