#pragma once
// The automatic player's side of the talks: it answers every line the guide, the stories and the
// rewind offer put up, as a sensible player would (the first answer lets a visitor in, helps the
// girl, accepts a contest; a plain line is acknowledged) — by pressing the dialogue panel's button
// when the interface shows the lines, else by giving the answer the panel would — does what the
// guide asks of the staff, and notes each story event and guide phrase of the day for the report.

#include "engine/EventDispatcher.h"
#include "save/UTKeyValueData.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class HXJuQingPackBase;

class HXGameData;
class HXJuQingController;
class HXResturantScene;

class HXAutoStory {
public:
    HXAutoStory();
    HXAutoStory(const HXAutoStory&) = delete;
    HXAutoStory& operator=(const HXAutoStory&) = delete;

    // Answers the line on top (with panels) or the oldest line still open; false when none was.
    bool answerOpenLine();
    // Gives the guide's primer or swaps the two jobs, when the guide asks for it.
    void doWhatTheGuideAsks();
    // The game state it reads, the scene whose lines it answers and the stories it watches.
    void attach(HXGameData& state, HXResturantScene& scene, HXJuQingController& stories) {
        gd_ = &state;
        scene_ = &scene;
        stories_ = &stories;
    }
    // Looks at the guide's phrase and the running story; `day` is the day they belong to.
    void observe(int day);
    // The events noted for days up to `day`, one line each, in order; they are forgotten.
    std::vector<std::string> takeEventLines(int day);

private:
    HXGameData* gd_ = nullptr;
    HXResturantScene* scene_ = nullptr;
    HXJuQingController* stories_ = nullptr;
    struct OpenLine {
        std::optional<int> option; // the answer to give, or none for "next"
    };
    // What a running story looked like when last seen.
    struct StorySight {
        int type = 0;
        int day = 0;
        UTKeyValueData::Map atStart, now;
        int matchDayIndex = 0, matchType = 0, prizeCash = 0, prizeProp = 0;
        bool matchWon = false;
    };
    struct Event {
        int day;
        std::string text;
    };

    void onLine(const pel::EventData& data);
    void onUnlocked(const pel::EventData& data);
    void note(int day, const std::string& text) { events_.push_back({day, text}); }
    void look(StorySight& sight, const HXJuQingPackBase& pack);
    static std::string describe(const StorySight& sight);

    std::vector<pel::Subscription> subscriptions_;
    std::deque<OpenLine> openLines_;
    std::vector<std::string> unlockedKeys_;
    int lastPhrase_ = -1;
    const HXJuQingPackBase* seenPack_ = nullptr;
    StorySight sight_;
    std::vector<Event> events_;
};
