/*
 * Moves a list up and down behind a fixed window and hides the cells that do not fit in it. Finger
 * drags and wheel notches both end in setScroll, which clamps the offset, shifts the list and
 * refreshes the visibility of the cells. A touch is followed by its id from touchBegan to
 * touchEnded and becomes a drag only after kDragStart units. The listeners are registered in
 * onEnter and removed in onExit, so init must have made the touch listener before the node enters.
 */
#include "ui/UIScrollView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/NodeTouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEdgeSlack = 2; // a cell this close to the window's rim still counts as inside
constexpr int kBeforeNodeListeners = -1;

// Whether something drawn above `node` (a later sibling of it or of an ancestor) covers the point.
bool coveredAt(const pel::Node& node, pel::Vec2 world) {
    for (const pel::Node* n = &node; n->getParent(); n = n->getParent()) {
        const pel::Node* parent = n->getParent();
        const auto& siblings = parent->getChildren();
        auto self = std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; });
        for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
            const pel::Node& above = **it;
            if (!above.isVisible()) continue;
            const pel::Size size = above.getContentSize();
            // Nodes without a size cannot cover anything here, and their children are not
            // examined.
            if (size.width <= 0 || size.height <= 0) continue;
            if (above.getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) return true;
        }
    }
    return false;
}

} // namespace

UIScrollView::~UIScrollView() {
    // At shutdown the director may be gone before this node.
    if (listener_ && pel::Director::alive()) pel::Director::get().events().removeTouchListener(listener_.get());
}

bool UIScrollView::init(pel::Size viewSize) {
    if (!pel::Node::init()) return false;
    viewSize_ = viewSize;
    listener_ = pel::nodeTouchListener(*this, false);
    return true;
}

void UIScrollView::onEnter() {
    pel::Node::onEnter();
    // Asked before the buttons of the cells, and without swallowing: a tap still reaches them.
    pel::Director::get().events().addTouchListener(listener_, kBeforeNodeListeners);
    pel::Weak<pel::Node> weak = weak_from_this();
    pel::Director::get().events().addWheelListener(
        [weak](pel::Vec2 at, float notches) {
            auto view = std::static_pointer_cast<UIScrollView>(weak.lock());
            if (!view || !view->takesPoint(at)) return false;
            // A positive notch moves back towards the top: from 520, one notch gives 460, or 260
            // when snapping to cells 260 tall.
            view->setScroll(view->getScroll() - notches * (view->snapsToCells_ ? view->cellHeight_ : kWheelStep));
            return true;
        },
        this);
}

void UIScrollView::onExit() {
    pel::Director::get().events().removeTouchListener(listener_.get());
    pel::Director::get().events().removeWheelListener(this);
    dragging_ = false;
    // A finger still down would otherwise stay recorded, and touchBegan would refuse every later
    // touch.
    finger_ = -1;
    pel::Node::onExit();
}

void UIScrollView::setList(pel::Ptr<pel::Node> list, float cellHeight, float listHeight) {
    if (list_) list_->removeFromParent();
    list_ = std::move(list);
    cellHeight_ = cellHeight;
    if (list_) addChild(list_);
    setListHeight(listHeight);
}

void UIScrollView::setListHeight(float listHeight) {
    listHeight_ = listHeight;
    // Clamps the old offset again: in a window 418 tall, a list that shrinks from 1040 to 780
    // pulls an offset of 600 back to 362.
    setScroll(scroll_);
}

float UIScrollView::getMaxScroll() const { return std::max(0.f, listHeight_ - viewSize_.height); }

void UIScrollView::setScroll(float scroll) {
    scroll_ = std::clamp(scroll, 0.f, getMaxScroll());
    if (list_) list_->setPosition(0, scroll_);
    hideCellsOutside();
}

void UIScrollView::hideCellsOutside() {
    if (!list_) return;
    for (const auto& cell : list_->getChildren()) {
        // A cell as tall as its content, when it has one: the gap below a card may fall outside.
        const float height = cell->getContentSize().height > 0 ? cell->getContentSize().height : cellHeight_;
        const float top = cell->getPositionY() + scroll_;
        // With an offset of 260 in a window 418 tall, a 260-unit cell at -260 spans 0 to -260 and
        // shows, while the next spans -260 to -520, passes the limit of -420 and is hidden.
        cell->setVisible(top <= kEdgeSlack && top - height >= -viewSize_.height - kEdgeSlack);
    }
}

bool UIScrollView::takesPoint(pel::Vec2 world) const {
    if (!isRunning() || !isVisibleInTree()) return false;
    const pel::Vec2 p = convertToNodeSpace(world);
    if (p.x < 0 || p.x > viewSize_.width || p.y > 0 || p.y < -viewSize_.height) return false;
    return !coveredAt(*this, world);
}

bool UIScrollView::touchBegan(pel::Touch& touch) {
    if (finger_ >= 0 || !takesPoint(touch.location)) return false;
    finger_ = touch.id;
    dragging_ = false;
    return true;
}

void UIScrollView::touchMoved(pel::Touch& touch) {
    if (touch.id != finger_) return;
    if (!dragging_) {
        if (std::fabs(touch.location.y - touch.startLocation.y) < kDragStart) return;
        dragging_ = true;
        letGoOfButtons(touch);
        // Catches up the whole distance since the touch began, so the units spent below the
        // threshold are not lost; later moves add just their own delta.
        setScroll(scroll_ + touch.location.y - touch.startLocation.y);
        return;
    }
    setScroll(scroll_ + touch.delta().y);
}

void UIScrollView::touchCancelled(pel::Touch& touch) { touchEnded(touch); }

void UIScrollView::touchEnded(pel::Touch& touch) {
    if (touch.id != finger_) return;
    finger_ = -1;
    // Cells 260 tall settle an offset of 300 at 260 and one of 400 at 520, unless the clamp in
    // setScroll stops it sooner.
    if (dragging_ && snapsToCells_ && cellHeight_ > 0) setScroll(std::round(scroll_ / cellHeight_) * cellHeight_);
    dragging_ = false;
}

void UIScrollView::letGoOfButtons(pel::Touch& touch) {
    if (!list_) return;
    list_->visitInDrawOrder([&touch](pel::Node& node) {
        if (auto* button = dynamic_cast<pel::Button*>(&node); button && button->isPressed()) button->touchCancelled(touch);
    });
}
