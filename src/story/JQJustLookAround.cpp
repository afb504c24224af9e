/*
 * Plays one visitor's request per run, taken from a table by the saved count of visitors let in.
 * The arrival code is the row number plus one, so onArrive finds the row that start chose. The
 * player's answer sets stage, and onNext reads it: 1 starts the stroll, anything else ends the
 * story. The end of a stroll comes back through onArrive as kStrollOver.
 */
#include "story/JQJustLookAround.h"

#include "state/HXGameData.h"

#include <algorithm>

namespace {

struct Visitor {
    const char* name; // keys of the story table
    int head, body;
    const char* request;
    // The last row has an id of its own, by which onChosen knows to close the story for good and
    // give the reward.
    int letInId;
};

constexpr Visitor kVisitorRows[JQJustLookAround::kVisitors] = {
    {storyKey("汉斯"), 120, 701, storyKey("家具设计师想参观"), JQJustLookAround::kLetIn},
    {storyKey("莉莉"), 316, 501, storyKey("小孩想找姐姐"), JQJustLookAround::kLetIn},
    {storyKey("大学生"), 115, 701, storyKey("大学生想调查满意度"), JQJustLookAround::kLetIn},
    {storyKey("编辑"), 113, 701, storyKey("编辑想进去瞧一下"), JQJustLookAround::kLetIn},
    {storyKey("演员"), 114, 701, storyKey("演员想进去"), JQJustLookAround::kLetIn},
    {storyKey("找龙猫的"), 314, 701, storyKey("想找龙猫入口"), JQJustLookAround::kLetIn},
    {storyKey("小数"), 312, 501, storyKey("想数植物"), JQJustLookAround::kLetIn},
    {storyKey("小女生"), 319, 501, storyKey("想制造偶遇"), JQJustLookAround::kLetIn},
    {storyKey("新婚男"), 118, 701, storyKey("想参考菜谱"), JQJustLookAround::kLetInLast},
};

} // namespace

// The clamp keeps the table index valid: a count of 9, reached after the last visitor, still gives
// row 8.
int JQJustLookAround::nextVisitor(int allowCount) { return std::clamp(allowCount, 0, kVisitors - 1); }

bool JQJustLookAround::willHappen() {
    if (record->getValFor(fieldIsDone) == 1) return false;
    return parts.state.getToday() >= record->getValFor(fieldCDDay);
}

void JQJustLookAround::start() {
    HXJuQingPackBase::start();
    const int k = nextVisitor(record->getValFor(fieldLookAroundAllowCount));
    const Visitor& visitor = kVisitorRows[k];
    npcName = storyText(visitor.name);
    headId = visitor.head;
    bodyId = visitor.body;
    bringVisitor(20, 23, k + 1);
    // The wait is set on arrival, whatever the player answers: a visit on day 10 allows the next
    // from day 12.
    record->setValFor(fieldCDDay, parts.state.getToday() + 2);
    saveDbData();
}

void JQJustLookAround::onArrive(int code) {
    if (code >= 1 && code <= kVisitors) {
        const Visitor& visitor = kVisitorRows[code - 1];
        say(storyText(visitor.request), {{visitor.letInId, continueLabel()}, {kSendAway, storyText("轰他走")}});
    } else if (code == kStrollOver) {
        leaveAndFinish();
    }
}

void JQJustLookAround::onChosen(int optionId) {
    switch (optionId) {
    case kLetIn:
    case kLetInLast:
        say(optionId == kLetIn ? storyText("谢谢") : storyText("感谢让我参考菜谱，给你奖励"));
        stage = 1;
        record->setValFor(fieldLookAroundAllowCount, record->getValFor(fieldLookAroundAllowCount) + 1);
        if (optionId == kLetInLast) record->setValFor(fieldIsDone, 1);
        saveDbData();
        if (optionId == kLetInLast) parts.state.addDaoJu(kRewardProp);
        break;
    case kSendAway:
        say(storyText("通用被轰走"));
        stage = 2;
        break;
    default: break;
    }
}

void JQJustLookAround::onNext() {
    if (stage != 1) {
        leaveAndFinish();
        return;
    }
    // The story stays open during the stroll; leaveAndFinish runs only when kStrollOver arrives.
    if (HXJuqingNpc* visitor = getNpc()) visitor->moveAroundIn(kStrollMinutes, kStrollOver);
}
