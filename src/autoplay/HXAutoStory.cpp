/*
 * Answers the talks for the automatic player and turns guide progress and stories into report
 * lines. The listeners queue opened lines and unlocked keys; answerOpenLine() then presses a
 * panel's button, or posts the answer itself when there is no interface. observe() compares the
 * guide phrase and the running story with what it saw last and notes an event on a change, which
 * takeEventLines() later hands out. The listeners work from construction on, but attach() must
 * come before the other calls that read the game.
 */
#include "autoplay/HXAutoStory.h"

#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "engine/Director.h"
#include "progress/HXNewbeGuide.h"
#include "scene/HXResturantScene.h"
#include "scene/HXSceneHud.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"
#include "story/HXJuQingPackBase.h"
#include "story/JQFindingCat.h"
#include "story/JQJustLookAround.h"
#include "story/JQMatch.h"
#include "ui/UIChat.h"

#include <algorithm>

namespace {

pel::EventDispatcher& events() { return pel::Director::get().events(); }

// Any type other than the two named reads as "income".
const char* measureName(int type) {
    switch (type) {
    case JQMatch::kNetProfit: return "net profit";
    case JQMatch::kCustomers: return "customers served";
    default: return "income";
    }
}

// The dialogue panel on top of the interface that is not already closing, if any.
UIChat* topPanel(const pel::Node& hud) {
    UIChat* top = nullptr;
    // Does not stop at the first match: the last open panel among the children counts as the one
    // on top.
    for (const auto& child : hud.getChildren())
        if (auto* panel = dynamic_cast<UIChat*>(child.get()); panel && !panel->isClosing()) top = panel;
    return top;
}

// A finger on the middle of a button, down and up.
void tap(const pel::Node& button) {
    const pel::Size size = button.getContentSize();
    // The middle is given in the button's own coordinates, (40, 15) for a size of 80 by 30, and
    // has to be converted because touches are sent in world coordinates.
    const pel::Vec2 at = button.convertToWorldSpace({size.width / 2, size.height / 2});
    // Both halves use touch id 0 and the same point, so they form one tap without a drag.
    events().touchesBegan({{0, at}});
    events().touchesEnded({{0, at}});
}

// The first employee of that name who is not fired, or null, which the callers check.
HXEmployeeVO* employeeNamed(const HXGameData& gd, const std::string& name) {
    for (const auto& vo : gd.getEmployees())
        if (vo->name == name && !vo->isFired) return vo.get();
    return nullptr;
}

} // namespace

HXAutoStory::HXAutoStory() {
    subscriptions_.push_back(events().listen(notify::N_UI_JUQING_CHAT, this, &HXAutoStory::onLine));
    subscriptions_.push_back(events().listen(notify::N_GUIDE_UNLOCKED, this, &HXAutoStory::onUnlocked));
}

void HXAutoStory::onLine(const pel::EventData& data) {
    const HXChatVO* line = data.as<HXChatVO>();
    if (!line) return;
    OpenLine open;
    // Keeps just the id of the first answer, not the line, so nothing here depends on the line
    // outliving the event.
    if (line->hasOptions()) open.option = line->options().front().first;
    openLines_.push_back(open);
}

void HXAutoStory::onUnlocked(const pel::EventData& data) { unlockedKeys_.push_back(data.asText()); }

bool HXAutoStory::answerOpenLine() {
    if (const HXSceneHud* hud = scene_->getHud()) {
        // Lines stand in dialogue panels: the player presses the first answer of the top one.
        openLines_.clear();
        const UIChat* panel = topPanel(*hud);
        // A panel that has no buttons at the moment does not hold up the frame: act() goes on with
        // its other work.
        if (!panel || panel->getAnswerButtons().empty()) return false;
        tap(*panel->getAnswerButtons().front());
        return true;
    }
    if (openLines_.empty()) return false;
    const OpenLine line = openLines_.front();
    // Removed before posting, because the answer may open the next line at once and onLine()
    // appends to this same queue.
    openLines_.pop_front();
    if (line.option) notify::post(notify::N_UI_JUQING_CHOSEN, *line.option);
    else notify::post(notify::N_UI_JUQING_NEXT);
    return true;
}

void HXAutoStory::doWhatTheGuideAsks() {
    HXGameData* gd = gd_;
    if (HXNewbeGuide::getGuideAct() == HXNewbeGuide::kActGift) {
        HXEmployeeVO* waiter = employeeNamed(*gd, HXNewbeGuide::getGuideVOName());
        const auto& props = gd->getDaoJuList();
        auto primer = std::find_if(props.begin(), props.end(),
                                   [](const auto& prop) { return prop->detailedId == HXNewbeGuide::kPrimerProp; });
        if (waiter && primer != props.end()) gd->useDaoJu(primer->get(), waiter);
        // Cleared even when the waiter or the primer was not found, so the request is not tried
        // again every frame.
        HXNewbeGuide::guideYgClear();
    } else if (HXNewbeGuide::getGuideAct() == HXNewbeGuide::kActChangeJobs) {
        HXEmployeeVO* chef = employeeNamed(*gd, HXNewbeGuide::getGuideVOName());
        HXEmployeeVO* cashier = employeeNamed(*gd, HXNewbeGuide::getGuideVOName2());
        if (chef && cashier) {
            // Saved before the first change; read afterwards, it could give the cashier's job back
            // to the cashier.
            const eEmployeeType chefJob = chef->type;
            gd->changeEmployeeType(chef, cashier->type);
            gd->changeEmployeeType(cashier, chefJob);
        }
        HXNewbeGuide::guideYgClear();
    }
}

