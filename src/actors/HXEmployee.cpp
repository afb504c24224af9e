/*
 * Turns an employee record into an actor of the class for today's job and gives that actor its
 * daily rhythm. startDay resets, places and then starts the repeating tick, in which subclasses
 * make their decisions; endDay stops it. Visibility doubles as the sign that a place was found, so
 * the placing helpers hide whoever has none.
 */
#include "actors/HXEmployee.h"

#include "actors/HXActorHost.h"
#include "actors/HXChuShi.h"
#include "actors/HXXiaoEr.h"
#include "actors/HXZaYi.h"
#include "actors/HXZhangGui.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"
#include "world/HXRule.h"

namespace {
template <class T> pel::Ptr<HXEmployee> makeEmployee() { return std::make_shared<T>(); }
} // namespace

pel::Ptr<HXEmployee> HXEmployee::create(HXActorHost& host, HXEmployeeVO* record) {
    if (!record) return nullptr;
    pel::Ptr<HXEmployee> employee;
    switch (record->typeToday) {
    case eEmployeeType::XiaoEr: employee = makeEmployee<HXXiaoEr>(); break;
    case eEmployeeType::ZhangGui: employee = makeEmployee<HXZhangGui>(); break;
    case eEmployeeType::ChuShi: employee = makeEmployee<HXChuShi>(); break;
    case eEmployeeType::ZaYi: employee = makeEmployee<HXZaYi>(); break;
    default: employee = makeEmployee<HXEmployee>(); break;
    }
    // world() and moveDuration() dereference the host, so it is set before initialisation runs.
    employee->host_ = &host;
    return employee->initFromVO(record) ? employee : nullptr;
}

bool HXEmployee::initFromVO(HXEmployeeVO* record) {
    record_ = record;
    return initFromData(record->head, record->body, eDirection::UpLeft, 0, 0);
}

HXWorldHost& HXEmployee::world() const { return host_->world(); }

// The reset must come first because dailySpawn may already hand out work, as when a chef takes
// over a dish. Staff left invisible get no timer.
void HXEmployee::startDay() {
    validateAttr();
    dailySpawn();
    if (isVisible()) startDriver();
}

void HXEmployee::endDay() { stopDriver(); }

void HXEmployee::startDriver() {
    schedule(kDriveKey, 0.5f, [this](float) { tick(); });
}

void HXEmployee::stopDriver() { unschedule(kDriveKey); }

// Only a running timer is rescheduled, so staff without a place don't start ticking.
void HXEmployee::onTurboActive(const pel::EventData&) {
    if (isScheduled(kDriveKey)) schedule(kDriveKey, 0.1f, [this](float) { tick(); });
}

float HXEmployee::moveDuration() {
    // Agility 50 gives 25 / 50 = 0.5 seconds a tile before pacing; a missing record or an agility
    // of 0 or less counts as 1, which avoids dividing by zero.
    const float perTile = 25.0f / static_cast<float>(record_ && record_->minjie > 0 ? record_->minjie : 1);
    return HXRule::paced(perTile, host().world().isTurbo());
}

std::string HXEmployee::getPeopleName() const { return record_ ? record_->name : HXPeople::getPeopleName(); }

void HXEmployee::spawnAtReadyPos(std::vector<pel::Vec2>& readyPos) {
    if (readyPos.empty()) {
        setVisible(false);
        return;
    }
    const pel::Vec2 spot = readyPos.back();
    readyPos.pop_back();
    setPos(spot.x, spot.y);
    setDirAct(eDirection::DownLeft, ePeopleAct::Stop);
    setVisible(true);
}

bool HXEmployee::takePlaceAt(HXStaticItem* piece) {
    if (!piece) {
        setVisible(false);
        return false;
    }
    const pel::Vec2 spot = piece->getPosInFrontOfMe(1);
    setPos(spot.x, spot.y);
    setDirAct(piece->getInverseDirection(), ePeopleAct::Stop);
    piece->hereICome(this);
    setVisible(true);
    return true;
}
