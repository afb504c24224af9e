#pragma once
// The base of every window that opens over the restaurant: a board with a title plate, a title and a
// close button, popping open from the centre of the screen and shrinking back into it when closed.
// Touches on the board stop there (it is modal); a panel made to close on an outside touch closes
// when the scene reports one ("N_SCENE_CLOSE_PANELS").
//
// The panel's origin is the top centre of its board: contents are placed below it (negative y).
// Closing runs once: preCloseMe at its start, afterCloseMe just before the panel leaves its parent.

#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

class UIPanelBase : public pel::Node {
public:
    static constexpr float kAnimSeconds = 0.3f;
    static constexpr float kPoppedScale = 0.1f;
    static constexpr float kTitleFontSize = 32;

    using pel::Node::init;
    virtual bool init(float width, float height, bool closeOnOutsideTouch);
    // Closes the panel; a panel already closing ignores the request.
    virtual void closeMe(bool animated);
    // Run at the start of closing; panels post their closed event here.
    virtual void preCloseMe(bool animated);
    // Run just before the panel leaves the scene graph.
    virtual void afterCloseMe();
    virtual void closeBtnClick(pel::Node* sender);
    // The back key while this is the topmost panel: it does what the close button does, and says
    // so; a panel whose close button is hidden stays (a story line waits for its answer): false.
    virtual bool onBackKey();

    bool isClosing() const { return closing_; }
    pel::Label* getTitleLabel() const { return titleLabel_.get(); }
    pel::Scale9Sprite* getBoard() const { return board_.get(); }
    pel::Button* getCloseButton() const { return closeBtn_.get(); }
    pel::Size getPanelSize() const { return panelSize_; }

protected:
    // The centre of the visible area, where the panel pops out of and shrinks back into.
    static pel::Vec2 screenCentre();
    // Smaller type, step by step down to the interface's smallest (uitext::kMinSize), until the label
    // is no taller than `height`: a long text (a translation, a save notice) stays clear of the
    // buttons below it.
    static void fitTextHeight(pel::Label& label, float height);
    // A button callback that runs `method` on this panel, kept alive for the call (a reaction may
    // close the panel and so release it).
    template <class Panel> pel::Button::Callback callback(void (Panel::*method)(pel::Node*)) {
        pel::Weak<pel::Node> weak = weak_from_this();
        return [weak, method](pel::Node* sender) {
            if (auto self = weak.lock()) (static_cast<Panel*>(self.get())->*method)(sender);
        };
    }

private:
    void onClosePanels(const pel::EventData&);
    void followScreen();

    pel::Ptr<pel::Label> titleLabel_;
    pel::Ptr<pel::Scale9Sprite> board_;
    pel::Ptr<pel::Button> closeBtn_;
    bool closing_ = false;
    pel::Subscription closePanels_;
    pel::Size panelSize_;
    pel::Size centredIn_; // the visible size the board was last centred in
};
