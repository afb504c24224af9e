/*
 * Moves a dish from the stove to a table by changing its owner and its way of moving. While
 * carried it is placed afresh each frame from its owner's position; both ways of putting it down
 * end that following before an action moves it to the tile in front of the customer. The player's
 * throw also reports to the world host when it lands.
 */
#include "world/HXCaiYao.h"

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "world/HXPeople.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"
#include "world/UTMathGeometry.h"

namespace {
// Raw and cooked pictures share an id and differ in the base number: id 5 gives "30005.png" raw
// and "20005.png" cooked.
std::string rawFrame(int pictureId) { return std::to_string(30000 + pictureId) + ".png"; }
std::string cookedFrame(int pictureId) { return std::to_string(20000 + pictureId) + ".png"; }

// Half a tile towards a facing, in pixels.
pel::Vec2 halfTileTowards(eDirection d) {
    switch (d) {
    case eDirection::UpLeft: return {-32, 16};
    case eDirection::UpRight: return {32, 16};
    case eDirection::DownRight: return {32, -16};
    case eDirection::DownLeft: return {-32, -16};
    default: return {0, 0};
    }
}
} // namespace

pel::Ptr<HXCaiYao> HXCaiYao::create(int pictureId, HXPeople* chef) {
    if (!chef) return nullptr;
    pel::Vec2 at = chef->getPosInFrontOfMe(1);
    auto dish = std::make_shared<HXCaiYao>();
    return dish->initFromData(pictureId, chef, at.x, at.y) ? dish : nullptr;
}

pel::Ptr<HXCaiYao> HXCaiYao::create(int pictureId, HXStaticItem* stove) {
    if (!stove) return nullptr;
    pel::Vec2 at = stove->getTilePos();
    auto dish = std::make_shared<HXCaiYao>();
    return dish->initFromData(pictureId, stove, at.x, at.y) ? dish : nullptr;
}

bool HXCaiYao::initFromData(int pictureId, HXVWorldObj* owner, float x, float y) {
    setOwner(owner);
    pictureId_ = pictureId;
    cooked_ = false;
    // A failure here leaves no picture, and both create() calls then return null, so the other
    // methods can use picture_ unchecked.
    if (!initFromTilePos(x, y)) return false;
    picture_ = pel::Sprite::create(rawFrame(pictureId));
    eDirection facing = owner ? owner->getDirection() : eDirection::Unset;
    if (facing == eDirection::UpLeft || facing == eDirection::DownRight) picture_->setScaleX(-1);
    picture_->setPosition(kMadeOffset);
    addChild(picture_);
    return true;
}

void HXCaiYao::setOwner(HXVWorldObj* owner) {
    owner_ = pel::ptrOf(owner);
}

// A lower place on the screen gives a higher order: y 200 gives -199, y 100 gives -99.
void HXCaiYao::validateOrder() { setLocalZOrder(static_cast<int>(1 - getPositionY())); }

void HXCaiYao::finishCook() {
    cooked_ = true;
    picture_->setDisplayFrame(cookedFrame(pictureId_));
}

void HXCaiYao::startDeliverBy(HXPeople* carrier) {
    // The owner must be set first, since the placing below reads its position and facing.
    setOwner(carrier);
    calcBelongsToPos();
    following_ = true;
    scheduleUpdate();
    picture_->setPosition(kCarriedOffset);
}

void HXCaiYao::update(float) {
    if (!following_) return;
    HXVWorldObj* owner = getOwner();
    if (owner && owner->getParent()) calcBelongsToPos(); // while the carrier is on the map
}

void HXCaiYao::calcBelongsToPos() {
    HXVWorldObj* owner = getOwner();
    if (!owner) return;
    // A carrier at (200, 100) facing UpLeft puts the dish at (168, 116), and the order then
    // follows from that new height.
    setPosition(owner->getPosition() + halfTileTowards(owner->getDirection()));
    validateOrder();
}

void HXCaiYao::putOnTable(HXPeople* customer, float seconds) {
    if (!customer) return;
    setOwner(customer);
    following_ = false;
    unscheduleUpdate();
    pel::Vec2 drawnAt = getPosition();
    pel::Vec2 table = customer->getPosInFrontOfMe(1);
    // setPos is used to find the table's pixel position; the dish then goes back to where it was
    // drawn, so the slide starts there without a jump.
    setPos(table.x, table.y);
    picture_->setPosition(kTableOffset);
    pel::Vec2 target = getPosition();
    setPosition(drawnAt);
    runAction(pel::EaseBackOut::create(pel::MoveTo::create(seconds, target)));
}

void HXCaiYao::playerPutOnTable(HXPeople* customer, float seconds) {
    if (!customer) return;
    setOwner(customer);
    following_ = false;
    unscheduleUpdate();
    pel::Vec2 table = customer->getPosInFrontOfMe(1);
    pel::Vec2 from = getPosition(), to = utmath::calcPxPosCenter(table);
    picture_->setPosition(kTableOffset);
    setLocalZOrder(0);
    // The curve rises above the start, then drops from over the table: from (100, 50) to (300,
    // 200) the control points are (200, 300) and (300, 350).
    pel::Vec2 c1{(from.x + to.x) / 2, from.y + 250}, c2{to.x, to.y + 150};
    runAction(pel::Sequence::create({pel::EaseSineInOut::create(pel::BezierTo::create(seconds, c1, c2, to)),
                                     pel::CallFunc::create([this] { onPlayerPutOnTableFinish(); })}));
}

void HXCaiYao::onPlayerPutOnTableFinish() {
    // The flight used a fixed order of 0, so the order by height is restored on landing. If the
    // owner has ended meanwhile, the host is given a null customer.
    validateOrder();
    HXWorldHost::get().playerDeliverFinish(this, dynamic_cast<HXPeople*>(getOwner()));
}
