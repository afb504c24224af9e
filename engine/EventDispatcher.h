#pragma once
// Custom events by name, touch listeners, the back key and the zoom of a mouse wheel.
//
// Custom events are delivered synchronously inside post(), to the listeners of that name in the
// order they registered. A listener may post (nested posts are delivered at once), and may add or
// remove listeners — its own included — during a delivery: a listener removed before its turn is
// not called, one added during a delivery first hears the next post.
//
// An object that listens for as long as it lives keeps the Subscription that listen(name, obj,
// &T::fn) returns: the handler is removed when the subscription ends, and a node is kept alive for
// the length of each call (a reaction may close a panel and so release it), a node that has ended
// hearing nothing.

#include "engine/EventData.h"
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pel {

class EventDispatcher;
class Node;

// One handler of a custom event, removed when the subscription ends (or is reset). It may outlive
// its dispatcher: it then removes nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventDispatcher& dispatcher, uint64_t id);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset();
    bool active() const { return id_ != 0 && !dispatcher_.expired(); }

private:
    std::weak_ptr<EventDispatcher*> dispatcher_;
    uint64_t id_ = 0;
};

class EventDispatcher {
public:
    using ListenerId = uint64_t;
    using Handler = std::function<void(const EventData&)>;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId listen(const std::string& name, Handler handler);
    void remove(ListenerId id);
    // `fn` of `obj` hears `name` until the returned subscription ends; keep it beside the handler
    // (a member of `obj`). A node (owned, as make() makes it) is reached through a weak reference,
    // held for the call.
    template <class T, class Owner>
        requires std::is_base_of_v<Owner, T>
    [[nodiscard]] Subscription listen(const std::string& name, T* obj, void (Owner::*fn)(const EventData&)) {
        if constexpr (std::is_base_of_v<Node, T>) {
            std::weak_ptr<Node> weak = obj->weak_from_this();
            return {*this, listen(name, [weak, fn](const EventData& e) {
                        if (auto self = weak.lock()) (static_cast<T*>(self.get())->*fn)(e);
                    })};
        } else {
            return {*this, listen(name, [obj, fn](const EventData& e) { (obj->*fn)(e); })};
        }
    }
    // By view, so posting a constant name builds no string.
    void post(std::string_view name, const EventData& data = {});
    std::size_t listenerCount(std::string_view name) const;

    // Touch listeners. Order of the one-by-one kind: fixed priorities below 0 (lowest first), then
    // listeners attached to nodes, the node drawn on top first, then fixed priorities from 1 up.
    // A node listener hears touches only while its node is running and visible (with every
    // ancestor). A touch that lands on a modal node (Node::setModal) is swallowed there: the
    // listeners of what is drawn below it, and the fixed priorities from 1 up, never hear it.
    void addTouchListener(std::shared_ptr<TouchListener> listener, int fixedPriority);
    void addTouchListener(std::shared_ptr<TouchListener> listener, Node* node);
    void removeTouchListener(const TouchListener* listener);
    void addMultiTouchListener(std::shared_ptr<MultiTouchListener> listener, Node* node);
    void addMultiTouchListener(std::shared_ptr<MultiTouchListener> listener, int fixedPriority);
    void removeMultiTouchListener(const MultiTouchListener* listener);
    // Its id ends it through remove() or a Subscription, as a custom event's does.
    ListenerId addBackKeyListener(std::function<void()> handler);
    // A zoom by `factor` (above 1: closer) about the point `at` (world coordinates): a mouse wheel's.
    using ZoomHandler = std::function<void(Vec2 at, float factor)>;
    ListenerId addZoomListener(ZoomHandler handler);
    // The mouse wheel over a node (a list that scrolls): the newest listener whose node is running
    // and visible is asked first; one returning true takes the notches. Removed with its node. Over
    // a modal node only the listeners drawn above it are asked, and the notches count as taken.
    using WheelHandler = std::function<bool(Vec2 location, float notches)>;
    void addWheelListener(WheelHandler handler, Node* node);
    void removeWheelListener(const Node* node);
    // Offers wheel notches at a world point; false when no listener took them.
    bool wheel(Vec2 location, float notches);
    // The player has left the game: every touch, back key, wheel and zoom from now on is dropped,
    // and the touches held now end without a word to their listeners. clear() opens input again.
    void closeInput();
    bool isInputClosed() const { return inputClosed_; }

