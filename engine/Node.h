#pragma once
// The scene graph's node: a transform, children drawn in z-order, timers and actions.
//
// Nodes are shared objects: a parent holds its children, removing a child releases it, and
// anything that refers to a node without owning it keeps a std::weak_ptr. A node's timers and
// actions run only while it is part of the running scene; removing it from its parent stops them.

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel {

class Renderer;

template <class T> using Ptr = std::shared_ptr<T>;
template <class T> using Weak = std::weak_ptr<T>;

// Makes a node of type T and runs its init(); nullptr when init() fails.
template <class T, class... Args> Ptr<T> make(Args&&... args) {
    auto node = std::make_shared<T>();
    return node->init(std::forward<Args>(args)...) ? node : nullptr;
}
// A node constructed with `kept` (what it holds for life: the references it works with), then
// initialised with `args`; nullptr when init() fails.
template <class T, class Kept, class... Args> Ptr<T> makeWith(Kept&& kept, Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Kept>(kept));
    return node->init(std::forward<Args>(args)...) ? node : nullptr;
}

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    static Ptr<Node> create() { return make<Node>(); }
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init() { return true; }

    // Tree. Children are kept sorted by z-order, equal z-orders in the order they were added.
    void addChild(Ptr<Node> child, int zOrder = 0, int tag = kNoTag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Geometry, in the parent's space.
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Vec2 p) { position_ = p, moved(); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor, moved(); }
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size) { size_ = size, moved(); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s, moved(); }
    void setScaleX(float s) { scaleX_ = s, moved(); } // negative mirrors
    void setScaleY(float s) { scaleY_ = s, moved(); }
    float getRotation() const { return rotation_; } // degrees, clockwise
    void setRotation(float degrees) { rotation_ = degrees, moved(); }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Own opacity times every ancestor's: opacity cascades to children.
    uint8_t getDisplayedOpacity() const;
    Color3B getColor() const { return color_; }
    void setColor(Color3B color) { color_ = color; }

    // Kept from one call to the next until the node (or, for the world ones, an ancestor) moves.
    const Transform& getNodeToParentTransform() const;
    const Transform& getNodeToWorldTransform() const;
    const Transform& getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space (mirroring and rotation included).
    Rect getBoundingBox() const;
    // Visible and every ancestor visible.
    bool isVisibleInTree() const;
    // A modal node keeps every touch that lands on its content rectangle from whatever is drawn
    // below it: a card over the page it hides, a backdrop under an alert box. Only what is drawn
    // above it (its own children included) hears such a touch.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    // Lifecycle: a node is running while it is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every timer and action of this node and its descendants.
    void cleanup();

    // Timers (see Scheduler). They wait while the node is not running.
    void schedule(const std::string& key, float interval, Scheduler::Callback callback);
    void scheduleOnce(const std::string& key, float delay, Scheduler::Callback callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Actions.
    Action* runAction(ActionPtr action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Draws this node only (the renderer walks the tree). Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const Transform& world, uint8_t opacity);
    // From now on `drawer` draws this node's pictures, in among its own (a layer that sorts what
    // stands on a map by depth), whenever it is visible with all its ancestors; the renderer's walk
    // skips this node meanwhile. Null hands the drawing back.
    void setDrawnBy(const Ptr<Node>& drawer) { drawnBy_ = drawer; }
    bool isDrawnElsewhere() const;
    // Draws this node and its children in draw order, each child through renderer.drawTree: the
    // children with a negative z-order, the node, then the others. A node that mixes other pictures
    // in among its children overrides it.
    virtual void drawWithChildren(Renderer& renderer, const Transform& world, uint8_t opacity);

    // Calls `fn` for this node and its descendants in draw order: children with a negative z-order,
    // the node, then the other children.
    void visitInDrawOrder(const std::function<void(Node&)>& fn);

private:
    // The transforms kept: the node's own until it moves; the world one (and its inverse) while the
    // ancestors' are those it was made from. Each world transform made gets a new stamp, so that a
    // child can tell whether its parent's has changed since it made its own.
    struct TransformCache {
        Transform local, world, worldInverse;
        const Node* worldParent = nullptr;
        uint64_t parentStamp = 0, stamp = 0;
        bool localValid = false, worldValid = false, inverseValid = false;
    };
    void moved() { cache_.localValid = cache_.worldValid = false; }
    // Makes the world transform current and returns its stamp.
    uint64_t worldStamp() const;

    void insertChild(Ptr<Node> child);
    void detach(std::vector<Ptr<Node>>::iterator it, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    std::vector<int> childZ_; // the children's z-orders, in their order: ascending
    int zOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool modal_ = false;
    Weak<Node> drawnBy_;
    mutable TransformCache cache_;
};

// The owning pointer of a node reached through a plain pointer, as its own type (nullptr for
// nullptr): what a weak reference to it is taken from.
template <class T> Ptr<T> ptrOf(T* node) {
    return node ? std::static_pointer_cast<T>(node->shared_from_this()) : nullptr;
}

} // namespace pel
