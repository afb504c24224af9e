/*
 * Runs a customer's visit as a state machine on status_: a timed tick moves it on while the
 * customer stands or sits, and onArrive() when a walk ends. A passer-by only walks to the door and
 * off again; a client goes on to a seat, a meal and the payment, with ordering(), shangcai() and
 * jiezhangFinish() carrying it past the waits for others. Meanwhile updateManyidu() weighs the
 * ticks spent waiting against naixin_ and may send the customer away. Seat, cashier and counter
 * are weak references, looked up again at each use, while the host must outlive the customer.
 */
#include "actors/HXBaixing.h"

#include "actors/HXActorHost.h"
#include "actors/HXActorSignals.h"
#include "actors/HXZhangGui.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/StoryText.h"
#include "app/UTLanguage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "state/HXNameGenerator.h"
#include "world/HXCaiYao.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"


namespace {
constexpr const char* kDriveKey = "baixingDrive";
constexpr pel::Vec2 kOverHead{0, 77.57f};
constexpr int kHurryTick = 13; // the guided customer asks after its dish

// trunc(naixin + percentPerPoint / 100 * (skill - 50) * naixin), in whole numbers so that a round
// result is never cut one short by a binary fraction.
int boostedNaixin(int naixin, int percentPerPoint, int skill) {
    // Skill 50 changes nothing; a naixin of 60 at 5 percent per point and skill 80 becomes 60 *
    // 250 / 100 = 150.
    return naixin * (100 + percentPerPoint * (skill - 50)) / 100;
}

// One count runs across all customers, so a higher ticket means a later arrival at a counter.
int nextCheckoutTicket() {
    static int ticket = 0;
    return ++ticket;
}
} // namespace

pel::Ptr<HXBaixing> HXBaixing::create(HXActorHost& host, bool passerBy) {
    auto baixing = std::make_shared<HXBaixing>();
    // Set before init(), since world() and startDriver() go through the host.
    baixing->host_ = &host;
    return baixing->init(passerBy) ? baixing : nullptr;
}

HXBaixing::~HXBaixing() {
    // Customers destroyed after the Director is gone post nothing.
    if (!pel::Director::alive()) return;
    notify::post(notify::N_BAIXING_MANYIDU_HIDE, pel::EventData::object<HXBaixing>(this)); // emoji and bubble: HXPeople
}

bool HXBaixing::init(bool passerBy) {
    passerBy_ = passerBy;
    status_ = kCreated;
    manyidu_ = 5;
    naixin_ = kStartPatience;
    eatingTicks_ = kEatingTicks;
    // A passer-by starts at edge 0, which is also the exit for both kinds; a client starts at edge
    // 6.
    const pel::Vec2 start = HXRule::getLandEdge(passerBy ? 0 : 6);
    name_ = HXNameGenerator::create();
    exitTile_ = HXRule::getLandEdge(0);
    const eDirection facing = HXRule::getLandEdgeFacing(start);
    // One toss serves both picks, so head and body follow the same choice.
    const bool look = pel::Random::shared().coin();
    return initFromData(HXResUtil::randomHeadResId(look), HXResUtil::randomBodyResId(look), facing, start.x, start.y);
}

pel::Ptr<HXBaixing> HXBaixing::self() { return pel::ptrOf(this); }

HXWorldHost& HXBaixing::world() const { return host_->world(); }

void HXBaixing::startDriver() {
    const float interval = HXRule::paced(HXRule::kTickSeconds, host().world().isTurbo());
    schedule(kDriveKey, interval, [this](float) { passerBy_ ? guokeTick() : clientTick(); });
}

void HXBaixing::stopDriver() { unschedule(kDriveKey); }

void HXBaixing::onTurboActive(const pel::EventData&) {
    // The interval is worked out when the tick is scheduled, so a change of pace needs a new
    // schedule.
    stopDriver();
    startDriver();
}

void HXBaixing::guokeTick() {
    // Only the first tick matters to a passer-by; onArrive() does the rest.
    if (status_ == kCreated) walkToDoor();
}

void HXBaixing::walkToDoor() {
    const pel::Vec2 door = HXRule::getOutDoorPos();
    moveTo(door);
    status_ = kToDoor;
}

