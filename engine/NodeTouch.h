#pragma once
// The touch listener of a node that takes its own touches (a button, a menu, a list that scrolls, a
// stepper): it calls the node's touchBegan, touchMoved, touchEnded and touchCancelled through a weak
// reference, so a touch still held after the node has ended reaches nothing.

#include "engine/Node.h"
#include "engine/Touch.h"

#include <memory>

namespace pel {

// `swallow`: a touch the node claims is hidden from every listener after it.
template <class T> std::shared_ptr<TouchListener> nodeTouchListener(T& node, bool swallow = true) {
    auto listener = std::make_shared<TouchListener>();
    listener->swallow = swallow;
    std::weak_ptr<T> weak = ptrOf(&node);
    listener->onBegan = [weak](Touch& t) {
        auto self = weak.lock();
        return self && self->touchBegan(t);
    };
    listener->onMoved = [weak](Touch& t) {
        if (auto self = weak.lock()) self->touchMoved(t);
    };
    listener->onEnded = [weak](Touch& t) {
        if (auto self = weak.lock()) self->touchEnded(t);
    };
    listener->onCancelled = [weak](Touch& t) {
        if (auto self = weak.lock()) self->touchCancelled(t);
    };
    return listener;
}

} // namespace pel
