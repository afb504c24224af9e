/*
 * Connects a story to the game: events come in through three listeners, and endings and saves go
 * out to the controller and the game state.
 */
#include "story/HXJuQingPackBase.h"

#include "app/Notifications.h"
#include "engine/Director.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"

namespace {
pel::EventDispatcher& events() { return pel::Director::get().events(); }
} // namespace

HXJuQingPackBase::~HXJuQingPackBase() = default;

void HXJuQingPackBase::start() {
    arriveListener = {events(), events().listen(notify::PEOPLE_MOVE_ARRIVE_TARGET, [this](const pel::EventData& d) { onArrive(d.asInt()); })};
    chosenListener = {events(), events().listen(notify::N_UI_JUQING_CHOSEN, [this](const pel::EventData& d) { onChosen(d.asInt()); })};
    nextListener = {events(), events().listen(notify::N_UI_JUQING_NEXT, [this](const pel::EventData&) { onNext(); })};
}

// Destroys this pack, so the caller must return without touching its members.
void HXJuQingPackBase::finish() { parts.stories.finish(); }

// The game state copies a fresh record; the pack keeps writing to its own.
void HXJuQingPackBase::saveDbData() { parts.state.modifyJuQingData(record); }