void HXBaixing::leaveFor(pel::Vec2 tile) {
    status_ = kLeaving;
    moveTo(tile);
}

void HXBaixing::freeSeat() {
    if (HXStaticItem* seat = seat_.lock().get()) seat->peopleLeave();
    // With the reference cleared, a second call leaves the seat alone, even if someone else has it
    // by then.
    seat_.reset();
}

void HXBaixing::clientTick() {
    switch (status_) {
    case kCreated: walkToDoor(); break;
    case kAtDoor:
        // The counter rises only while a handyman works. A doorWait_ of 0 or 1 lets the customer
        // in on the first such tick, 2 on the second.
        if (host().activeZaYiCount() > 0 && ++doorCounter_ >= doorWait_) cStatusGoEnter();
        break;
    // The same tick already counts as waiting, because updateManyidu() below sees kWaitFood.
    case kOrdered: status_ = kWaitFood; break;
    case kWaitFood:
        // Equality rather than a minimum makes the guided customer ask once.
        if (++waitFoodCounter_ == kHurryTick && guided_) headChat(UTLanguage::getLocalizedString("顾客催单"), false);
        break;
    case kServed:
        // The pause before eating and the meal share eatingCounter_, hence the reset between them.
        if (++eatingCounter_ >= ticksBeforeEating_) {
            eatingCounter_ = 0;
            status_ = kEating;
            setAct(ePeopleAct::Eating);
        }
        break;
    case kEating:
        if (++eatingCounter_ >= eatingTicks_) {
            eatingCounter_ = 0;
            goPay();
        }
        break;
    default: break;
    }
    // A case above may have just sent the customer off, and from then on its mood stays as it was.
    if (status_ != kLeaving) updateManyidu();
}

void HXBaixing::goPay() {
    // Keeps the customer alive until the end, should one of the calls below drop another reference
    // to it.
    const pel::Ptr<HXBaixing> keep = self();
    HXActorHost& host = this->host();
    if (HXCaiYao* dish = getCaiYao()) host.removeCaiYao(dish);
    setCaiYao(nullptr);
    HXActorSignals::log("顾客[%s]结账去", {name_});
    HXZhangGui* cashier = host.getZhangGui();
    freeSeat();
    bool walking = false;
    // A cashier comes before a free counter, where the player may have to take the money.
    if (cashier) {
        zhangGui_ = pel::ptrOf(cashier);
        const pel::Vec2 spot = cashier->getZhangGuiServPos();
        walking = moveTo(spot);
    } else if (HXStaticItem* counter = host.getAvailableGuitai()) {
        guitai_ = pel::ptrOf(counter);
        const pel::Vec2 spot = counter->getPosBehindMe(1);
        walking = moveTo(spot);
    }
    // Still false when there was neither cashier nor counter, or when moveTo() reported no walk.
    if (walking) status_ = kToPay;
    else leaveWithoutPaying();
}

void HXBaixing::leaveWithoutPaying() {
    HXActorSignals::alert(UTLanguage::getLocalizedFormat("顾客[%s]无法结账，不结账直接走人", {name_}));
    // Clearing both makes getPlayerGuitai() return null for a customer who is walking out.
    zhangGui_.reset();
    guitai_.reset();
    leaveFor(exitTile_);
    host().saveDayTime();
}

void HXBaixing::updateManyidu() {
    // The walk to the cashier counts as waiting, but the time in kPaying does not.
    if (status_ == kWaitOrder || status_ == kWaitFood || status_ == kToPay) ++naixinCounter_;
    // The bar hears only of changes: a hide once it shows, a show when it would show another fill.
    if (status_ >= kCreated && status_ <= kAtDoor) {
        if (patienceShown_) notify::post(notify::N_BAIXING_MANYIDU_HIDE, pel::EventData::object<HXBaixing>(this));
        patienceShown_ = false;
        return;
    }
    // With naixin_ 60, 30 ticks give 5 - 150 / 60 = 3. The counter is not reset between waits, so
    // service that raises naixin_ to 150 lifts the mood to 5 - 150 / 150 = 4.
    manyidu_ = 5 - 5 * naixinCounter_ / naixin_; // both positive: the division floors
    if (!patienceShown_ || getNaixinPercent() != shownPatience_) {
        patienceShown_ = true;
        shownPatience_ = getNaixinPercent();
        notify::post(notify::N_BAIXING_MANYIDU_SHOW, pel::EventData::object<HXBaixing>(this));
    }
    if (manyidu_ != 0) return;
    if (guided_) hideChat();
    HXActorSignals::emoji(this, "eAngry", true, true);
    // A customer on the way to pay shows its anger but stays, and so does the guided one at any
    // stage.
    if ((status_ == kWaitOrder || status_ == kWaitFood) && !guided_) runAway();
}

