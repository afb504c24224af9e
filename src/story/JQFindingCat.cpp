/*
 * Plays a dialogue as a chain of numbers: an arrival code enters at onArrive, which offers an
 * option id, and onChosen answers that id with the next line or a short search. The saved "state"
 * chooses the visit in start and bars the story once it is finished. onNext sends the visitor out
 * and ends the story.
 */
#include "story/JQFindingCat.h"

#include "state/HXGameData.h"

int JQFindingCat::state(const HXJuQingVO& record) { return record.getValFor("state"); }

void JQFindingCat::setState(int value) {
    record->setValFor("state", value);
    saveDbData();
}

// kSearchedOnce passes too, which is what lets the second visit happen.
bool JQFindingCat::willHappen() { return state(*record) != kFinished; }

void JQFindingCat::start() {
    HXJuQingPackBase::start();
    npcName = storyText("小美");
    headId = 311;
    bodyId = 301;
    if (state(*record) == kSearchedOnce) bringVisitor(20, 24, kArrivedSecond, kStepSeconds);
    else bringVisitor(20, 23, kArrivedFirst, kStepSeconds);
}

void JQFindingCat::onArrive(int code) {
    switch (code) {
    case kArrivedFirst: say(storyText("小美想要找猫"), {{kAsked, continueLabel()}}); break;
    case 2:
    case 3:
    case 4: say(storyText("小美呼唤猫"), {{code + 2, continueLabel()}}); break;
    case kArrivedSecond: say(storyText("小美告知昨天的猫找到了"), {{22, continueLabel()}}); break;
    default: break;
    }
}

void JQFindingCat::onChosen(int optionId) {
    switch (optionId) {
    // The first visit.
    case kAsked: say(storyText("小美告知她初识猫的故事"), {{kToldStory, continueLabel()}}); break;
    case kToldStory:
        say(storyText("小美告知她初识猫的故事2"), {{kLetHerSearch, storyText("让她找")}, {kSendAway, storyText("轰他走")}});
        break;
    case kSendAway:
        // The ending is saved before the farewell is posted, so it holds even if the dialogue is
        // cut short.
        setState(kFinished);
        say(storyText("小美被轰走"));
        break;
    case kLetHerSearch: say(storyText("小美表示感谢"), {{3, continueLabel()}}); break;
    case 3:
    case 4:
    // Option 3 leads to arrival 2, which offers option 4, and so on: 3, 2, 4, 3, 5, 4, then option
    // 6 ends the search.
    case 5:
        // She searches a little and calls again: arrivals 2, 3 and 4.
        if (HXJuqingNpc* girl = getNpc()) girl->moveAroundIn(kSearchMinutes, optionId - 1);
        break;
    case 6: say(storyText("小美没找到猫"), {{7, continueLabel()}}); break;
    case 7:
        setState(kSearchedOnce);
        say(storyText("小美没找到猫，告辞"));
        break;
    // The second visit.
    case 22: say(storyText("小美告知找到猫时的情景"), {{23, continueLabel()}}); break;
    case 23: say(storyText("小美告知她是搬家时弄丢猫的"), {{24, continueLabel()}}); break;
    case 24:
        setState(kFinished);
        parts.state.unlockSpecialRencai(kSpecialHire);
        say(storyText("小美告知她是来城里找工作的"));
        break;
    default: break;
    }
}

void JQFindingCat::onNext() { leaveAndFinish(); }