    // Input from the back end or a test: finger ids and their positions in world coordinates.
    using TouchPoints = std::vector<std::pair<int, Vec2>>;
    void touchesBegan(const TouchPoints& points);
    void touchesMoved(const TouchPoints& points);
    void touchesEnded(const TouchPoints& points);
    void touchesCancelled(const TouchPoints& points);
    void backKeyPressed();
    // A zoom at a point that a modal node covers is dropped: the map below stays as it is.
    void zoomed(Vec2 at, float factor);

    // One input as it entered through the calls above, for a recorder of replays.
    struct Input {
        enum class Kind { Began, Moved, Ended, Cancelled, Back, Zoom, Wheel } kind = Kind::Back;
        TouchPoints points; // the touches
        Vec2 at;            // zoom and wheel
        float amount = 0;   // the zoom's factor, the wheel's notches
    };
    // Hears every input before it is delivered; empty: nobody. The same input given back to
    // deliver() plays out as it did.
    void setInputTap(std::function<void(const Input&)> tap) { inputTap_ = std::move(tap); }
    void deliver(const Input& input);

    // Drops the touch listeners attached to a node that has ended.
    void forgetNode(const Node* node);
    void clear();

private:
    struct Listener {
        ListenerId id;
        Handler handler;
        bool alive = true;
    };
    // A touch or multi-touch listener with its priority: fixed, or its node's draw order.
    template <class L> struct TouchListenerEntry {
        std::shared_ptr<L> listener;
        int fixedPriority = 0;
        const Node* node = nullptr;
        std::weak_ptr<Node> nodeRef;
        uint64_t order = 0;
        std::size_t drawKey = 0; // while being ordered: where its node stands in the draw order
    };
    using TouchEntry = TouchListenerEntry<TouchListener>;
    using MultiEntry = TouchListenerEntry<MultiTouchListener>;
    struct ActiveTouch {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> claimedBy;
        bool swallowed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };
    class DrawOrder;

    std::vector<MultiEntry> orderedMultiListeners() const;
    // With `order`, the node listeners carry their draw keys; without it, the scene's draw order is
    // read only when more than one node listener needs sorting.
    template <class Entry> std::vector<Entry> ordered(const std::vector<Entry>& entries, const DrawOrder* order) const;
    void continueTouches(const TouchPoints& points, Phase phase);
    void deliverMulti(const std::vector<Touch*>& touches, int phase);

    // Looked up by string view as well as by string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Listener>>, NameHash, std::equal_to<>> listeners_;
    std::unordered_map<ListenerId, std::string> nameOf_;
    int delivering_ = 0;
    uint64_t clears_ = 0; // clear() calls, so that a delivery stops after one
    ListenerId nextId_ = 1;

    std::vector<TouchEntry> touchListeners_;
    std::vector<MultiEntry> multiListeners_;
    std::unordered_map<int, ActiveTouch> activeTouches_;
    std::vector<std::shared_ptr<Listener>> backKeyListeners_;
    struct ZoomListener {
        ListenerId id;
        ZoomHandler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<ZoomListener>> zoomListeners_;
    struct WheelEntry {
        std::shared_ptr<WheelHandler> handler;
        const Node* node = nullptr;
        std::weak_ptr<Node> nodeRef;
    };
    std::vector<WheelEntry> wheelListeners_;
    uint64_t nextOrder_ = 0;
    std::function<void(const Input&)> inputTap_;
    bool inputClosed_ = false;
    // Read by the subscriptions: empty once the dispatcher has ended.
    std::shared_ptr<EventDispatcher*> self_ = std::make_shared<EventDispatcher*>(this);
    friend class Subscription;
};

} // namespace pel
