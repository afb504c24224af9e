#pragma once
// The automatic player: plays whole game days on the fixed-step director as a sensible player
// would, through the game's own operations. Each morning it expands the premises when it can afford
// the next level and keep a reserve, replaces or reinforces staff whose skills keep the guests
// unhappy, hires for jobs nobody does from the day's talent list, restocks the ingredients of the
// menu that run low and opens for business; during business it taps wherever no member of staff can do the work (inviting customers in,
// taking orders, cooking, carrying dishes, taking money), picks up the popularity tokens and,
// when bankrupt, turns time back. It answers the guide and the stories (HXAutoStory) and uses the
// town only once the guide has opened it. After every finished day it reports one line, followed by
// one line for each story event and guide phrase of that day.

#include "autoplay/HXAutoStory.h"
#include "engine/EventDispatcher.h"
#include "state/HXEmployeeVO.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class HXHistoryVO;
class HXJuQingController;
class HXResturantScene;
class HXGameData;

class HXAutoPlayer {
public:
    using Report = std::function<void(const std::string& line)>;

    // Listens from now on: make the player before the scene, so that it hears the first day start.
    explicit HXAutoPlayer(Report report);
    HXAutoPlayer(const HXAutoPlayer&) = delete;
    HXAutoPlayer& operator=(const HXAutoPlayer&) = delete;

    // Plays until `days` days have ended; false when the game stood still for a whole day's time.
    bool play(int days);
    // What the player does in one frame, for a host that steps the director itself (the window).
    void playFrame();
    // The game it plays, once made: its state, its scene and its stories.
    void attach(HXGameData& state, HXResturantScene& scene, HXJuQingController& stories) {
        gd_ = &state;
        scene_ = &scene;
        story_.attach(state, scene, stories);
    }

    // "day D: cash C, popularity R, level L, customers N, served S, ran away A, income I, expenses E, wages W"
    static std::string dayLine(const HXHistoryVO& day, int cash, int renqi, int level);

    // Guests who leave fully satisfied, out of every guest who paid or ran away, below which a day
    // counts as a poor one; this many poor days in a row and the staff is strengthened.
    static constexpr float kContentShare = 0.5f;
    static constexpr int kPoorDaysToReplace = 2;
    // A replacement must beat the skill of the one it replaces by this much; a job takes at most
    // this many hands.
    static constexpr int kBetterSkill = 5, kMaxPerJob = 2;
    // Days of wages and coins for ingredients kept back when paying for an expansion.
    static constexpr int kGrowthWageDays = 10, kGrowthShiCaiReserve = 1000;

private:
    // Seconds of game time one day may take before the player gives up: business, the day change
    // and a rewind's spin, with room to spare.
    static constexpr float kSecondsPerDayLimit = 600.0f;
    static constexpr int kTapEveryFrames = 6; // a quick player, not a superhuman one
    static constexpr int kTokensPickedUpAt = 6;  // the overlay shows six at most

    void act();
    void onDayEnded(const pel::EventData&);
    void onGuestLeft(const pel::EventData& event);
    void onGuestRanAway(const pel::EventData&);
    void onDayPrepared(const pel::EventData&);
    void onTokenDropped(const pel::EventData&);
    void prepareDay();
    void hireForMissingJobs();
    void restockShiCai();
    void tapWhereNobodyWorks();
    void collectTokens();
    // Keeps enough cash for two more days of wages.
    int reserve() const;
    // The skill that makes a member of staff good at a job.
    static int keySkill(eEmployeeType job, const HXEmployeeVO& vo);

    // Growth and staffing (HXAutoPlayerGrowth.cpp).
    void expandWhenAffordable();
    // After poor days: the weakest member of the job that weighs most on the guests' satisfaction
    // makes way for a better candidate, or, with none on the market, the waiters or the handymen get
    // one more hand.
    void strengthenStaff();
    // Counts a guest leaving (satisfaction at payment) or running away (nullopt), and closes a day.
    void countGuest(std::optional<int> manyidu);
    void closeDayOfGuests();

    Report report_;
    HXResturantScene* scene_ = nullptr;
    HXGameData* gd_ = nullptr;
    std::vector<pel::Subscription> subscriptions_;
    int finishedDays_ = 0;
    bool readyToOpen_ = false;  // the day start has ended and the day stands in preparation
    int tokens_ = 0;            // popularity tokens dropped on a map without an overlay
    HXAutoStory story_;
    long frame_ = 0;
    int guestsToday_ = 0, contentToday_ = 0; // guests who paid or ran away today, and the fully satisfied
    int poorDays_ = 0;                        // days in a row with too few satisfied guests
};
