#pragma once
// What customers and staff ask of the restaurant around them: a free chair, stove or counter, the
// cashier to pay at, the work waiting for a waiter, the dishes they put on or take off the map, and
// a customer's leaving it, and what they need of the game state. Every actor is made for its host:
// the restaurant (src/model) in the game; this base has nothing free and nothing waiting (tools,
// and an actor on its own).

#include "actors/HXReadyPos.h"
#include "engine/Node.h"

#include <vector>

struct CaiYaoVO;
class HXBaixing;
class HXCaiYao;
class HXChuShi;
class HXPeople;
class HXStaticItem;
class HXWorldHost;
class HXZhangGui;

class HXActorHost {
public:
    virtual ~HXActorHost() = default;

    virtual HXStaticItem* getAvailableSeat() const { return nullptr; }
    // The cashier with the shortest queue.
    virtual HXZhangGui* getZhangGui() const { return nullptr; }
    virtual HXChuShi* getNeedDeliverChuShi() const { return nullptr; }
    virtual HXBaixing* getNeedOrderClient() const { return nullptr; }
    virtual HXStaticItem* getNeedDeliverChuFang() const { return nullptr; }
    virtual HXStaticItem* getAvailableChufang() const { return nullptr; }
    virtual HXStaticItem* getAvailableGuitai() const { return nullptr; }
    // Customers waiting at `counter` for the player, in the order they came; they are the caller's now.
    virtual std::vector<HXBaixing*> takePlayerCheckoutQueue(HXStaticItem* /*counter*/) const { return {}; }

    // A chef's dish being cooked, put on the map; taken off again once it is eaten or given up.
    virtual pel::Ptr<HXCaiYao> addCaiYao(int /*pictureId*/, HXPeople* /*chef*/) { return nullptr; }
    virtual void removeCaiYao(HXCaiYao* /*dish*/) {}
    // A customer has walked off the map.
    virtual void removeBaixing(HXBaixing* /*baixing*/) {}

    // The guided first customer: about to come in, framed where the player should tap, no longer
    // framed, waiting at `counter` for the player's checkout.
    virtual void firstClientWillEnter() {}
    virtual void showGuideFrame(pel::Rect /*area*/) {}
    virtual void hideGuideFrame() {}
    virtual void playerNeedJieZhang(HXStaticItem* /*counter*/) {}

    // The world the actors walk in: its pace, cook queue and path finder (by default the world's
    // installed host).
    virtual HXWorldHost& world();
    // Handymen working today (they let the customers in at the door).
    virtual int activeZaYiCount() const { return 0; }
    // A dish of the menu for a customer's order, drawn at random; nullptr without a menu.
    virtual CaiYaoVO* getRandomCaiYao() { return nullptr; }
    // The day's clock is stored (a customer has settled up or left).
    virtual void saveDayTime() {}

    // Where today's waiters and handymen stand when business opens.
    HXReadyPos& readyPos() { return readyPos_; }

private:
    HXReadyPos readyPos_;
};
