#include "story/HXJuQingPackBase.h"

#include "app/Notifications.h"
#include "engine/Director.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"

namespace {
pel::EventDispatcher& events() { return pel::Director::get().events(); }
} // namespace

HXJuQingPackBase::~HXJuQingPackBase() {
    if (!pel::Director::alive()) return;
    for (pel::EventDispatcher::ListenerId id : {arriveListener, chosenListener, nextListener})
        if (id) events().remove(id);
}

void HXJuQingPackBase::start() {
    arriveListener = events().listen(notify::PEOPLE_MOVE_ARRIVE_TARGET, [this](const pel::EventData& d) { onArrive(d.asInt()); });
    chosenListener = events().listen(notify::N_UI_JUQING_CHOSEN, [this](const pel::EventData& d) { onChosen(d.asInt()); });
    nextListener = events().listen(notify::N_UI_JUQING_NEXT, [this](const pel::EventData&) { onNext(); });
}

void HXJuQingPackBase::finish() { controller->finish(); }

void HXJuQingPackBase::saveDbData() { HXGameData::getInstance()->modifyJuQingData(record); }
