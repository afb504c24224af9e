#pragma once
// The newbie guide. Most features are closed in a new game and open one by one as the guide goes on;
// which are open is the unlock record (ext row 1), and every feature asks isUnlocked before it shows.
//
// The guide leads the first days in thirteen phrases, each a short talk started by the day start or
// by a time of the game clock. Acknowledging a phrase's last line completes it: the guide reveals the
// premises, hires one of four employees, hands over a prop or unlocks features, and stores the phrase
// in the record. Phrase 2 is the first customer, whom the player serves by hand. After phrase 13 every
// feature is open and the guide stops listening.

#include "app/HXResUtil.h"
#include "engine/EventDispatcher.h"
#include "state/HXEmployeeVO.h"

#include <string>

class HXExtVO;
class HXGameData;
class HXResturantScene;

// Made by the game once its state is loaded; ending it ends its listeners.
class HXNewbeGuide {
public:
    static constexpr int kHead = HXResUtil::kGuideHead;
    static constexpr int kLastPhrase = 13;
    static constexpr int kFirstClientOption = 10111;
    static constexpr int kPrimerProp = 7; // the waiter's primer of phrase 7

    // The staff action the guide asks of the staff panels.
    enum GuideAct { kActNone = 0, kActGift = 1, kActChangeJobs = 2 };


    // The guide keeps its record in `state`.
    explicit HXNewbeGuide(HXGameData& state);
    HXNewbeGuide(const HXNewbeGuide&) = delete;
    HXNewbeGuide& operator=(const HXNewbeGuide&) = delete;
    virtual ~HXNewbeGuide();

    // Forgets the listeners and takes the unlock record again.
    virtual void init();

    // True exactly when the unlock record holds 1 for `key`; an absent key is not added.
    bool isUnlocked(const std::string& key) const;

    // (Re)starts the guide whenever the scene resumes or begins a day.
    void startDrive();
    // Stops listening for answers: the end of the business day, game over, restart. A guided
    // customer who has not been served is gone with the day: the next minute change brings another.
    void forceFinish();

    // The guided customer stands at the door.
    void firstClientWillEnter();
    // The player has served the guided customer and taken the money.
    void finishFirstClient();
    bool isShowingFirstClient() const { return showingFirstClient; }
    int getCurrentPhrase() const { return currentPhrase; }

    static int getGuideAct() { return guideAct; }
    static const std::string& getGuideVOName() { return guideVOName; }
    static const std::string& getGuideVOName2() { return guideVOName2; }
    static void guideYgMakeIconBubble(const std::string& name, int act);
    static void guideYgMultiMakeIconBubble(const std::string& name, const std::string& name2, int act);
    // An employee's record changed: that employee is no longer asked for.
    static void guideYgClear(const std::string& name);
    static void guideYgClear();
    static void setXiaoZhenUnlocked(const std::string& key) { xiaoZhenUnlocked = key; }
    // The town-map place unlocked last, handed out once.
    static std::string getXiaoZhenUnlockedOneShot();
    // Whether a place waits to be handed out (the town map opens by itself in the morning for it).
    static bool hasXiaoZhenUnlocked() { return !xiaoZhenUnlocked.empty(); }
    static void clearGuide();

    // Hires one of the guide's employees at once (salary 35, loyalty 99); nobody when the cash is short.
    void instantAddEmployee(const std::string& name, int head, eEmployeeType type, int minjie, int jisuan, int chuyi, int meili);

    void startGuide();
    void finishGuide();
    void validateEventListeners();
    // The map the guide reveals the premises on and brings its first customer to; none in tools.
    void setScene(HXResturantScene* scene) { scene_ = scene; }

private:
    void onCelueStarted(const pel::EventData& event);
    void onClockChanged(const pel::EventData& event);
    void onChosenInternal(const pel::EventData& event);
    void onNextInternal(const pel::EventData& event);
    void onFirstClientChosen(const pel::EventData& event);

    // The guide's line: the text of `key`, with one "continue" answer when `option` is not 0.
    static void say(const std::string& text, int option);
    // Shows the first line of a phrase.
    void open(const std::string& text, int option);
    // The action of the phrase being completed.
    void completePhraseAction();
    // Sets `key` to 1 and tells the readers.
    void unlock(const char* key);
    // Stores `phrase` as the last completed and writes the record.
    void storePhrase(int phrase);
    // The act of the staff panels changed: the HUD's staff button shows or drops its reminder.
    void checkBubblesForYg();

    HXGameData& state;
    HXResturantScene* scene_ = nullptr;
    HXExtVO* extData = nullptr;
    int currentPhrase = 1;
    pel::Subscription celueListener, clockListener;
    pel::Subscription chosenListener, nextListener;
    pel::Subscription firstClientListener;
    bool showingFirstClient = false;

    static int guideAct;
    static std::string guideVOName, guideVOName2;
    static std::string xiaoZhenUnlocked;
};
