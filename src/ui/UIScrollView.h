#pragma once
// A window onto a list taller than itself: the list scrolls up and down under a finger that drags
// across it, or under the mouse wheel. Its origin is the top-left corner of the window; the list's
// cells hang below it (negative y). Cells not wholly inside the window are hidden, so a list never
// spills over the panel that holds it. A finger that drags the list lets go of the button it began
// on, so a drag is never taken for a tap.

#include "engine/Node.h"
#include "engine/Touch.h"

#include <memory>

class UIScrollView : public pel::Node {
public:
    static constexpr float kDragStart = 12;  // design units a finger moves before the list follows
    static constexpr float kWheelStep = 60;  // design units of one wheel notch

    static pel::Ptr<UIScrollView> create(pel::Size viewSize) { return pel::make<UIScrollView>(viewSize); }

    using pel::Node::init;
    bool init(pel::Size viewSize);
    ~UIScrollView() override;

    // The list shown; its children are the cells, `cellHeight` apart, `listHeight` tall in all.
    void setList(pel::Ptr<pel::Node> list, float cellHeight, float listHeight);
    void setListHeight(float listHeight);
    pel::Node* getList() const { return list_.get(); }

    // How far the list has scrolled up from its top, within [0, getMaxScroll()].
    float getScroll() const { return scroll_; }
    void setScroll(float scroll);
    float getMaxScroll() const;
    // A list of tall cells scrolls a whole cell per wheel notch and settles on a cell when the finger
    // lets go, so no half-hidden row leaves a gap in the window.
    void setSnapsToCells(bool snaps) { snapsToCells_ = snaps; }
    pel::Size getViewSize() const { return viewSize_; }

    // Whether a world point lies in the window and nothing drawn above the window covers it.
    bool takesPoint(pel::Vec2 world) const;

    void onEnter() override;
    void onExit() override;

    // The calls of its touch listener, which swallows nothing: a tap still reaches the cells' buttons.
    bool touchBegan(pel::Touch& touch);
    void touchMoved(pel::Touch& touch);
    void touchEnded(pel::Touch& touch);
    void touchCancelled(pel::Touch& touch);

private:
    void letGoOfButtons(pel::Touch& touch);
    void hideCellsOutside();

    pel::Size viewSize_;
    pel::Ptr<pel::Node> list_;
    float cellHeight_ = 0, listHeight_ = 0, scroll_ = 0;
    bool dragging_ = false, snapsToCells_ = false;
    int finger_ = -1;
    std::shared_ptr<pel::TouchListener> listener_;
};
