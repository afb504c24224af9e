/*
 * Leads a new player through numbered phrases, one at a time, and records the last one completed
 * so that the next day takes up from there. The start of the day's planning and the clock open a
 * phrase, answers lead from line to line, and the closing "next" event carries out the phrase's
 * effect, stores its number and moves on. Phrase 2, the first customer, and phrase 8, the day
 * change, complete themselves without that event. startDrive must run before the events count, as
 * it loads the record and attaches the listeners. Static fields pass hints about employees and
 * newly opened town places to other screens.
 */
#include "progress/HXNewbeGuide.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/StoryText.h"
#include "engine/Director.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"

#include <memory>

// The game state holds the record's phrase to the guide's phrases.
static_assert(HXNewbeGuide::kLastPhrase == HXGameData::kGuidePhrases);

int HXNewbeGuide::guideAct = HXNewbeGuide::kActNone;
std::string HXNewbeGuide::guideVOName, HXNewbeGuide::guideVOName2;
std::string HXNewbeGuide::xiaoZhenUnlocked;

namespace {

pel::EventDispatcher& events() { return pel::Director::get().events(); }

// A phrase that a time of the clock starts: its minute, its number and its first line.
struct TimedPhrase {
    // The option is the answer offered under the first line and leads into kReplies; 0 offers
    // none.
    int minute, phrase;
    const char* line;
    int option;
};

// An entry needs both its minute and the current phrase, so the two at 180 do not compete: 10 and
// 13 fall on different days.
constexpr TimedPhrase kTimedPhrases[] = {
    {180, 10, storyKey("G可雇新员工"), 10211},
    {180, 13, storyKey("G最后一个秘密"), 10311},
    {300, 3, storyKey("G雇佣厨师"), 0},
    {420, 11, storyKey("G得去小镇的粮行采购"), 10221},
    {420, 4, storyKey("G雇佣小二"), 0},
    {540, 5, storyKey("G雇佣杂役"), 0},
    {600, 6, storyKey("G雇佣掌柜"), 0},
    {660, 7, storyKey("店长你好，我发现你的小二不给力"), 10173},
};
constexpr int kDayChangeMinute = 720, kDayChangePhrase = 8;
constexpr int kMaxWaiterAgilityForPrimer = 60;

// An answer and the line that follows it.
struct Reply {
    // Lines are chained by option: answering 10173 shows a line that offers 10174, which leads to
    // 10175, whose line has nextOption 0 and ends the chain.
    int option;
    const char* line;
    int nextOption;
};

constexpr Reply kReplies[] = {
    {10101, storyKey("G现在把店面盖起来营业吧"), 0},
    {10173, storyKey("小二需要敏捷力，移动速度才快，更快为顾客点菜和送餐，能更好地让顾客满意"), 10174},
    {10174, storyKey("我随身携带了一本小二入门，转交给你，你把它赠送给你的小二，他的敏捷就会提高了"), 10175},
    {10175, storyKey("打开员工管理，找到李雷，点击管理按钮，可以送礼物"), 0},
    {10201, storyKey("G厨师计算能力强"), 10202},
    {10202, storyKey("G收银员厨艺水平高"), 0},
    {10211, storyKey("G告知人才市场"), 0},
    {10221, storyKey("G粮行价格波动"), 0},
    {10301, storyKey("G我们应该添置桌椅"), 10302},
    {10302, storyKey("G路线越短，服务越快"), 0},
    {10311, storyKey("G新菜肴的好处"), 0},
};

// The four employees the guide brings on the first day.
struct ScriptedEmployee {
    // The employee joins when the phrase of this number is completed, not when it opens.
    int phrase;
    const char* name;
    eEmployeeType type;
    int head, minjie, jisuan, chuyi, meili;
};

constexpr ScriptedEmployee kEmployees[] = {
    {3, storyKey("韩梅梅"), eEmployeeType::ChuShi, 335, 46, 91, 66, 70},
    {4, storyKey("李雷"), eEmployeeType::XiaoEr, 101, 60, 70, 48, 56},
    {5, storyKey("尤魅力"), eEmployeeType::ZaYi, 346, 63, 46, 41, 79},
    {6, storyKey("陆火旺"), eEmployeeType::ZhangGui, 347, 65, 40, 91, 53},
};

// Town-map places and what completing a phrase unlocks there.
struct PhraseUnlock {
    int phrase;
    const char* key;
};
constexpr PhraseUnlock kTownUnlocks[] = {{11, "lh"}, {12, "gjp"}, {13, "yf"}};

} // namespace

