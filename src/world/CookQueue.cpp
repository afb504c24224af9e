/*
 * Keeps dish orders in a first-in, first-out queue and checks the customer only when an order is
 * claimed.
 */
#include "world/CookQueue.h"

#include "world/CookItem.h"
#include "world/HXCustomer.h"
#include "world/HXPeople.h"

void CookQueue::push(const CaiYaoVO* dish, HXPeople* customer) { orders_.push_back(std::make_shared<CookItem>(dish, customer)); }

std::shared_ptr<CookItem> CookQueue::claim() {
    if (orders_.empty()) return nullptr;
    std::shared_ptr<CookItem> job = std::move(orders_.front());
    orders_.pop_front();
    pel::Ptr<HXPeople> customer = job ? job->getCustomer() : nullptr;
    // A customer that does not implement HXCustomer counts as staying, so its job is returned.
    auto* visit = dynamic_cast<HXCustomer*>(customer.get());
    if (customer && !(visit && visit->isLeaving())) return job;
    if (job) job->forgetCustomer();
    return nullptr;
}

void CookQueue::cancel() { orders_.clear(); }
