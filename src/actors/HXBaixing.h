#pragma once
// A stranger in the street: a passer-by who only walks past the door, or a customer who waits at
// the door, sits down, orders, waits for the dish, eats, pays and leaves. Its patience drains while
// it waits and sets its satisfaction (0 to 5), which decides at payment whether popularity rises or
// falls; at satisfaction 0 while waiting to order or for food it runs away.

#include "state/CaiYaoVO.h"
#include "world/HXCustomer.h"
#include "world/HXPeople.h"

#include <string>

class HXActorHost;
class HXStaticItem;
class HXZhangGui;

class HXBaixing : public HXPeople, public HXCustomer {
public:
    enum Status {
        kCreated = 1,
        kToDoor = 2,
        kAtDoor = 3,
        kToSeat = 4,
        kWaitOrder = 5,
        kOrdered = 6,
        kWaitFood = 7,
        kServed = 8,
        kEating = 9,
        kToPay = 10,
        kPaying = 11,
        kLeaving = 12,
    };
    static constexpr int kStartPatience = 25;
    static constexpr int kEatingTicks = 16;
    static constexpr int kPlayerSkill = 70; // the player's order and delivery count as this skill

    // A customer, or a passer-by, on the street of `host`.
    static pel::Ptr<HXBaixing> create(HXActorHost& host, bool passerBy);
    ~HXBaixing() override;
    bool init(bool passerBy);

    void setPeopleName(const std::string& value) { name_ = value; }
    std::string getPeopleName() const override { return name_; }

    virtual void startDriver();
    virtual void stopDriver();
    void onTurboActive(const pel::EventData& event) override;
    void onArrive() override;
    HXWorldHost& world() const override;

    void cStatusGoEnter();
    // The dish the customer orders from today's menu (nullptr when nothing can be cooked).
    CaiYaoVO* ordering(int skill);
    void shangcai(int skill, int ticksBeforeEating);
    void jiezhangFinish(bool) override;
    // At the end of the business day: a customer who has been served pays at once.
    void endDay();

    bool isLeaving() const override { return status_ == kLeaving; }
    Status getStatus() const { return status_; }
    bool isPasserBy() const { return passerBy_; }
    int getManYiDu() const { return manyidu_; }
    float getNaixinPercent() const { return 1.0f - static_cast<float>(naixinCounter_) / static_cast<float>(naixin_); }
    int getNaixin() const { return naixin_; }
    // At least 1: a very clumsy service would otherwise leave no patience at all (or a negative one).
    void setNaixin(int ticks) { naixin_ = ticks < 1 ? 1 : ticks; }
    int getPayment() const { return payment_; }
    bool isGuided() const { return guided_; }
    void setGuided(bool on) { guided_ = on; }
    bool isClaimed() const { return claimed_; }
    void setClaimed(bool on) { claimed_ = on; }
    pel::Vec2 getServPos() const { return getPosInFrontOfMe(1); }
    HXStaticItem* getSeat() const { return seat_.lock().get(); }
    // The counter it waits at for the player, while no cashier serves it.
    HXStaticItem* getPlayerGuitai() const;
    // When it joined the player's queue at a counter: a cashier taking the counter over serves in
    // this order.
    int getCheckoutTicket() const { return checkoutTicket_; }
    // A cashier has taken over the counter it waits at.
    void payAtZhangGui(HXZhangGui* cashier);

    bool isClientAndWillEnter() const { return !passerBy_ && status_ == kAtDoor; }
    bool isClientAndWaitOrder() const { return !passerBy_ && status_ == kWaitOrder && !claimed_; }
    bool isClientAndWaitFood() const { return !passerBy_ && status_ == kWaitFood; }
    bool isClientAndCheckout() const { return !passerBy_ && status_ == kPaying; }

    // One tick of the timer "baixingDrive" (public for the scene's tests of single ticks).
    void guokeTick();
    void clientTick();

private:
    // The restaurant the customer visits.
    HXActorHost& host() const { return *host_; }
    HXActorHost* host_ = nullptr;
    // To the street in front of the door.
    void walkToDoor();
    void updateManyidu();
    void runAway();
    void leaveFor(pel::Vec2 tile);
    void freeSeat();
    void goPay();
    // Nobody can take its money: it walks off without paying, popularity untouched.
    void leaveWithoutPaying();
    pel::Ptr<HXBaixing> self();

    bool passerBy_ = false;
    int doorWait_ = 0;
    int doorCounter_ = 0;
    pel::Vec2 exitTile_;
    int eatingCounter_ = 0;
    int ticksBeforeEating_ = 0;
    pel::Weak<HXStaticItem> seat_;
    int naixinCounter_ = 0;
    int waitFoodCounter_ = 0;
    int naixin_ = kStartPatience;
    int eatingTicks_ = kEatingTicks;
    int manyidu_ = 5;
    bool patienceShown_ = false; // the patience bar shows, at shownPatience_
    float shownPatience_ = 0;
    pel::Weak<HXZhangGui> zhangGui_;
    pel::Weak<HXStaticItem> guitai_;
    bool guided_ = false;
    bool claimed_ = false;
    Status status_ = kCreated;
    int payment_ = 0;
    int checkoutTicket_ = 0;
    std::string name_;
};
