/*
 * Shows a furniture record as a mirrored or re-framed picture and runs what the player does at it.
 * Cooking and checkout work alike: a named one-shot timer starts, a progress bar is requested by
 * event, and the finish handler hides the bar and passes the result on. clearPlayerOptions cancels
 * both by those timer names. The selection marks are nodes shared by all pieces, so a piece may
 * lose one to another at any moment and looks for it among its children instead of remembering it.
 */
#include "world/HXStaticItem.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIProgressData.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXCustomer.h"
#include "world/HXPeople.h"
#include "world/HXStaticItemHighLight.h"
#include "world/HXWorldHost.h"

namespace {
constexpr float kJieZhangSeconds = 2.0f;

// Hangs a shared mark on `piece`, taking it from whichever piece showed it before.
void hang(pel::Node& piece, pel::Node* mark, int z, int tag) {
    // A node has one parent at a time, so it is detached before being added here. Its static owner
    // keeps it alive in between, which shared_from_this also relies on.
    mark->removeFromParent(false);
    piece.addChild(mark->shared_from_this(), z, tag);
}
} // namespace

void HXStaticItem::prepareSpriteFrame() { pel::SpriteFrameCache::get().addSpriteFramesWithFile("sceneobj.plist"); }

pel::Ptr<HXStaticItem> HXStaticItem::create(HXStaticItemVO* record) {
    auto item = std::make_shared<HXStaticItem>();
    return item->initFromData(record) ? item : nullptr;
}

HXStaticItem::~HXStaticItem() {
    if (pel::Director::alive()) postProgressHide(); // a bar following this piece must not outlive it
}

bool HXStaticItem::initFromData(HXStaticItemVO* record) {
    // The record is tested before its position is read; a null one makes create return null.
    // Afterwards the raw pointer is kept, and setDirection reads it again.
    if (!record || !initFromTilePos(record->x, record->y)) return false;
    record_ = record;
    type_ = record->type;
    container_ = pel::Node::create();
    addChild(container_, 1);
    picture_ = pel::Sprite::create(HXResUtil::getStaticItemFrame(record->resId));
    picture_->setAnchorPoint({0.5f, 0});
    container_->addChild(picture_, 0, kPictureTag);
    // Comes last because it needs the type, the picture and the container.
    setDirection(static_cast<eDirection>(record->direction));
    return true;
}

// Chufang and Guitai have a picture for each view, so their frame is chosen anew; other types are
// just mirrored.
void HXStaticItem::setDirection(eDirection d) {
    direction = d;
    if (type_ == eStaticItemType::Chufang || type_ == eStaticItemType::Guitai)
        picture_->setDisplayFrame(HXResUtil::getStaticItemFrame(record_->resId, d));
    // The artwork faces down-left; these facings see it mirrored.
    container_->setScaleX(d == eDirection::UpLeft || d == eDirection::DownRight ? -1.0f : 1.0f);
    if (highlighted_) showDirectionMark();
}

// Leaves out the container's transform, so neither mirroring nor the 16 px lift of a highlighted
// piece moves the tap area.
pel::Rect HXStaticItem::getHitArea() const { return getNodeToParentTransform().applyToRect(picture_->getBoundingBox()); }

// The occupant is held weakly while the lock is a flag of its own: if the character is destroyed,
// sitPeople gives null but the piece stays locked until peopleLeave.
void HXStaticItem::hereICome(HXPeople* people) {
    occupant_ = pel::ptrOf(people);
    locked_ = true;
}

void HXStaticItem::peopleLeave() {
    occupant_.reset();
    locked_ = false;
}

void HXStaticItem::showFoot(bool green) {
    // Green and red are two nodes under one tag; without this, changing colour would leave both
    // hanging here.
    removeChildByTag(kFootTag, false);
    hang(*this, green ? HXStaticItemHighLight::getGreenPeace() : HXStaticItemHighLight::getRedPeace(), 1, kFootTag);
    green_ = green;
}

void HXStaticItem::showDirectionMark() {
    removeChildByTag(kDirectionTag, false);
    hang(*this, HXStaticItemHighLight::getDirectionPeace(direction), 2, kDirectionTag);
}

