#pragma once
// One order waiting to be cooked: the dish and the customer who ordered it. The customer may walk
// off the map before the job is taken; the job then reads as having no customer.

#include "engine/Node.h"
#include "state/CaiYaoVO.h"

class HXPeople;

class CookItem {
public:
    // The dish record belongs to the game state for the whole run.
    CookItem(const CaiYaoVO* caiYao, HXPeople* customer);
    CookItem(const CookItem&) = delete;
    CookItem& operator=(const CookItem&) = delete;

    const CaiYaoVO* getCaiYao() const { return caiYao_; }
    // Null once the customer has ended or the job was discarded.
    pel::Ptr<HXPeople> getCustomer() const { return customer_.lock(); }
    void forgetCustomer() { customer_.reset(); }

private:
    const CaiYaoVO* caiYao_;
    pel::Weak<HXPeople> customer_;
};
