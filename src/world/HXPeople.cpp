/*
 * Draws a character from stacked pictures and walks it over the map as a chain of timed moves.
 * moveTo stores a route, and moveOneStep takes one tile from it and calls itself again when that
 * tile's move ends, until endWalk reports the arrival. A route replaced in mid-step is picked up
 * at the next tile, so walking_, path_ and stepIndex_ have to change together. Facing and act both
 * go through setDirAct, which picks the matching pictures. Bubbles and emojis live elsewhere and
 * are reached by posted events.
 */
#include "world/HXPeople.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIHeadChatData.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "world/HXRule.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"
#include "world/UTMathGeometry.h"

#include <cstdlib>

namespace {
// Sitting raises the body by 15 and the head by only 8, so the head sinks towards the body.
constexpr pel::Vec2 kBodyStanding{0, 8.57f}, kBodySitting{0, 23.57f};
constexpr pel::Vec2 kHeadStanding{0, 77.57f}, kHeadSitting{0, 85.57f};
constexpr float kAlreadyThereDelay = 0.00001f;

bool isSeated(ePeopleAct act) { return act == ePeopleAct::Sitting || act == ePeopleAct::Eating; }


pel::ActionPtr tagged(pel::ActionPtr action, int tag) {
    action->setTag(tag);
    return action;
}
} // namespace

