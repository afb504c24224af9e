/*
 * Keeps a tree of nodes and turns changes of position, parent or running state into work for the
 * renderer, the scheduler and the action manager. Children sit in two parallel arrays, the
 * pointers and their z-orders, which are always changed together. Entering and leaving the scene
 * travels down the tree, resuming or pausing the timers and actions that the Director's managers
 * hold under the node's address. World transforms are made on demand: asking for one walks up to
 * the root and remakes only what a move or a new parent has outdated.
 */
#include "engine/Node.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pel {

namespace {
Scheduler& scheduler() { return Director::get().scheduler(); }
ActionManager& actions() { return Director::get().actions(); }
} // namespace

Node::Node() = default;

// Children may outlive their parent when something else holds them, so their plain back pointers
// are cleared. The managers know the node by its address and must forget it here, unless the
// Director is already gone.
Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
    if (Director::alive()) {
        scheduler().unscheduleAll(this);
        actions().removeAllFor(this);
        Director::get().events().forgetNode(this);
    }
}

// The search finds the slot after the last equal z-order: 0 added to {0, 0, 5} goes to index 2.
// The same index serves both arrays.
void Node::insertChild(Ptr<Node> child) {
    const auto z = std::upper_bound(childZ_.begin(), childZ_.end(), child->zOrder_);
    const auto at = z - childZ_.begin();
    childZ_.insert(z, child->zOrder_);
    children_.insert(children_.begin() + at, std::move(child));
}

void Node::addChild(Ptr<Node> child, int zOrder, int tag) {
    if (!child || child.get() == this) return;
    // Moving from another parent skips cleanup, so timers and actions survive the move, paused
    // until the node runs again.
    if (child->parent_) child->removeFromParent(false);
    child->zOrder_ = zOrder;
    if (tag != kNoTag) child->tag_ = tag;
    child->parent_ = this;
    // The pointer is taken before the move empties `child`. Entering comes last, when the node is
    // already in the list and knows its parent.
    Node* raw = child.get();
    insertChild(std::move(child));
    if (running_) raw->onEnter();
}

// The child leaves both arrays before its callbacks run, so these see a consistent list and cannot
// upset `it`. Its parent_ stays set through onExit and cleanup. The z-order goes first because its
// index is computed from `it`, which erasing from children_ invalidates.
void Node::detach(std::vector<Ptr<Node>>::iterator it, bool cleanupChild) {
    Ptr<Node> child = *it; // keep it alive until it has left
    childZ_.erase(childZ_.begin() + (it - children_.begin()));
    children_.erase(it);
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
}

// A pointer that is not among the children is only compared, never followed, and nothing happens.
void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) detach(it, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Ptr<Node>> old;
    // The list is emptied before any callback runs, so a child added meanwhile goes into the fresh
    // list and stays.
    old.swap(children_);
    childZ_.clear();
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
    }
}

// Looks at direct children only; with duplicate tags the first in z-order wins.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int zOrder) {
    if (!parent_) {
        zOrder_ = zOrder;
        return;
    }
    // The node moves to just after the last sibling of its new z-order, as if removed and added
    // again, but by rotating the siblings in between instead of erasing and inserting. The search
    // runs over the parent's copy of its children's z-orders, so it reads no sibling's node.
    auto& siblings = parent_->children_;
    auto& zs = parent_->childZ_;
    // Finds the first sibling with the old z-order, then steps through its equals to this node. It
    // must run before zOrder_ and zs change.
    std::size_t self = static_cast<std::size_t>(std::lower_bound(zs.begin(), zs.end(), zOrder_) - zs.begin());
    while (siblings[self].get() != this) ++self;
    zOrder_ = zOrder;
    zs[self] = zOrder;
    auto rotate = [&](std::size_t first, std::size_t middle, std::size_t last) {
        std::rotate(siblings.begin() + first, siblings.begin() + middle, siblings.begin() + last);
        std::rotate(zs.begin() + first, zs.begin() + middle, zs.begin() + last);
    };
    // With zs {0, 1, 1, 3}, moving the first node to 1 rotates the range 0 to 3 and leaves it at
    // index 2. With {0, 1, 3}, moving the last to 0 rotates from index 1 and leaves it there. Both
    // searches leave out the node's own entry, which may be out of order until the rotation.
    const std::size_t next = self + 1;
    if (next < zs.size() && zs[next] <= zOrder)
        rotate(self, next, static_cast<std::size_t>(std::upper_bound(zs.begin() + next, zs.end(), zOrder) - zs.begin()));
    else if (self > 0 && zs[self - 1] > zOrder)
        rotate(static_cast<std::size_t>(std::upper_bound(zs.begin(), zs.begin() + self, zOrder) - zs.begin()), self, next);
}

// Each step rounds down: 128 under a parent of 128 gives 16384 / 255 = 64. The value never exceeds
// 255, so the final cast loses nothing.
uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