HXNewbeGuide::HXNewbeGuide(HXGameData& gameState) : state(gameState) { HXNewbeGuide::init(); }

void HXNewbeGuide::checkBubblesForYg() {
    if (scene_ && scene_->getHud()) scene_->getHud()->checkBubblesForYg();
}

HXNewbeGuide::~HXNewbeGuide() = default;

void HXNewbeGuide::init() {
    // Taking the record creates ext row 1, empty, in a new game.
    extData = state.getExtData(1);
}

bool HXNewbeGuide::isUnlocked(const std::string& key) const { return state.isUnlocked(key); }

// ---------------------------------------------------------------- the drive

void HXNewbeGuide::startDrive() {
    extData = state.getExtData(1);
    validateEventListeners();
    // Only completed phrases are stored: a record of 4 resumes at 5, and a phrase broken off
    // halfway is told again from its first line.
    currentPhrase = extData->getValFor("phrase") + 1;
    notify::post(notify::N_GUIDE_UNLOCKEDLIST);
    clearGuide();
}

// Brings the listeners into line with the record, and may be called repeatedly. Once "done" is
// set, all four are dropped and the guide stays silent.
void HXNewbeGuide::validateEventListeners() {
    if (extData->getValFor("done") == 1) {
        for (auto* listener : {&chosenListener, &nextListener, &celueListener, &clockListener}) listener->reset();
        return;
    }
    // This one listener stands for the clock's too, since the pair is attached and dropped
    // together. Without the test each completed phrase would attach them anew.
    if (celueListener.active()) return;
    celueListener = events().listen(notify::N_GAMEDATA_CELUE_STARTED, this, &HXNewbeGuide::onCelueStarted);
    clockListener = events().listen(notify::N_GAMEDATA_CLOCK_CHANGED, this, &HXNewbeGuide::onClockChanged);
}

// Ends the open talk without counting it: the phrase number stays, and the listeners for the clock
// and the planning remain so it can open again. The first-customer flag must be cleared, as both
// of those handlers do nothing while it is set.
void HXNewbeGuide::forceFinish() {
    chosenListener.reset();
    nextListener.reset();
    showingFirstClient = false;
    firstClientListener.reset();
}

void HXNewbeGuide::startGuide() {
    if (!chosenListener.active()) chosenListener = events().listen(notify::N_UI_JUQING_CHOSEN, this, &HXNewbeGuide::onChosenInternal);
    if (!nextListener.active()) nextListener = events().listen(notify::N_UI_JUQING_NEXT, this, &HXNewbeGuide::onNextInternal);
}

// The answer listeners are dropped between phrases, so that the same events from a story's
// dialogue do not advance the guide.
void HXNewbeGuide::finishGuide() {
    chosenListener.reset();
    nextListener.reset();
    state.saveDayTime();
}

// ---------------------------------------------------------------- lines

void HXNewbeGuide::say(const std::string& text, int option) {
    const std::string name = storyText("向导");
    if (option) postStoryLine(kHead, name, text, {{option, storyText("继续")}});
    else postStoryLine(kHead, name, text);
}

void HXNewbeGuide::open(const std::string& text, int option) {
    // The listeners come before the line, so that an answer or "next" finds them in place.
    startGuide();
    say(text, option);
}

void HXNewbeGuide::onCelueStarted(const pel::EventData&) {
    if (showingFirstClient) return;
    switch (currentPhrase) {
    case 1:
        // The restaurant stays hidden during the welcome; completing phrase 1 calls
        // createResturant.
        if (HXResturantScene* scene = scene_) scene->hideResturant();
        open(storyText("G欢迎来到"), 10101);
        break;
    case 9: open(storyText("G你的任务是管理员工"), 10201); break;
    case 12: open(storyText("G可以找小镇工匠铺装修店面"), 10301); break;
    default: break;
    }
}