void HXBaixing::runAway() {
    const pel::Ptr<HXBaixing> keep = self();
    HXActorSignals::log("顾客%s等待太久,耐心耗尽,气跑了", {name_});
    // Posted before the status and the seat change, so a listener called at once still sees what
    // the customer was waiting for.
    notify::post(notify::N_BAIXING_RUNAWAY, pel::EventData::object<HXBaixing>(this));
    status_ = kLeaving;
    freeSeat();
    leaveFor(exitTile_);
}

void HXBaixing::cStatusGoEnter() {
    if (guided_) {
        hideChat();
        host().hideGuideFrame();
    }
    HXStaticItem* seat = host().getAvailableSeat();
    if (!seat) {
        HXActorSignals::log("%s想进店消费,可惜没有空座位,只好离开", {name_});
        leaveFor(exitTile_);
        HXActorSignals::emoji(this, "eNoSeat", false, true);
        return;
    }
    // The seat hears of the customer when the walk starts, not on arrival; freeSeat() is the
    // counterpart.
    seat->hereICome(this);
    seat_ = pel::ptrOf(seat);
    status_ = kToSeat;
    const pel::Vec2 chair = seat->getTilePos();
    moveTo(chair);
    HXActorSignals::log("顾客%s找到了一个座位", {name_});
    notify::post(notify::N_BAIXING_ENTER, pel::EventData::object<HXBaixing>(this));
    HXActorSignals::emoji(this, "eHungry", false, false);
}

void HXBaixing::onArrive() {
    HXPeople::onArrive();
    switch (status_) {
    case kToDoor:
        if (passerBy_) {
            leaveFor(exitTile_);
            return;
        }
        doorWait_ = pel::Random::shared().uniformInt(0, 2);
        doorCounter_ = 0;
        status_ = kAtDoor;
        setDirAct(eDirection::UpRight, ePeopleAct::Stop);
        if (guided_) {
            headChat(storyText("G第一个顾客犹豫"), true);
            host().firstClientWillEnter();
            host().showGuideFrame(getGuideBoundingBox());
        }
        break;
    case kToSeat: {
        status_ = kWaitOrder;
        HXStaticItem* seat = seat_.lock().get();
        const HXStaticItemVO* table = seat && seat->getRecord() ? seat->getRecord()->paired : nullptr;
        // Without a paired table, or with the seat gone, the customer keeps the direction it came
        // in.
        setDirAct(table ? directFaceTo({table->x, table->y}) : getDirection(), ePeopleAct::Sitting);
        if (guided_) {
            headChat(UTLanguage::getLocalizedString("顾客要点餐"), false);
            host().showGuideFrame(getGuideBoundingBox());
        }
        break;
    }
    case kToPay:
        if (HXZhangGui* cashier = zhangGui_.lock().get()) {
            setDirAct(cashier->getInverseDirection(), ePeopleAct::Pay);
            cashier->callZhangGuiServe(this);
        } else if (HXStaticItem* counter = guitai_.lock().get()) {
            setDirAct(counter->getDirection(), ePeopleAct::Pay);
            // No cashier was found when the customer set out, but one may hold the counter by now
            // and then serves instead of the player. The cast gives null for an empty counter or
            // another kind of person.
            auto* occupant = dynamic_cast<HXZhangGui*>(counter->sitPeople());
            if (counter->isLocked() && occupant) {
                zhangGui_ = pel::ptrOf(occupant);
                occupant->callZhangGuiServe(this);
            } else {
                checkoutTicket_ = nextCheckoutTicket();
                counter->callPlayerJieZhang(this);
                if (guided_) {
                    headChat(UTLanguage::getLocalizedString("顾客要结账"), true);
                    host().playerNeedJieZhang(counter);
                }
            }
        } else {
            leaveWithoutPaying(); // the cashier or counter left the map on the way
            // Returning keeps kPaying below from overwriting kLeaving.
            return;
        }
        status_ = kPaying;
        break;
    // The host may drop the last reference here, so nothing after the call touches the customer.
    case kLeaving: host().removeBaixing(this); break;
    default: break;
    }
}

