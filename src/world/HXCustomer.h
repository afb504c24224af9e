#pragma once
// What furniture and the cook queue ask of a customer. The customer class implements it beside
// HXPeople; the world holds customers by weak reference, so one that has left the map reads as gone.

class HXCustomer {
public:
    virtual ~HXCustomer() = default;
    // On its way off the map: its visit is over and its orders no longer count.
    virtual bool isLeaving() const = 0;
    // The player or a cashier has settled its bill.
    virtual void jiezhangFinish(bool) = 0;
};
