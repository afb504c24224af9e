#pragma once
// The story controller. Once per business day, at 12:00, it offers the day to the stories in a fixed
// order and starts the first that is willing; at most one story runs at a time. A story ends itself
// (finish) or is cut short at the end of the day, on game over and on restart (forceFinish).

#include <memory>
#include <vector>

class HXJuQingPackBase;
class HXJuQingVO;
class HXRestaurant;

// Made by the game for its restaurant, where the story visitors walk; ending it ends a running story.
class HXJuQingController {
public:
    explicit HXJuQingController(HXRestaurant& restaurant);
    // The story kinds; each is also the row of its record in the save's "juqing" table.
    enum Type { kQiGai = 3, kFindingCat = 4, kMatch = 5, kJustLookAround = 6 };

    virtual ~HXJuQingController();
    HXJuQingController(const HXJuQingController&) = delete;
    HXJuQingController& operator=(const HXJuQingController&) = delete;

    // The order in which the stories are offered the day: the cat, the contest, the beggar, the
    // look-around visitors.
    virtual void init();
    // The day's choice; nothing while story events are locked or a story still runs.
    void happen();
    // Runs `pack` on `record` as the day's story (a fresh record is the controller's until the story
    // first saves it); nothing when a story already runs.
    void startPack(std::unique_ptr<HXJuQingPackBase> pack, HXJuQingVO* record, std::unique_ptr<HXJuQingVO> fresh = nullptr);
    // The running story has ended by itself: it goes, and the day is saved.
    void finish();
    // The running story is dropped unsaved; its record keeps what it saved before.
    void forceFinish();
    // A new story of a kind, or nullptr for a kind the rotation does not know.
    static std::unique_ptr<HXJuQingPackBase> fetchJuqing(int type);

    HXJuQingPackBase* getCurrentPack() const { return currentPack.get(); }
    HXRestaurant& restaurant() const { return restaurant_; }

private:
    HXRestaurant& restaurant_;
    std::vector<int> candidateTypes;
    std::unique_ptr<HXJuQingPackBase> currentPack;
    // The running story's record while it has never been saved; the game state keeps it from the
    // first save on.
    std::unique_ptr<HXJuQingVO> freshRecord;
};