void HXNewbeGuide::onClockChanged(const pel::EventData&) {
    if (showingFirstClient) return;
    if (currentPhrase == 2) {
        if (HXResturantScene* scene = scene_) scene->restaurant().shuaFirstClient();
        // Holds back the phrases of the clock and the planning until this customer is finished,
        // and keeps the next clock change from bringing in another one.
        showingFirstClient = true;
        return;
    }
    const int minute = state.getMinutes();
    if (minute == kDayChangeMinute && currentPhrase == kDayChangePhrase) {
        // Told, not asked: the phrase is complete as soon as the line is up.
        say(storyText("G介绍一天更替"), 0);
        // The old number is stored and the counter then moves on: 8 goes into the record and 9
        // becomes current.
        storePhrase(currentPhrase++);
        validateEventListeners();
        return;
    }
    for (const TimedPhrase& timed : kTimedPhrases) {
        // The minute must match exactly. A phrase whose minute has passed waits until the clock
        // shows it again on a later day.
        if (timed.minute != minute || timed.phrase != currentPhrase) continue;
        // Waiters averaging above 60 do not need the primer, so the phrase stays current and is
        // tested again at the next 660. An average of exactly 60 still opens it.
        if (timed.phrase == 7 && state.getStaffSummary().xiaoErMinjieAvg > kMaxWaiterAgilityForPrimer) return;
        open(storyText(timed.line), timed.option);
        return;
    }
}

void HXNewbeGuide::onChosenInternal(const pel::EventData& event) {
    const int option = event.asInt();
    // The event also carries answers from other dialogues; an option missing from the table is
    // ignored.
    for (const Reply& reply : kReplies)
        if (reply.option == option) {
            say(storyText(reply.line), reply.nextOption);
            return;
        }
}

// ---------------------------------------------------------------- completing a phrase

void HXNewbeGuide::unlock(const char* key) {
    // Changes the record in hand only; onNextInternal passes it to the game state once the
    // phrase's effect is done.
    extData->setValFor(key, 1);
    notify::post(notify::N_GUIDE_UNLOCKED, key);
}

void HXNewbeGuide::storePhrase(int phrase) {
    extData->setValFor("phrase", phrase);
    state.modifyExtData(extData);
}

// Works from currentPhrase and so must run before the number is raised. Phrases 3 to 6 bring an
// employee, 11 to 13 open a town place, and the remaining ones with an effect are in the switch.
void HXNewbeGuide::completePhraseAction() {
    for (const ScriptedEmployee& e : kEmployees)
        if (e.phrase == currentPhrase) {
            instantAddEmployee(storyText(e.name), e.head, e.type, e.minjie, e.jisuan, e.chuyi, e.meili);
            return;
        }
    for (const PhraseUnlock& town : kTownUnlocks)
        if (town.phrase == currentPhrase) {
            unlock(town.key);
            setXiaoZhenUnlocked(town.key);
            return;
        }
    switch (currentPhrase) {
    case 1:
        if (HXResturantScene* scene = scene_) scene->createResturant();
        break;
    case 7:
        state.addDaoJu(kPrimerProp);
        unlock("yggl");
        // The bubble's name and act are set before the HUD is asked to check its bubbles.
        guideYgMakeIconBubble(storyText("李雷"), kActGift);
        checkBubblesForYg();
        break;
    case 9:
        unlock("changetype");
        guideYgMultiMakeIconBubble(storyText("韩梅梅"), storyText("陆火旺"), kActChangeJobs);
        checkBubblesForYg();
        break;
    case 10:
        extData->setValFor("xiaozhen", 1);
        extData->setValFor("rcsc", 1);
        notify::post(notify::N_GUIDE_UNLOCKED, "xiaozhen");
        notify::post(notify::N_GUIDE_UNLOCKED, "rcsc");
        setXiaoZhenUnlocked("rcsc");
        break;
    default: break;
    }
}