CaiYaoVO* HXBaixing::ordering(int skill) {
    status_ = kOrdered;
    setNaixin(boostedNaixin(naixin_, 5, skill));
    CaiYaoVO* dish = host().getRandomCaiYao();
    // The price is fixed now and paid at the end; without a dish the payment is 0.
    payment_ = dish ? dish->price : 0;
    if (guided_) hideChat();
    HXActorSignals::happyEmoji(this, skill);
    return dish;
}

void HXBaixing::shangcai(int skill, int ticksBeforeEating) {
    status_ = kServed;
    ticksBeforeEating_ = ticksBeforeEating;
    // Builds on the gain from ordering(): 60 raised to 150 there becomes 150 * 280 / 100 = 420 at
    // skill 80.
    setNaixin(boostedNaixin(naixin_, 6, skill));
    HXActorSignals::happyEmoji(this, skill);
    if (guided_) hideChat();
}

void HXBaixing::jiezhangFinish(bool) {
    if (status_ == kLeaving) return; // settled once only
    const pel::Ptr<HXBaixing> keep = self();
    HXResUtil::playSfx("coin.mp3");
    // Taken before leaveFor(), so the coin starts from where the customer paid.
    const pel::Vec2 coinAt = convertToWorldSpace(kOverHead);
    notify::post(notify::N_UI_COIN_FLY, coinAt);
    notify::post(notify::N_BAIXING_JIEZHANG, payment_);
    zhangGui_.reset();
    guitai_.reset();
    leaveFor(exitTile_);
    HXActorSignals::log("顾客%s吃饱喝足，结了帐，收入%d元", {name_, payment_});
    // Carries the mood as earned, before the guided customer's is set to 4 below.
    notify::post(notify::N_BAIXING_LEAVE, manyidu_);
    if (guided_) {
        hideChat();
        manyidu_ = 4;
        HXActorSignals::happyEmoji(this, 0);
    } else if (manyidu_ == 0) {
        notify::post(notify::N_BAIXING_MINUS_RENQI);
    } else if (manyidu_ == 5) {
        // In turbo the gain is posted at once; otherwise a drop is posted at a place on the map.
        if (host().world().isTurbo()) {
            notify::post(notify::N_BAIXING_ADD_RENQI);
            notify::post(notify::N_UI_RENQI_FLY, coinAt);
        } else {
            // A drop among the customer's siblings needs the parent's coordinates, not the
            // world's.
            const pel::Vec2 dropAt = getParent() ? getParent()->convertToNodeSpace(coinAt) : coinAt;
            notify::post(notify::N_BAIXING_DROP_RENQI, dropAt);
        }
        HXActorSignals::happyEmoji(this, 90);
    } else {
        HXActorSignals::happyEmoji(this, 0);
    }
    host().saveDayTime();
}

// The counter is the player's only while no living cashier is set, so payAtZhangGui() takes the
// customer over without clearing guitai_.
HXStaticItem* HXBaixing::getPlayerGuitai() const { return zhangGui_.expired() ? guitai_.lock().get() : nullptr; }

void HXBaixing::payAtZhangGui(HXZhangGui* cashier) {
    zhangGui_ = pel::ptrOf(cashier);
}

void HXBaixing::endDay() {
    // Whoever has been served settles at once, even in the middle of the meal or on the way to the
    // cashier; the others pay nothing here. The range relies on the enum's order.
    if (status_ >= kServed && status_ <= kPaying) jiezhangFinish(false);
}
