/*
 * Routes named events and player input to registered handlers. Named events go through post(),
 * which walks the live list and flags removed listeners instead of erasing them under the walk.
 * Touches are offered in an order computed from priorities and the running scene's draw order; the
 * listeners that claim a finger are stored with it and hear its moves and its end without being
 * sorted again. What nobody swallows then goes to the multi-touch listeners as one batch. Handlers
 * may change the lists while they run, so the input paths walk copies and look active touches up
 * again by id.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>
#include <optional>

namespace pel {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// Only a weak reference to the dispatcher's self_ is kept, so it expires together with the
// dispatcher.
Subscription::Subscription(EventDispatcher& dispatcher, uint64_t id) : dispatcher_(dispatcher.self_), id_(id) {}

// The source is left with id 0, so its destructor removes nothing and the handler has one owner.
Subscription::Subscription(Subscription&& other) noexcept
    : dispatcher_(std::move(other.dispatcher_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The handler held until now is removed before the other's is taken over. Without the
        // self-assignment check above, this would end the very subscription being assigned.
        reset();
        dispatcher_ = std::move(other.dispatcher_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::reset() {
    if (id_ == 0) return;
    if (auto dispatcher = dispatcher_.lock()) (*dispatcher)->remove(id_);
    id_ = 0;
    dispatcher_.reset();
}

EventDispatcher::ListenerId EventDispatcher::listen(const std::string& name, Handler handler) {
    // Custom events, back key and zoom draw ids from this one counter, so an id alone tells
    // remove() which listener is meant. It starts at 1, which leaves 0 to mean an empty
    // subscription.
    ListenerId id = nextId_++;
    listeners_[name].push_back(std::make_shared<Listener>(Listener{id, std::move(handler)}));
    nameOf_[id] = name;
    return id;
}

void EventDispatcher::remove(ListenerId id) {
    auto n = nameOf_.find(id);
    // An id without a name belongs to a back key or zoom listener, or to one already removed, in
    // which case nothing matches below.
    if (n == nameOf_.end()) {
        auto drop = [id](const auto& l) {
            if (l->id != id) return false;
            // backKeyPressed() and zoomed() walk copies of these lists that share the same
            // entries, so the flag stops a listener removed in mid-walk from being called although
            // the copy still holds it.
            l->alive = false;
            return true;
        };
        std::erase_if(backKeyListeners_, drop);
        std::erase_if(zoomListeners_, drop);
        return;
    }
    auto& list = listeners_[n->second];
    for (auto& l : list)
        if (l->id == id) l->alive = false;
    // During a delivery the list is being walked: leave the dead entry for the next post to sweep.
    if (delivering_ == 0) std::erase_if(list, [](const auto& l) { return !l->alive; });
    nameOf_.erase(n);
}

void EventDispatcher::post(std::string_view name, const EventData& data) {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return;
    // Those listening when the post began hear it: listeners added meanwhile come after the count
    // taken here, removed ones keep their place (flagged) until no delivery runs, and a clear
    // ends the delivery. Each is held while its handler runs.
    const std::vector<std::shared_ptr<Listener>>& list = found->second;
    const std::size_t count = list.size();
    const uint64_t clears = clears_;
    ++delivering_;
    for (std::size_t i = 0; i < count && clears_ == clears; ++i) {
        const std::shared_ptr<Listener> listener = list[i];
        if (listener->alive) listener->handler(data);
    }
    --delivering_;
    // Only the outermost delivery sweeps, since an outer post may be walking this same list by
    // index. The name is looked up again because a handler may have added names or cleared the
    // map, which can invalidate the iterator.
    if (delivering_ == 0) {
        auto again = listeners_.find(name);
        if (again != listeners_.end()) std::erase_if(again->second, [](const auto& l) { return !l->alive; });
    }
}

std::size_t EventDispatcher::listenerCount(std::string_view name) const {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return 0;
    // Entries removed during a delivery may still be in the list, so only live ones are counted.
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(), [](const auto& l) { return l->alive; }));
}

void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, int fixedPriority) {
    // A null node marks the entry as one of fixed priority. The running order number settles ties
    // by time of registration.
    touchListeners_.push_back({std::move(listener), fixedPriority, nullptr, {}, nextOrder_++});
}

void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* node) {
    // The raw pointer serves as an identity for lookups and for forgetNode(); the weak reference
    // tells whether the node still exists. The node is dereferenced here, so it must not be null.
    touchListeners_.push_back({std::move(listener), 0, node, node->weak_from_this(), nextOrder_++});
}

void EventDispatcher::removeTouchListener(const TouchListener* listener) {
    // Every entry of this listener goes, however often it was added. A touch it has already
    // claimed holds its own reference, so the listener still hears that touch through to its end.
    std::erase_if(touchListeners_, [listener](const TouchEntry& e) { return e.listener.get() == listener; });
}

void EventDispatcher::addMultiTouchListener(std::shared_ptr<MultiTouchListener> listener, Node* node) {
    multiListeners_.push_back({std::move(listener), 0, node, node->weak_from_this(), nextOrder_++});
}

void EventDispatcher::addMultiTouchListener(std::shared_ptr<MultiTouchListener> listener, int fixedPriority) {
    multiListeners_.push_back({std::move(listener), fixedPriority, nullptr, {}, nextOrder_++});
}

void EventDispatcher::removeMultiTouchListener(const MultiTouchListener* listener) {
    std::erase_if(multiListeners_, [listener](const MultiEntry& e) { return e.listener.get() == listener; });
}

EventDispatcher::ListenerId EventDispatcher::addBackKeyListener(std::function<void()> handler) {
    ListenerId id = nextId_++;
    // The handler takes no argument, so it is wrapped to fit Listener, and the event data it is
    // given is ignored.
    backKeyListeners_.push_back(std::make_shared<Listener>(
        Listener{id, [h = std::move(handler)](const EventData&) { h(); }}));
    return id;
}

EventDispatcher::ListenerId EventDispatcher::addZoomListener(ZoomHandler handler) {
    ListenerId id = nextId_++;
    zoomListeners_.push_back(std::make_shared<ZoomListener>(ZoomListener{id, std::move(handler)}));
    return id;
}

void EventDispatcher::forgetNode(const Node* node) {
    // Addresses alone are compared, so this works even when the weak references to the node have
    // already expired. Custom event handlers are not touched here; they end with their
    // subscriptions.
    std::erase_if(touchListeners_, [node](const TouchEntry& e) { return e.node == node; });
    std::erase_if(multiListeners_, [node](const MultiEntry& e) { return e.node == node; });
    std::erase_if(wheelListeners_, [node](const WheelEntry& e) { return e.node == node; });
}

void EventDispatcher::clear() {
    // The new count makes a running post() stop before it reads its list again, which the next
    // line destroys. The id counter is not reset, so a subscription left from before cannot remove
    // a listener added later. Held touches are dropped without an end or cancel call, and the
    // input tap stays.
    ++clears_;
    listeners_.clear();
    nameOf_.clear();
    touchListeners_.clear();
    multiListeners_.clear();
    activeTouches_.clear();
    backKeyListeners_.clear();
    zoomListeners_.clear();
    wheelListeners_.clear();
    inputClosed_ = false;
}

// The running scene as it is drawn, read once for a dispatch: a key for each node that sorts what
// is asked first (the higher, the earlier), and the modal nodes that can be seen. A node's listeners
// sort at 2i + 1 for its draw index i; a modal node blocks at 2f, f the draw index of the first-drawn
// node of its subtree, so its whole subtree (children drawn behind it too) stands above its block
// and everything drawn before it below.
class EventDispatcher::DrawOrder {
public:
    explicit DrawOrder(Node* scene) {
        // Without a running scene the index stays empty: each listener key is then 0 and no point
        // is blocked.
        if (!scene || !scene->isRunning()) return;
        std::size_t i = 0;
        scene->visitInDrawOrder([&](Node& n) {
            index_[&n] = i++;
            if (n.isModal()) modal_.push_back(&n);
        });
    }

    std::size_t listenerKey(const Node* node) const {
        auto found = index_.find(node);
        // A node outside the running scene gets 0, below the lowest key of a drawn one, which is
        // 1.
        return found == index_.end() ? 0 : 2 * found->second + 1;
    }

    // The highest block of a visible modal node whose content holds the world point, if any.
    std::optional<std::size_t> blockAt(Vec2 world) const {
        std::optional<std::size_t> top;
        for (const Node* modal : modal_) {
            if (!modal->isVisibleInTree()) continue;
            const Size size = modal->getContentSize();
            // The point is brought into the modal node's own space, where its content is a plain
            // rectangle from the origin.
            if (!Rect(0, 0, size.width, size.height).containsPoint(modal->convertToNodeSpace(world))) continue;
            const Node* first = modal;
            // A child with a negative z order is drawn before its parent, so following such front
            // children leads to the first-drawn node. This counts on the children being sorted by
            // z order. For a modal node at draw index 5 with one such child at 4, the block is 8:
            // the child's listeners at 9 stand above it, and a node at index 3, with key 7, below.
            while (!first->getChildren().empty() && first->getChildren().front()->getLocalZOrder() < 0)
                first = first->getChildren().front().get();
            const std::size_t block = 2 * index_.at(first);
            if (!top || block > *top) top = block;
        }
        return top;
    }

private:
    std::unordered_map<const Node*, std::size_t> index_;
    std::vector<const Node*> modal_;
};

// Returns copies of the entries that may hear input now, so handlers can add or remove listeners
// while the result is walked. Priorities -5, 2, 0 and -1 with some node listeners come out as -5,
// -1, the nodes, 0, 2.
template <class Entry>
std::vector<Entry> EventDispatcher::ordered(const std::vector<Entry>& entries, const DrawOrder* order) const {
    std::vector<Entry> before, attached, after;
    for (const Entry& e : entries) {
        if (e.node) {
            auto node = e.nodeRef.lock();
            if (node && node->isRunning() && node->isVisibleInTree() && e.listener->enabled) attached.push_back(e);
        } else if (e.listener->enabled) {
            (e.fixedPriority < 0 ? before : after).push_back(e);
        }
    }
    auto byPriority = [](const Entry& a, const Entry& b) {
        return a.fixedPriority != b.fixedPriority ? a.fixedPriority < b.fixedPriority : a.order < b.order;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::optional<DrawOrder> own;
    // Reading the draw order walks the whole scene, so it is skipped when there is nothing to
    // sort. `own` is declared outside this branch because `order` points into it until the sort is
    // done.
    if (!order && attached.size() > 1) order = &own.emplace(Director::get().getRunningScene());
    if (order) {
        // Topmost first: the reverse of the draw order of the running scene.
        for (Entry& e : attached) e.drawKey = order->listenerKey(e.node);
        // Listeners on the same node have equal keys, and the stable sort leaves them in the order
        // they were added.
        std::stable_sort(attached.begin(), attached.end(), [](const Entry& a, const Entry& b) { return a.drawKey > b.drawKey; });
    }
    before.insert(before.end(), attached.begin(), attached.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

std::vector<EventDispatcher::MultiEntry> EventDispatcher::orderedMultiListeners() const {
    return ordered(multiListeners_, nullptr);
}

void EventDispatcher::deliverMulti(const std::vector<Touch*>& touches, int phase) {
    if (touches.empty()) return;
    // Each listener in the list hears the whole batch; none of them can take it from the others.
    // The phases 0 to 3 are began, moved, ended and cancelled.
    for (const MultiEntry& e : orderedMultiListeners()) {
        const MultiTouchListener& l = *e.listener;
        const MultiTouchListener::Handler* h = phase == 0   ? &l.onBegan
                                               : phase == 1 ? &l.onMoved
                                               : phase == 2 ? &l.onEnded
                                                            : &l.onCancelled;
        if (*h) (*h)(touches);
    }
}

void EventDispatcher::touchesBegan(const TouchPoints& points) {
    // The tap comes before the check for closed input, so it also hears input that is then
    // dropped.
    if (inputTap_) inputTap_({Input::Kind::Began, points, {}, 0});
    if (inputClosed_) return;
    std::vector<int> ids;
    for (const auto& [id, location] : points) {
        ActiveTouch& active = activeTouches_[id];
        // A finger id that begins again starts afresh, with no claims left from its earlier touch.
        active = ActiveTouch{};
        active.touch = {id, location, location, location};
        ids.push_back(id);
        // Read anew for each finger, since the handlers of the one before may have opened or
        // closed a panel.
        const DrawOrder order(Director::get().getRunningScene());
        const std::optional<std::size_t> block = order.blockAt(location);
        // A modal node under the finger swallows the touch, unheard by the listeners below it.
        if (block) activeTouches_[id].swallowed = true;
        for (const TouchEntry& e : ordered(touchListeners_, &order)) {
            // Node keys fall from here on and the later fixed priorities follow them, so the first
            // entry below the block ends the search. With a block of 8, a key of 9 is still asked
            // and 7 stops the loop. Negative priorities come earlier and are asked even over a
            // modal node.
            if (block && (e.node ? e.drawKey < *block : e.fixedPriority >= 0)) break;
            if (!e.listener->onBegan) continue;
            if (!e.listener->onBegan(activeTouches_[id].touch)) continue;
            if (inputClosed_) return; // the touch left the game
            // Returning true from onBegan claims the finger. Unless the listener swallows it, the
            // next ones are asked too, so one finger can have several claimants.
            activeTouches_[id].claimedBy.push_back(e.listener);
            if (e.listener->swallow) {
                activeTouches_[id].swallowed = true;
                break;
            }
        }
    }
    std::vector<Touch*> open;
    for (int id : ids) {
        auto it = activeTouches_.find(id);
        // Handlers may have dropped touches meanwhile, so each id is looked up again before its
        // address is taken.
        if (it != activeTouches_.end() && !it->second.swallowed) open.push_back(&it->second.touch);
    }
    deliverMulti(open, 0);
}

void EventDispatcher::continueTouches(const TouchPoints& points, Phase phase) {
    if (inputTap_)
        inputTap_({phase == Phase::Moved ? Input::Kind::Moved : phase == Phase::Ended ? Input::Kind::Ended : Input::Kind::Cancelled, points, {}, 0});
    if (inputClosed_) return;
    std::vector<int> ids;
    for (const auto& [id, location] : points) {
        auto it = activeTouches_.find(id);
        // A finger with no recorded start, for example one whose touch was dropped by clear(), is
        // ignored.
        if (it == activeTouches_.end()) continue;
        // The last reported position moves to previousLocation first, so the two differ by this
        // step: a finger going from (10, 10) to (14, 10) has moved by (4, 0).
        it->second.touch.previousLocation = it->second.touch.location;
        it->second.touch.location = location;
        ids.push_back(id);
        // The copy keeps the list and its listeners alive if a handler empties the active touches.
        // Claimants are called in the order they claimed, with no new check of whether their node
        // is visible or the listener enabled.
        auto claimed = it->second.claimedBy;
        for (const auto& listener : claimed) {
            auto& fn = phase == Phase::Moved ? listener->onMoved
                       : phase == Phase::Ended ? listener->onEnded
                                               : listener->onCancelled;
            // A handler may have ended this touch through clear() or closeInput(); the remaining
            // claimants then hear nothing.
            auto again = activeTouches_.find(id);
            if (again == activeTouches_.end()) break;
            if (fn) fn(again->second.touch);
        }
    }
    std::vector<Touch*> open;
    for (int id : ids) {
        auto it = activeTouches_.find(id);
        if (it != activeTouches_.end() && !it->second.swallowed) open.push_back(&it->second.touch);
    }
    deliverMulti(open, phase == Phase::Moved ? 1 : phase == Phase::Ended ? 2 : 3);
    // Erased only after the multi-touch delivery, because `open` points into these entries.
    if (phase != Phase::Moved)
        for (int id : ids) activeTouches_.erase(id);
}

void EventDispatcher::touchesMoved(const TouchPoints& points) { continueTouches(points, Phase::Moved); }
void EventDispatcher::touchesEnded(const TouchPoints& points) { continueTouches(points, Phase::Ended); }
void EventDispatcher::touchesCancelled(const TouchPoints& points) { continueTouches(points, Phase::Cancelled); }

void EventDispatcher::backKeyPressed() {
    if (inputTap_) inputTap_({Input::Kind::Back, {}, {}, 0});
    if (inputClosed_) return;
    // A handler may add or remove back key listeners; the copy keeps the walk valid, and one added
    // now first hears the next press.
    auto snapshot = backKeyListeners_;
    for (const auto& l : snapshot)
        if (l->alive) l->handler({});
}

void EventDispatcher::zoomed(Vec2 at, float factor) {
    if (inputTap_) inputTap_({Input::Kind::Zoom, {}, at, factor});
    // A covering modal node drops the zoom for all listeners. They belong to no node, so none can
    // count as drawn above it.
    if (inputClosed_ || DrawOrder(Director::get().getRunningScene()).blockAt(at)) return;
    auto snapshot = zoomListeners_;
    for (const auto& l : snapshot)
        if (l->alive) l->handler(at, factor);
}

void EventDispatcher::addWheelListener(WheelHandler handler, Node* node) {
    if (!node) return;
    // The handler is held by a shared pointer, so the copy of the list made in wheel() shares it
    // and keeps it alive during the call.
    wheelListeners_.push_back({std::make_shared<WheelHandler>(std::move(handler)), node, node->weak_from_this()});
}

void EventDispatcher::removeWheelListener(const Node* node) {
    std::erase_if(wheelListeners_, [node](const WheelEntry& e) { return e.node == node; });
}

bool EventDispatcher::wheel(Vec2 location, float notches) {
    if (inputTap_) inputTap_({Input::Kind::Wheel, {}, location, notches});
    if (inputClosed_) return false;
    std::erase_if(wheelListeners_, [](const WheelEntry& e) { return e.nodeRef.expired(); });
    const DrawOrder order(Director::get().getRunningScene());
    const std::optional<std::size_t> block = order.blockAt(location);
    const auto snapshot = wheelListeners_; // a handler may close its panel
    // Newest first, whatever the draw order; draw keys only decide which listeners stand below a
    // modal node.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        auto node = it->nodeRef.lock();
        if (!node || !node->isRunning() || !node->isVisibleInTree()) continue;
        // The list is not sorted by key, so a listener below the block is skipped rather than
        // ending the search.
        if (block && order.listenerKey(node.get()) < *block) continue;
        if ((*it->handler)(location, notches)) return true;
    }
    // Over a modal node the notches count as taken even when no listener wanted them, so the
    // caller does not use them for what lies beneath.
    return block.has_value();
}

void EventDispatcher::closeInput() {
    inputClosed_ = true;
    // With the held touches forgotten, their later moves and ends would find no entry even after
    // input is opened again.
    activeTouches_.clear();
}

// Goes through the same entry points as live input, so the tap hears replayed input too and closed
// input drops it. Whether a wheel input was taken is not passed on.
void EventDispatcher::deliver(const Input& input) {
    switch (input.kind) {
    case Input::Kind::Began: touchesBegan(input.points); break;
    case Input::Kind::Moved: touchesMoved(input.points); break;
    case Input::Kind::Ended: touchesEnded(input.points); break;
    case Input::Kind::Cancelled: touchesCancelled(input.points); break;
    case Input::Kind::Back: backKeyPressed(); break;
    case Input::Kind::Zoom: zoomed(input.at, input.amount); break;
    case Input::Kind::Wheel: wheel(input.at, input.amount); break;
    }
}

} // namespace pel
