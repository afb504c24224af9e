#pragma once
// A furniture piece standing on one tile of the map: it shows its record's picture (mirrored and,
// for stoves and counters, seen from behind as it turns), knows who occupies it, holds the dish
// and the player's job on a stove and the queue of customers waiting for the player at a counter,
// and wears the furnishing mode's selection marks.

#include "engine/Sprite.h"
#include "state/HXStaticItemVO.h"
#include "world/HXVWorldObj.h"

#include <memory>
#include <vector>

class CookItem;
class HXCaiYao;
class HXPeople;

class HXStaticItem : public HXVWorldObj {
public:
    // Child tags: shadow, foot mark, direction mark, and the picture inside its container.
    static constexpr int kShadowTag = 1, kFootTag = 2, kDirectionTag = 3, kPictureTag = 4;

    // Loads the furniture sheet "sceneobj.plist" (once per run).
    static void prepareSpriteFrame();
    // The record belongs to the game state and outlives the piece.
    static pel::Ptr<HXStaticItem> create(HXStaticItemVO* record);
    ~HXStaticItem() override;

    virtual bool initFromData(HXStaticItemVO* record);
    virtual void setDirection(eDirection d);

    HXStaticItemVO* getRecord() const { return record_; }
    eStaticItemType getType() const { return type_; }
    pel::Node* getContainer() const { return container_.get(); }
    pel::Sprite* getPicture() const { return picture_.get(); }
    // The picture's box in the world layer's coordinates (taps).
    pel::Rect getHitArea() const;

    // Occupation: a customer on a chair, a chef at a stove, the cashier at a counter.
    bool isLocked() const { return locked_; }
    HXPeople* sitPeople() const { return occupant_.lock().get(); }
    void hereICome(HXPeople* people);
    void peopleLeave();

    // Selection marks.
    void highLight(bool on);
    void setHighLightColor(bool ok);
    bool isHighLighted() const { return highlighted_; }
    bool isHighLightGreen() const { return green_; }

    // Stoves: a waiter is on the way to carry the dish away; the dish; the player's job.
    bool isDeliveryClaimed() const { return deliveryClaimed_; }
    void setDeliveryClaimed(bool claimed) { deliveryClaimed_ = claimed; }
    HXCaiYao* getCaiYao() const { return caiYao_.lock().get(); }
    void setCaiYao(const pel::Ptr<HXCaiYao>& dish) { caiYao_ = dish; }
    const std::shared_ptr<CookItem>& getPlayerCookItem() const { return playerCookItem_; }
    void setPlayerCookItem(std::shared_ptr<CookItem> job) { playerCookItem_ = std::move(job); }

    // The player at a stove: cooks for `seconds`, then the scene takes the dish.
    void playerCook(float seconds);
    void onPlayerCookFinish();
    // The player at a counter: customers queue, first come first served; each takes 2 s.
    void callPlayerJieZhang(HXPeople* customer);
    void playerJieZhang();
    void onPlayerJieZhangFinish();
    bool isPlayerJieZhangLock() const { return !currentCheckout_.expired(); }
    bool hasClientForPlayerToJieZhang();
    // Ends every player action here (end of the day, or a chef taking over the stove).
    void clearPlayerOptions();

private:
    static constexpr int kLiftTag = 5, kBounceTag = 6;

    void showFoot(bool green);
    void showDirectionMark();
    void postProgressShow(float seconds);
    void postProgressHide();

    HXStaticItemVO* record_ = nullptr;
    eStaticItemType type_ = eStaticItemType::Decoration;
    pel::Ptr<pel::Node> container_;
    pel::Ptr<pel::Sprite> picture_;
    bool locked_ = false;
    pel::Weak<HXPeople> occupant_;
    bool green_ = false;
    bool highlighted_ = false;
    bool deliveryClaimed_ = false;
    pel::Weak<HXCaiYao> caiYao_;
    std::shared_ptr<CookItem> playerCookItem_;
    std::vector<pel::Weak<HXPeople>> checkoutQueue_;
    pel::Weak<HXPeople> currentCheckout_;
};
