#pragma once
// Base of every story: a pack that may run on a day, talks to the player over the dialogue lines,
// reacts to the visitor's arrivals and the player's answers, and keeps its progress in its record.
// Packs are made, started and ended by the story controller only; a pack ends itself with finish().

#include "engine/EventDispatcher.h"

class HXGameData;
class HXJuQingController;
class HXJuQingVO;
class HXRestaurant;

// What a story works with: the game state, the controller that runs it, and the restaurant its
// visitors walk in.
struct HXStoryParts {
    HXGameData& state;
    HXJuQingController& stories;
    HXRestaurant& restaurant;
};

class HXJuQingPackBase {
public:
    explicit HXJuQingPackBase(const HXStoryParts& storyParts) : parts(storyParts) {}
    HXJuQingPackBase(const HXJuQingPackBase&) = delete;
    HXJuQingPackBase& operator=(const HXJuQingPackBase&) = delete;
    // Removes whichever of the three listeners start() registered.
    virtual ~HXJuQingPackBase();

    void initWithVO(HXJuQingVO* vo) { record = vo; }
    // May the pack run today.
    virtual bool willHappen() { return true; }
    // Listens for arrivals, answers and "next"; every pack's start calls this first.
    virtual void start();
    // Asks the controller to end this pack, which is gone when the call returns.
    virtual void finish();
    virtual void onArrive(int code) { (void)code; }
    virtual void onNext() {}
    virtual void onChosen(int optionId) { (void)optionId; }

    void saveDbData();
    HXJuQingVO* getRecord() const { return record; }
    int getStage() const { return stage; }

protected:
    HXStoryParts parts;
    pel::Subscription arriveListener, chosenListener, nextListener;
    int stage = 0;
    HXJuQingVO* record = nullptr; // the controller's or the game state's
};
