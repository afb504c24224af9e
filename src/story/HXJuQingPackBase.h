#pragma once
// Base of every story: a pack that may run on a day, talks to the player over the dialogue lines,
// reacts to the visitor's arrivals and the player's answers, and keeps its progress in its record.
// Packs are made, started and ended by the story controller only; a pack ends itself with finish().

#include "engine/EventDispatcher.h"

class HXJuQingController;
class HXJuQingVO;

class HXJuQingPackBase {
public:
    HXJuQingPackBase() = default;
    HXJuQingPackBase(const HXJuQingPackBase&) = delete;
    HXJuQingPackBase& operator=(const HXJuQingPackBase&) = delete;
    // Removes whichever of the three listeners start() registered.
    virtual ~HXJuQingPackBase();

    void initWithVO(HXJuQingVO* vo) { record = vo; }
    // The controller that runs the story, which its finish tells.
    void runBy(HXJuQingController& by) { controller = &by; }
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
    pel::EventDispatcher::ListenerId arriveListener = 0, chosenListener = 0, nextListener = 0;
    int stage = 0;
    HXJuQingVO* record = nullptr; // the controller's or the game state's
    HXJuQingController* controller = nullptr;
};
