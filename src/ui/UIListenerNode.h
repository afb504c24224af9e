#pragma once
// A node that listens to game events for as long as it lives: a list row that redraws itself when
// its record changes. The handler runs only while the node is alive.

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

class UIListenerNode : public pel::Node {
public:
    ~UIListenerNode() override {
        if (pel::Director::alive()) pel::Director::get().events().removeAllFor(this);
    }

protected:
    template <class Self> void listen(const char* name, void (Self::*handler)(const pel::EventData&)) {
        pel::Weak<pel::Node> weak = weak_from_this();
        pel::Director::get().events().listen(
            name,
            [weak, handler](const pel::EventData& e) {
                if (auto self = weak.lock()) (static_cast<Self*>(self.get())->*handler)(e);
            },
            this);
    }
};
