#pragma once
// The cook queue's rules: which order a cook takes next, and whether the kitchen has what the dish
// needs. The queue itself belongs to the game state (through HXWorldHost), first in, first out.

#include <memory>

class CookItem;

class HXJob {
public:
    static HXJob& getInstance();
    bool init() { return true; }

    // Takes the oldest order. An order whose customer has left the map, or is leaving, is dropped
    // and none is returned, even when more are queued; the next call looks at the next one.
    std::shared_ptr<CookItem> fetchACookItem();
    // Uses one serving of the dish's ingredient and plays the cooking sound; when the stock is short,
    // shows a notice and the order is lost (false).
    bool startCookItem(CookItem* job);
};