const Transform& Node::getNodeToParentTransform() const {
    if (cache_.localValid) return cache_.local;
    // translate(position) * rotate * scale * translate(-anchor in points)
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f; // clockwise
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Vec2 anchorPoints{anchor_.x * size_.width, anchor_.y * size_.height};
    Transform& t = cache_.local;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Places the anchor point exactly on position_. For a 100 x 50 node anchored at its middle,
    // scaled by 2 and placed at (200, 100) unrotated, the origin lands at (100, 50).
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    cache_.localValid = true;
    return t;
}

uint64_t Node::worldStamp() const {
    // One counter serves all nodes, so no two world transforms share a stamp. It starts handing
    // out 1, which leaves 0 to mean "no parent".
    static uint64_t lastStamp = 0;
    // The recursion brings the ancestors up to date first, so parent_->cache_.world can be used
    // below. A moved ancestor gets a new stamp, which no longer matches its child's parentStamp,
    // and so on down to this node.
    const uint64_t parentStamp = parent_ ? parent_->worldStamp() : 0;
    if (cache_.worldValid && cache_.worldParent == parent_ && cache_.parentStamp == parentStamp) return cache_.stamp;
    const Transform& local = getNodeToParentTransform();
    cache_.world = parent_ ? parent_->cache_.world * local : local;
    cache_.worldParent = parent_;
    cache_.parentStamp = parentStamp;
    cache_.stamp = ++lastStamp;
    cache_.worldValid = true;
    cache_.inverseValid = false;
    return cache_.stamp;
}

const Transform& Node::getNodeToWorldTransform() const {
    worldStamp();
    return cache_.world;
}

// The inverse is made only when asked for, and again only after worldStamp has remade the world
// transform.
const Transform& Node::getWorldToNodeTransform() const {
    worldStamp();
    if (!cache_.inverseValid) {
        cache_.worldInverse = cache_.world.inverse();
        cache_.inverseValid = true;
    }
    return cache_.worldInverse;
}
Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::onEnter() {
    running_ = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    // A child may remove itself or a sibling while entering.
    auto children = children_;
    // The copy keeps the children alive during the loop. One that was removed has another parent_
    // or none; one that was removed and added again has already entered through addChild, as
    // running_ is set.
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

// Mirrors onEnter: descendants leave first, while this node still counts as running. Timers and
// actions are paused, not dropped, so a later onEnter resumes them.
void Node::onExit() {
    auto children = children_;
    for (auto& child : children)
        if (child->running_) child->onExit();
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    running_ = false;
}

void Node::cleanup() {
    scheduler().unscheduleAll(this);
    actions().removeAllFor(this);
    if (!running_) scheduler().pauseTarget(this); // timers scheduled later wait for onEnter
    for (auto& child : children_) child->cleanup();
}

void Node::schedule(const std::string& key, float interval, Scheduler::Callback callback) {
    if (!running_) scheduler().pauseTarget(this);
    scheduler().schedule(this, key, interval, std::move(callback));
}

void Node::scheduleOnce(const std::string& key, float delay, Scheduler::Callback callback) {
    if (!running_) scheduler().pauseTarget(this);
    scheduler().scheduleOnce(this, key, delay, std::move(callback));
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAll(this);
    if (!running_) scheduler().pauseTarget(this);
}

void Node::scheduleUpdate(int priority) {
    if (!running_) scheduler().pauseTarget(this);
    // The callback holds a plain `this`, so it must be unscheduled before the node ends; the
    // destructor sees to that.
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, priority);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }
void Node::update(float) {}

// An action started while the node is not running is added paused, and onEnter resumes it.
Action* Node::runAction(ActionPtr action) { return actions().add(std::move(action), this, !running_); }
void Node::stopAction(Action* action) { actions().remove(action); }
void Node::stopAllActions() { actions().removeAllFor(this); }
void Node::stopActionByTag(int tag) { actions().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().countFor(this); }

void Node::draw(Renderer&, const Transform&, uint8_t) {}

// A drawer that has ended or is hidden gives false, so the node is drawn in its usual place again.
bool Node::isDrawnElsewhere() const {
    if (drawnBy_.expired()) return false;
    const Ptr<Node> drawer = drawnBy_.lock();
    return drawer && drawer->isVisibleInTree();
}

void Node::drawWithChildren(Renderer& renderer, const Transform& world, uint8_t opacity) {
    // A copy: drawing must not be disturbed by a node that changes its parent's children.
    const auto children = children_;
    std::size_t i = 0;
    // The list is sorted, so the negative z-orders come first and one index serves both loops:
    // with {-2, -1, 0, 3} the node is drawn between the second and third child.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) renderer.drawTree(*children[i], world, opacity);
    draw(renderer, world, opacity);
    for (; i < children.size(); ++i) renderer.drawTree(*children[i], world, opacity);
}

// Walks the live list, not a copy, so `fn` must not add, remove or reorder children. Hidden nodes
// are visited too.
void Node::visitInDrawOrder(const std::function<void(Node&)>& fn) {
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visitInDrawOrder(fn);
    fn(*this);
    for (; i < children_.size(); ++i) children_[i]->visitInDrawOrder(fn);
}

} // namespace pel
