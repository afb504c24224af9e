#pragma once
// The orders waiting for a cook, oldest first. A waiter's or the player's taken order joins the
// end; a cook claims the oldest, and an order whose customer has gone meanwhile is dropped on the
// way; the day's end cancels whatever still waits.

#include <cstddef>
#include <deque>
#include <memory>

struct CaiYaoVO;
class CookItem;
class HXPeople;

class CookQueue {
public:
    // An order of `dish` (a record of the game state, kept for the whole run) for `customer`.
    void push(const CaiYaoVO* dish, HXPeople* customer);
    // Takes the oldest order. An order whose customer has left the map, or is leaving, is dropped
    // and none is returned, even when more are queued; the next call looks at the next one.
    std::shared_ptr<CookItem> claim();
    // Every order still waiting is dropped.
    void cancel();

    bool empty() const { return orders_.empty(); }
    std::size_t size() const { return orders_.size(); }
    // The oldest order, or null.
    const CookItem* front() const { return orders_.empty() ? nullptr : orders_.front().get(); }

private:
    std::deque<std::shared_ptr<CookItem>> orders_;
};