// Copies what describe() will need while the pack is still running, since the text is written only
// once the pack is no longer the current one. Without a record the values seen last stay.
void HXAutoStory::look(StorySight& sight, const HXJuQingPackBase& pack) {
    if (pack.getRecord()) sight.now = pack.getRecord()->values;
    if (const auto* match = dynamic_cast<const JQMatch*>(&pack)) {
        sight.matchDayIndex = match->getDayIndex();
        sight.matchType = match->getMatchType();
        sight.matchWon = match->isWon();
        sight.prizeCash = match->getPrizeCash();
        sight.prizeProp = match->getPrizePropId();
    }
}

void HXAutoStory::observe(int day) {
    HXGameData* gd = gd_;
    const int phrase = gd->getExtData(1)->getValFor("phrase");
    // lastPhrase_ starts at -1, so the first look only sets the baseline: phrase 3 seen first
    // notes nothing, a later 4 notes "guide phrase 4 done" with the keys unlocked in between.
    if (lastPhrase_ >= 0 && phrase > lastPhrase_) {
        std::string text = "guide phrase " + std::to_string(phrase) + " done";
        for (std::size_t i = 0; i < unlockedKeys_.size(); ++i) text += (i ? ", " : ", unlocked ") + unlockedKeys_[i];
        note(day, text);
    }
    // Also drops the keys gathered before the first look, or when the phrase goes back.
    if (phrase != lastPhrase_) unlockedKeys_.clear();
    lastPhrase_ = phrase;

    const HXJuQingPackBase* pack = stories_->getCurrentPack();
    // A story is noted when it stops being the current one, dated with the day it was first seen
    // and not the day it ended.
    if (pack != seenPack_ && seenPack_) note(sight_.day, describe(sight_));
    if (pack && pack != seenPack_) {
        sight_ = StorySight{};
        sight_.day = day;
        if (pack->getRecord()) {
            sight_.type = pack->getRecord()->type;
            sight_.atStart = pack->getRecord()->values;
        }
    }
    // Refreshed on every look, so the last one before the story goes holds its outcome.
    if (pack) look(sight_, *pack);
    // Serves only to compare addresses and is not dereferenced, as the old pack may be gone by the
    // next look.
    seenPack_ = pack;
}

// Tells the outcome by comparing the values at first sight with those seen last; equal values mean
// that the visit led to nothing.
std::string HXAutoStory::describe(const StorySight& s) {
    const std::string head = "story " + std::to_string(s.type);
    switch (s.type) {
    case HXJuQingController::kFindingCat: {
        // The earlier state tells the visit: kSearchedOnce at the start makes it the second,
        // anything else the first.
        const int before = UTKeyValueData::valueOf(s.atStart, "state"), after = UTKeyValueData::valueOf(s.now, "state");
        std::string text = head + " (finding the cat) visit " + (before == JQFindingCat::kSearchedOnce ? "2" : "1");
        if (after == before) return text + ", cut short";
        if (after == JQFindingCat::kSearchedOnce) return text + ", searched without finding the cat";
        return text + (before == JQFindingCat::kSearchedOnce ? ", cat found, talent 101 on offer" : ", sent away");
    }
    case HXJuQingController::kMatch: {
        std::string text = head + " (cooking contest) ";
        // A contest starts on the day it is first seen running.
        if (UTKeyValueData::valueOf(s.now, fieldMatchStartDay) == s.day && s.matchDayIndex == 0)
            return text + "starts: " + measureName(s.matchType) + ", target " +
                   std::to_string(UTKeyValueData::valueOf(s.now, fieldMatchWinTarget));
        if (s.matchDayIndex < JQMatch::kDaysToResult) return text + "day " + std::to_string(s.matchDayIndex);
        // The result is due but the contest is still marked as started, so it was not settled.
        if (UTKeyValueData::valueOf(s.now, fieldMatchIsStart) == 1) return text + "result cut short";
        if (!s.matchWon) return text + "result: lost";
        return text + "result: won, prize " + std::to_string(s.prizeCash) + " and prop " + std::to_string(s.prizeProp);
    }
    case HXJuQingController::kJustLookAround: {
        const int before = UTKeyValueData::valueOf(s.atStart, fieldLookAroundAllowCount), after = UTKeyValueData::valueOf(s.now, fieldLookAroundAllowCount);
        std::string text = head + " (a look-around visitor) visitor " + std::to_string(JQJustLookAround::nextVisitor(before) + 1);
        // An unchanged count means the visitor was turned away.
        if (after == before) return text + ", not let in";
        return text + (UTKeyValueData::valueOf(s.now, fieldIsDone) == 1 ? ", let in, left a reward" : ", let in");
    }
    default: return head;
    }
}

std::vector<std::string> HXAutoStory::takeEventLines(int day) {
    std::vector<std::string> lines;
    // Moves the due events to the front and keeps the order within both groups: events of days 4,
    // 6 and 5 asked for day 5 give 4 and 5, and 6 stays for a later call.
    auto due = std::stable_partition(events_.begin(), events_.end(), [day](const Event& e) { return e.day <= day; });
    for (auto it = events_.begin(); it != due; ++it) lines.push_back("day " + std::to_string(it->day) + ": " + it->text);
    events_.erase(events_.begin(), due);
    return lines;
}
