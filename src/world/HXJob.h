#pragma once
// The kitchen's rule for an order a cook has claimed: whether the kitchen has what the dish needs.

class CookItem;
class HXWorldHost;

class HXJob {
public:
    // The rule in `host`'s kitchen: its stock and its pace.
    explicit HXJob(HXWorldHost& host) : host_(host) {}

    // Uses one serving of the dish's ingredient and plays the cooking sound; when the stock is short,
    // shows a notice and the order is lost (false).
    bool startCookItem(CookItem* job);

private:
    HXWorldHost& host_;
};
