#include "ui/UIIconBubbleHelper.h"

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Label.h"

#include <map>

namespace {

struct Bubble {
    pel::Weak<pel::Node> node; // a node that has ended leaves its entry behind: it is dropped on sight
    pel::Ptr<pel::Sprite> sprite;
};

std::map<const pel::Node*, Bubble>& bubbles() {
    static std::map<const pel::Node*, Bubble> map;
    return map;
}

// The entry of a live node; a stale entry of an ended node at the same address is forgotten.
Bubble* entryOf(const pel::Node* node) {
    auto it = bubbles().find(node);
    if (it == bubbles().end()) return nullptr;
    if (it->second.node.expired()) {
        bubbles().erase(it);
        return nullptr;
    }
    return &it->second;
}

} // namespace

pel::Sprite* UIIconBubbleHelper::bubbleOf(const pel::Node* node) {
    Bubble* entry = node ? entryOf(node) : nullptr;
    return entry ? entry->sprite.get() : nullptr;
}

void UIIconBubbleHelper::castTo(pel::Node* node) {
    if (!node || !node->getParent() || entryOf(node)) return;
    auto sprite = pel::Sprite::create("iconBubble");
    if (!sprite) return;
    const pel::Rect box = node->getBoundingBox();
    const bool label = dynamic_cast<pel::Label*>(node) != nullptr;
    sprite->setPosition(box.maxX() + (label ? kInset : -kInset), box.maxY() - kInset);
    sprite->setScale(0.000001f);
    sprite->runAction(pel::EaseBackOut::create(pel::ScaleTo::create(kPopSeconds, 1)));
    node->getParent()->addChild(sprite, node->getLocalZOrder() + 1);
    bubbles()[node] = {pel::ptrOf(node), sprite};
}

void UIIconBubbleHelper::remove(pel::Node* node) {
    Bubble* entry = node ? entryOf(node) : nullptr;
    if (!entry) return;
    entry->sprite->removeFromParent();
    bubbles().erase(node);
}

void UIIconBubbleHelper::castOrRemove(pel::Node* node, bool show) {
    if (show) castTo(node);
    else remove(node);
}
