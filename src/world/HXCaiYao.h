#pragma once
// A dish on the map: raw at the stove, then cooked, carried beside a waiter, slid or thrown onto
// the customer's table. It belongs to the scene's dish list; its owner (stove, chef, waiter or
// customer) is held weakly and may end first.

#include "engine/Sprite.h"
#include "world/HXVWorldObj.h"

class HXPeople;
class HXStaticItem;

class HXCaiYao : public HXVWorldObj {
public:
    // Picture offsets: just made, carried, on a table.
    static constexpr pel::Vec2 kMadeOffset{0, 90}, kCarriedOffset{0, 77}, kTableOffset{0, 82};

    // A chef's dish, on the tile in front of the chef (the stove).
    static pel::Ptr<HXCaiYao> create(int pictureId, HXPeople* chef);
    // The player's dish, on the stove's own tile.
    static pel::Ptr<HXCaiYao> create(int pictureId, HXStaticItem* stove);

    virtual bool initFromData(int pictureId, HXVWorldObj* owner, float x, float y);
    // One above a world object at the same screen height: over the table and the customer beside it.
    void validateOrder() override;
    void update(float dt) override;

    void finishCook();
    bool isCooked() const { return cooked_; }
    int getPictureId() const { return pictureId_; }
    HXVWorldObj* getOwner() const { return owner_.lock().get(); }
    pel::Sprite* getPicture() const { return picture_.get(); }

    // A waiter takes the dish; it follows the carrier every frame.
    void startDeliverBy(HXPeople* carrier);
    // Beside the owner, half a tile towards its facing.
    void calcBelongsToPos();
    // The waiter sets it on the customer's table: a short slide with an overshoot.
    void putOnTable(HXPeople* customer, float seconds);
    // The player throws it from the stove onto the customer's table along a curve.
    void playerPutOnTable(HXPeople* customer, float seconds);
    void onPlayerPutOnTableFinish();

private:
    void setOwner(HXVWorldObj* owner);

    int pictureId_ = 0;
    pel::Weak<HXVWorldObj> owner_;
    pel::Ptr<pel::Sprite> picture_;
    bool cooked_ = false;
    bool following_ = false;
};
