/*
 * Picks the day's story and owns it while it runs. happen() tries each kind against its saved
 * record, or a blank one, and hands the first willing pack to startPack(). A story that ends
 * itself comes back through finish(), possibly while start() is still running.
 */
#include "story/HXJuQingController.h"

#include "state/HXGameData.h"
#include "story/JQFindingCat.h"
#include "story/JQJustLookAround.h"
#include "story/JQMatch.h"
#include "story/JQQiGai.h"

// Named with its class because a constructor does not reach a subclass's override.
HXJuQingController::HXJuQingController(HXRestaurant& restaurant) : restaurant_(restaurant) { HXJuQingController::init(); }

HXJuQingController::~HXJuQingController() { forceFinish(); }

void HXJuQingController::init() {
    candidateTypes = {kFindingCat, kMatch, kQiGai, kJustLookAround};
}

std::unique_ptr<HXJuQingPackBase> HXJuQingController::fetchJuqing(int type) {
    switch (type) {
    case kQiGai: return std::make_unique<JQQiGai>();
    case kFindingCat: return std::make_unique<JQFindingCat>();
    case kMatch: return std::make_unique<JQMatch>();
    case kJustLookAround: return std::make_unique<JQJustLookAround>();
    default: return nullptr;
    }
}

void HXJuQingController::happen() {
    if (currentPack || !HXGameData::getInstance()->isUnlocked("juqing")) return;
    HXGameData* gd = HXGameData::getInstance();
    for (int type : candidateTypes) {
        std::unique_ptr<HXJuQingPackBase> pack = fetchJuqing(type);
        if (!pack) continue;
        // Lives for one turn of the loop, so the blank record of an unwilling story is dropped
        // unsaved.
        std::unique_ptr<HXJuQingVO> fresh;
        HXJuQingVO* record = gd->getJuQingData(type);
        if (!record) {
            fresh = HXJuQingVO::create(type, "");
            record = fresh.get();
        }
        pack->initWithVO(record);
    pack->runBy(*this);
        if (!pack->willHappen()) continue;
        // Moving `fresh` hands over ownership but leaves the object in place, so `record` stays
        // valid.
        startPack(std::move(pack), record, std::move(fresh));
        return;
    }
}

void HXJuQingController::startPack(std::unique_ptr<HXJuQingPackBase> pack, HXJuQingVO* record, std::unique_ptr<HXJuQingVO> fresh) {
    if (currentPack || !pack) return;
    pack->initWithVO(record);
    pack->runBy(*this);
    // Pack and record are stored before start(), so that a story ending at once finds itself here
    // to be dropped.
    currentPack = std::move(pack);
    freshRecord = std::move(fresh);
    currentPack->start(); // the story may end at once: nothing here touches it afterwards
    HXGameData::getInstance()->saveDayTime();
}

void HXJuQingController::finish() {
    forceFinish();
    HXGameData::getInstance()->saveDayTime();
}

// currentPack is emptied before the story is destroyed, so a nested call finds nothing left to
// end.
void HXJuQingController::forceFinish() {
    // The story goes before its record: it may still read the record while it ends.
    std::unique_ptr<HXJuQingPackBase> ending = std::move(currentPack);
    ending.reset();
    freshRecord.reset();
}