void HXNewbeGuide::onNextInternal(const pel::EventData&) {
    completePhraseAction();
    const int completed = currentPhrase++;
    extData->setValFor("phrase", completed);
    // The last phrase also sets the closing keys. They are written before modifyExtData, so the
    // number and the unlocks reach the game state together, and "done" then makes
    // validateEventListeners drop everything.
    if (completed >= kLastPhrase) {
        for (const char* key : {"done", "juqing", "guaji", "daojushop"}) extData->setValFor(key, 1);
        notify::post(notify::N_GUIDE_UNLOCKED, "daojushop");
    }
    state.modifyExtData(extData);
    finishGuide();
    validateEventListeners();
}

// ---------------------------------------------------------------- the first customer

void HXNewbeGuide::firstClientWillEnter() {
    say(storyText("G第一个顾客"), kFirstClientOption);
    if (!firstClientListener.active())
        firstClientListener = events().listen(notify::N_UI_JUQING_CHOSEN, this, &HXNewbeGuide::onFirstClientChosen);
}

void HXNewbeGuide::onFirstClientChosen(const pel::EventData& event) {
    // The event is shared by all answers, so only the first customer's own option moves the view.
    if (event.asInt() != kFirstClientOption) return;
    if (HXResturantScene* scene = scene_) scene->focusAtTile(20, 24, true);
}

void HXNewbeGuide::finishFirstClient() {
    // After forceFinish the flag is down, and a late call then neither speaks nor completes phrase
    // 2.
    if (!showingFirstClient) return;
    say(storyText("G第一个顾客完成"), 0);
    storePhrase(currentPhrase++);
    validateEventListeners();
    showingFirstClient = false;
    firstClientListener.reset();
}

// ---------------------------------------------------------------- the guide's employees and the staff panels

void HXNewbeGuide::instantAddEmployee(const std::string& name, int head, eEmployeeType type, int minjie, int jisuan, int chuyi,
                                      int meili) {
    auto vo = std::make_unique<HXEmployeeVO>();
    vo->name = name;
    vo->head = head;
    vo->body = 101;
    // Today's job is set along with the permanent one, and isHired stays false below;
    // workingStaffOf tests both, so the newcomer counts as working staff the same day.
    vo->type = vo->typeToday = type;
    vo->minjie = minjie;
    vo->jisuan = jisuan;
    vo->chuyi = chuyi;
    vo->meili = meili;
    vo->xinzi = 35;
    vo->xiangxinli = 99;
    vo->xiangxinliPlusByTiaoXin = 0;
    vo->isFired = vo->isQuiting = vo->isHired = false;
    state.recruitInstantEmployee(std::move(vo));
}

void HXNewbeGuide::guideYgMakeIconBubble(const std::string& name, int act) {
    guideAct = act;
    guideVOName = name;
}

void HXNewbeGuide::guideYgMultiMakeIconBubble(const std::string& name, const std::string& name2, int act) {
    guideAct = act;
    guideVOName = name;
    guideVOName2 = name2;
}

void HXNewbeGuide::guideYgClear(const std::string& name) {
    if (name == guideVOName) guideVOName.clear();
    if (name == guideVOName2) guideVOName2.clear();
    // The act ends when both names are gone. After phrase 9, clearing 韩梅梅 alone leaves the
    // job-change hint standing for 陆火旺.
    if (guideVOName.empty() && guideVOName2.empty()) guideAct = kActNone;
}

void HXNewbeGuide::guideYgClear() {
    guideAct = kActNone;
    guideVOName.clear();
    guideVOName2.clear();
}

std::string HXNewbeGuide::getXiaoZhenUnlockedOneShot() {
    std::string key;
    // The swap empties the stored key while reading it, so a second call returns an empty string
    // until another place is unlocked.
    key.swap(xiaoZhenUnlocked);
    return key;
}

void HXNewbeGuide::clearGuide() {
    xiaoZhenUnlocked.clear();
    guideYgClear();
}