void HXPeople::prepareSpriteFrame() { pel::SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist"); }

pel::Ptr<HXPeople> HXPeople::create(int headId, int bodyId, eDirection d, float x, float y) {
    auto people = std::make_shared<HXPeople>();
    return people->initFromData(headId, bodyId, d, x, y) ? people : nullptr;
}

// Inside a destructor the virtual call reaches this class's removeNotify, not an override, so a
// subclass has to drop its own listeners. The derived part is already gone when the events below
// are posted: receivers may use the pointer to identify the character, not to call into it.
HXPeople::~HXPeople() {
    removeNotify();
    if (!pel::Director::alive()) return;
    // Whatever followed this character in the overlay goes with it.
    notify::post(notify::N_PEOPLE_EMOJI_HIDE, pel::EventData::object<HXPeople>(this));
    notify::post(notify::N_PEOPLE_HEADCHAT_HIDE, pel::EventData::object<HXPeople>(this));
}

bool HXPeople::initFromData(int headId, int bodyId, eDirection d, float x, float y) {
    if (!initFromTilePos(x, y)) return false;
    baseScale = 1.4f;
    setScale(baseScale);
    headId_ = headId;
    bodyId_ = bodyId;
    act_ = ePeopleAct::Stop;
    // Unset differs from a real facing, so the setDirAct call below does not return early and
    // gives the body its first picture.
    direction = eDirection::Unset;
    container_ = pel::Node::create();
    addChild(container_);
    body_ = pel::Sprite::create();
    body_->setAnchorPoint({0.5f, 0});
    body_->setPosition(kBodyStanding);
    head_ = pel::Sprite::create(getHeadFrame(headId, d));
    head_->setAnchorPoint({0.5f, 0.5f});
    head_->setPosition(kHeadStanding);
    container_->addChild(body_);
    container_->addChild(head_);
    // A uniform's cap sits on the head, so it follows the head's bobbing; its picture's bottom edge
    // is the head picture's.
    if (pel::SpriteFrameCache::get().getSpriteFrame(getCapFrame(bodyId, eDirection::Unset))) {
        cap_ = pel::Sprite::create(getCapFrame(bodyId, eDirection::Unset));
        cap_->setAnchorPoint({0.5f, 0});
        cap_->setPosition({head_->getContentSize().width / 2, 0});
        head_->addChild(cap_);
    }
    setDirAct(d, ePeopleAct::Stop);
    initNotify();
    return true;
}

std::string HXPeople::getPeopleName() const { return "子类提供"; }

std::string HXPeople::getCapFrame(int bodyId, eDirection d) {
    return "cap" + std::to_string(bodyId) + (isBackView(d) ? "T" : "B") + ".png";
}

std::string HXPeople::getHeadFrame(int headId, eDirection d) {
    return HXResUtil::getHeadFrame(headId, isBackView(d));
}

void HXPeople::setDirection(eDirection d) { setDirAct(d, act_); }

void HXPeople::setAct(ePeopleAct act) { setDirAct(direction, act); }

// The early return lets an animation run on: several tiles walked in one direction keep one cycle
// instead of restarting it at each tile. Walking calls this directly, so overrides of setDirection
// and setAct do not see the turn at each step.
void HXPeople::setDirAct(eDirection d, ePeopleAct act) {
    if (d == direction && act == act_) return;
    direction = d;
    act_ = act;
    if (!body_) return; // still being set up
    // The old loop has to go first, or two endless animations would set the body's frame in turn.
    body_->stopActionByTag(kBodyAnimTag);
    pel::AnimationPtr anim = HXResUtil::getBodyAnim(bodyId_, d, act);
    body_->setDisplayFrame(anim->frames.front()); // sized and drawn before the first frame steps
    // Walking and working frames are only for the eye: a run that draws nothing leaves them out.
    if (pel::Director::get().isDrawing())
        body_->runAction(tagged(pel::RepeatForever::create(pel::Animate::create(anim)), kBodyAnimTag));
    head_->setDisplayFrame(getHeadFrame(headId_, d));
    if (cap_) cap_->setDisplayFrame(getCapFrame(bodyId_, d));
    body_->setPosition(isSeated(act) ? kBodySitting : kBodyStanding);
    head_->setPosition(isSeated(act) ? kHeadSitting : kHeadStanding);
    // The left facings are the right ones mirrored. The flip sits on the container, leaving the
    // node's own scale alone.
    container_->setScaleX(d == eDirection::DownLeft || d == eDirection::UpLeft ? -1.0f : 1.0f);
}

void HXPeople::onTurboActive(const pel::EventData&) {}

void HXPeople::initNotify() {
    // Dropping the old subscription first keeps a repeated call from leaving two. The listener
    // captures this, so it must not outlive the character.
    removeNotify();
    turboListener_ = {pel::Director::get().events(),
                      pel::Director::get().events().listen(notify::N_TURBO_ACTIVE, [this](const pel::EventData& event) { onTurboActive(event); })};
}

void HXPeople::removeNotify() { turboListener_.reset(); }

// The code is cleared before posting, so a listener that answers with a new moveTo keeps the code
// it sets, and one arrival is not posted twice.
void HXPeople::onArrive() {
    if (arriveCode_ < 1) return;
    int code = arriveCode_;
    arriveCode_ = 0;
    notify::post(notify::PEOPLE_MOVE_ARRIVE_TARGET, code);
}

// Read at the start of each step, so a change of turbo shows from the next tile on.
float HXPeople::moveDuration() { return HXRule::paced(HXRule::kTickSeconds, world().isTurbo()); }

HXWorldHost& HXPeople::world() const { return HXWorldHost::get(); }

void HXPeople::setPos(float x, float y) {
    // A step still running would go on moving the node away from the new position.
    stopMove();
    HXVWorldObj::setPos(x, y);
}

// x decides first, y only refines it. From (10, 10), the tile (11, 10) gives DownRight, (9, 10)
// UpLeft, (10, 11) DownLeft and (10, 9) UpRight; the character's own tile keeps the present
// facing.
eDirection HXPeople::directFaceTo(int x, int y) const {
    int cx = static_cast<int>(tilePos.x), cy = static_cast<int>(tilePos.y);
    if (cx < x) return cy > y ? eDirection::UpRight : eDirection::DownRight;
    if (cx > x) return cy < y ? eDirection::DownLeft : eDirection::UpLeft;
    if (cy < y) return eDirection::DownLeft;
    if (cy > y) return eDirection::UpRight;
    return direction;
}

bool HXPeople::moveTo(int x, int y, int arriveCode, int near) {
    arriveCode_ = arriveCode;
    int cx = static_cast<int>(tilePos.x), cy = static_cast<int>(tilePos.y);
    // Counted in steps along the axes: from (3, 4) to (5, 5) is 2 + 1 = 3, so near = 3 needs no
    // walk and near = 2 does. During a step tilePos is already the tile ahead, so a new route
    // joins on there without a jump.
    int distance = std::abs(cx - x) + std::abs(cy - y);
    if (distance > near) {
        HXTrackFinder& finder = world().trackFinder();
        path_ = near < 1 ? finder.find(cx, cy, x, y) : finder.findNear(cx, cy, x, y, near);
        stepIndex_ = 0;
        if (path_.empty()) {
            if (!walking_) stopMove(); // a step under way ends by itself and finds nothing more
            return false;
        }
        if (!walking_) moveOneStep();
        return true;
    }
    if (!walking_) stopMove();
    // Deferred so that the caller has its result before onArrive runs, just as with a real walk.
    scheduleOnce("PeopleMoveAlreadyThere", kAlreadyThereDelay, [this](float) { onArrive(); });
    return true;
}

void HXPeople::stopMove() {
    path_.clear();
    stepIndex_ = 0;
    stopActionByTag(kStepTag);
    walking_ = false;
    setAct(ePeopleAct::Stop);
}

void HXPeople::moveOneStep() {
    validateOrder();
    // An empty path means the route was lost, so the walk stops without an arrival. A finished
    // route still holds its tiles, with stepIndex_ at its size, and goes on to endWalk.
    if (path_.empty()) {
        stopMove();
        return;
    }
    if (stepIndex_ < path_.size()) {
        stopActionByTag(kStepTag);
        pel::Vec2 next = path_[stepIndex_++];
        // The facing is worked out from tilePos, so it has to come before tilePos takes the next
        // tile; afterwards both would be equal and the character would not turn.
        setDirAct(directFaceTo(static_cast<int>(next.x), static_cast<int>(next.y)), walkingAct_);
        tilePos = next;
        walking_ = true;
        // A step away from the viewer goes behind what stands beside the tile ahead from its start; a
        // step towards the viewer keeps the depth of the tile left until the next one is reached.
        const int ahead = utmath::calcWorldZOrder(utmath::calcPxPosCenter(next).y);
        if (ahead < getLocalZOrder()) setLocalZOrder(ahead);
        runAction(tagged(pel::Sequence::create({pel::MoveTo::create(moveDuration(), utmath::calcPxPosCenter(next)),
                                                pel::CallFunc::create([this] { moveOneStep(); })}),
                         kStepTag));
        return;
    }
    endWalk();
}

// onArrive comes last because it may start a new walk: with walking_ still true, moveTo would
// store the route but start no step.
void HXPeople::endWalk() {
    setAct(ePeopleAct::Stop);
    walking_ = false;
    path_.clear();
    stepIndex_ = 0;
    onArrive();
}

void HXPeople::headChat(const std::string& text, bool stays) {
    // The data is a local passed by address, so a receiver has to copy whatever it wants to keep.
    UIHeadChatData data{this, text, stays};
    notify::post(notify::N_PEOPLE_HEADCHAT_SHOW, pel::EventData::object(&data));
}

void HXPeople::hideChat() {
    notify::post(notify::N_PEOPLE_HEADCHAT_HIDE, pel::EventData::object<HXPeople>(this));
}

void HXPeople::setHeadYoyoEnable(bool on) {
    if (on == headYoyo_) return;
    if (!on) {
        head_->stopActionByTag(kHeadYoyoTag);
        head_->stopActionByTag(kHeadSmileTag);
    } else {
        // One round lasts 3 s: about 2 s upright, then 1 s tilted by 15 degrees and shifted to the
        // side.
        auto bob = pel::Sequence::create({pel::RotateTo::create(0.005f, 0), pel::MoveTo::create(0.005f, kHeadStanding),
                                          pel::DelayTime::create(1.99f), pel::RotateTo::create(0.005f, 15),
                                          pel::MoveTo::create(0.005f, {6.25f, 76.27f}), pel::DelayTime::create(0.99f)});
        head_->runAction(tagged(pel::RepeatForever::create(bob), kHeadYoyoTag));
        auto smile = pel::Animate::create(HXResUtil::getHeadSmileAnim(headId_));
        head_->runAction(tagged(pel::RepeatForever::create(smile), kHeadSmileTag));
    }
    headYoyo_ = on;
}

pel::Rect HXPeople::partBox(const pel::Node& part) const {
    // The container only mirrors; its flip is left out so the box does not jump with the facing.
    return getNodeToParentTransform().applyToRect(part.getBoundingBox());
}

bool HXPeople::hitTest(pel::Vec2 p) const {
    return partBox(*body_).containsPoint(p) || partBox(*head_).containsPoint(p);
}

// The smallest box around both parts: a body from y 0 to 60 and a head from 50 to 110 give a
// height of 110. It can include corners that hitTest rejects.
pel::Rect HXPeople::getGuideBoundingBox() const {
    pel::Rect a = partBox(*body_), b = partBox(*head_);
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}
