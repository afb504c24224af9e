#pragma once
// The automatic player: plays whole game days on the fixed-step director as a sensible player
// would, through the game's own operations. Each morning it hires for jobs nobody does from the
// day's talent list, restocks the ingredients of the menu that run low and opens for business;
// during business it taps wherever no member of staff can do the work (inviting customers in,
// taking orders, cooking, carrying dishes, taking money), picks up the popularity tokens and,
// when bankrupt, turns time back. It answers the guide and the stories (HXAutoStory) and uses the
// town only once the guide has opened it. After every finished day it reports one line, followed by
// one line for each story event and guide phrase of that day.

#include "autoplay/HXAutoStory.h"
#include "engine/EventDispatcher.h"

#include <functional>
#include <string>
#include <vector>

class HXHistoryVO;
class HXResturantScene;
class HXGameData;

class HXAutoPlayer {
public:
    using Report = std::function<void(const std::string& line)>;

    // Listens from now on: make the player before the scene, so that it hears the first day start.
    explicit HXAutoPlayer(Report report);
    ~HXAutoPlayer();
    HXAutoPlayer(const HXAutoPlayer&) = delete;
    HXAutoPlayer& operator=(const HXAutoPlayer&) = delete;

    // Plays until `days` days have ended; false when the game stood still for a whole day's time.
    bool play(int days);
    // What the player does in one frame, for a host that steps the director itself (the window).
    void playFrame();

    // "day D: cash C, popularity R, customers N, served S, ran away A, income I, expenses E, wages W"
    static std::string dayLine(const HXHistoryVO& day, int cash, int renqi);

private:
    // Seconds of game time one day may take before the player gives up: business, the day change
    // and a rewind's spin, with room to spare.
    static constexpr float kSecondsPerDayLimit = 600.0f;
    static constexpr int kTapEveryFrames = 6; // a quick player, not a superhuman one
    static constexpr int kTokensPickedUpAt = 6;  // the overlay shows six at most

    void act();
    void prepareDay();
    void hireForMissingJobs();
    void restockShiCai();
    void tapWhereNobodyWorks();
    void collectTokens();
    // Keeps enough cash for two more days of wages.
    int reserve() const;

    Report report_;
    HXResturantScene* scene_ = nullptr;
    HXGameData* gd_ = nullptr;
    std::vector<pel::EventDispatcher::ListenerId> listeners_;
    int finishedDays_ = 0;
    bool readyToOpen_ = false;  // the day start has ended and the day stands in preparation
    int tokens_ = 0;            // popularity tokens dropped on a map without an overlay
    HXAutoStory story_;
    long frame_ = 0;
};