// Switching on may be repeated: old actions are stopped by tag, and the new ones move to fixed
// values, so lift and scale don't add up. Switching off puts height and scale back itself, as a
// stopped action leaves them wherever they were.
void HXStaticItem::highLight(bool on) {
    if (!on) {
        removeChildByTag(kFootTag, false);
        removeChildByTag(kShadowTag, false);
        removeChildByTag(kDirectionTag, false);
        container_->stopActionByTag(kLiftTag);
        stopActionByTag(kBounceTag);
        container_->setPosition(container_->getPositionX(), 0);
        setScale(1.0f);
        highlighted_ = false;
        return;
    }
    // Turns a red foot green and fetches the mark back if another piece has taken it since.
    if (!getChildByTag(kFootTag) || !green_) showFoot(true);
    container_->stopActionByTag(kLiftTag);
    auto lift = pel::MoveTo::create(0.15f, {0, 16});
    lift->setTag(kLiftTag);
    container_->runAction(lift);
    stopActionByTag(kBounceTag);
    // A quarter second in all: shrink to 0.9, stretch to 1.1 wide and 1.2 high, settle at 1.
    auto bounce = pel::Sequence::create(
        {pel::ScaleTo::create(0.05f, 0.9f), pel::ScaleTo::create(0.05f, 1.1f, 1.2f), pel::ScaleTo::create(0.15f, 1.0f)});
    bounce->setTag(kBounceTag);
    runAction(bounce);
    removeChildByTag(kShadowTag, false);
    hang(*this, HXStaticItemHighLight::getShadowPeace(), 0, kShadowTag);
    showDirectionMark();
    highlighted_ = true;
}

void HXStaticItem::setHighLightColor(bool ok) {
    // The colour alone isn't enough: green_ starts false, so a first request for red would be
    // skipped with no foot shown.
    if (getChildByTag(kFootTag) && green_ == ok) return;
    showFoot(ok);
}

void HXStaticItem::postProgressShow(float seconds) {
    // Lives until this method returns; the event carries just its address.
    UIProgressData data;
    data.elapsed = 0;
    data.duration = seconds;
    data.running = true;
    data.target = this;
    notify::post(notify::N_PLAYER_PROGRESS_SHOW, pel::EventData::object(&data));
}

void HXStaticItem::postProgressHide() {
    notify::post(notify::N_PLAYER_PROGRESS_HIDE, pel::EventData::object<HXStaticItem>(this));
}

void HXStaticItem::playerCook(float seconds) {
    scheduleOnce("playerCookFinish", seconds, [this](float) { onPlayerCookFinish(); });
    postProgressShow(seconds);
}

void HXStaticItem::onPlayerCookFinish() {
    postProgressHide();
    HXWorldHost::get().playerCookFinish(this);
}

void HXStaticItem::callPlayerJieZhang(HXPeople* customer) {
    if (customer) checkoutQueue_.push_back(pel::ptrOf(customer));
}

// Changes the queue as well as asking: customers destroyed while waiting are dropped, so on true
// the front one exists.
bool HXStaticItem::hasClientForPlayerToJieZhang() {
    std::erase_if(checkoutQueue_, [](const pel::Weak<HXPeople>& c) { return c.expired(); }); // walked off meanwhile
    return !checkoutQueue_.empty();
}

void HXStaticItem::playerJieZhang() {
    if (!hasClientForPlayerToJieZhang()) return;
    // Leaves the queue but stays here for the 2 s, which makes isPlayerJieZhangLock true. Callers
    // should ask that first, as a second call would replace this customer.
    currentCheckout_ = checkoutQueue_.front();
    checkoutQueue_.erase(checkoutQueue_.begin());
    scheduleOnce("playerJieZhangFinish", kJieZhangSeconds, [this](float) { onPlayerJieZhangFinish(); });
    postProgressShow(kJieZhangSeconds);
}

void HXStaticItem::onPlayerJieZhangFinish() {
    // Locking keeps the customer alive through jiezhangFinish. If it has gone meanwhile, the cast
    // gives null, nothing is settled and the bar is still hidden.
    pel::Ptr<HXPeople> customer = currentCheckout_.lock();
    currentCheckout_.reset();
    if (auto* paying = dynamic_cast<HXCustomer*>(customer.get())) paying->jiezhangFinish(false);
    postProgressHide();
}

// Timers go first, so no finish handler runs on the cleared state. The occupant and its lock are
// left as they are.
void HXStaticItem::clearPlayerOptions() {
    unschedule("playerCookFinish");
    unschedule("playerJieZhangFinish");
    postProgressHide();
    deliveryClaimed_ = false;
    caiYao_.reset();
    playerCookItem_.reset();
    checkoutQueue_.clear();
    currentCheckout_.reset(); // its settling was cancelled with the timer
}
