/*
 * Settles queued customers one at a time, driven by tick(). Customers enter through
 * callZhangGuiServe(), which dailySpawn() also uses for the line it takes over from the player. A
 * free tick drops entries that vanished or are leaving, then moves the front one to current_ and
 * starts the count.
 */
#include "actors/HXZhangGui.h"

#include "actors/HXActorHost.h"
#include "actors/HXBaixing.h"
#include "world/HXStaticItem.h"

#include <algorithm>

void HXZhangGui::validateAttr() {
    status_ = kFree;
    queue_.clear();
    current_.reset();
}

void HXZhangGui::dailySpawn() {
    const HXActorHost& host = this->host();
    HXStaticItem* counter = host.getAvailableGuitai();
    if (!takePlaceAt(counter)) return;
    // Customers who were waiting there for the player now wait for the cashier, in the order they
    // came; the player's checkout there ends (its customer is among them).
    std::vector<HXBaixing*> waiting = host.takePlayerCheckoutQueue(counter);
    std::sort(waiting.begin(), waiting.end(),
              [](const HXBaixing* a, const HXBaixing* b) { return a->getCheckoutTicket() < b->getCheckoutTicket(); });
    counter->clearPlayerOptions();
    for (HXBaixing* customer : waiting) {
        customer->payAtZhangGui(this);
        callZhangGuiServe(customer);
    }
}

bool HXZhangGui::isWaiting(const pel::Weak<HXBaixing>& customer) {
    pel::Ptr<HXBaixing> waiting = customer.lock();
    return waiting && !waiting->isLeaving();
}

// The customer being settled has already left queue_, so it is not counted here.
int HXZhangGui::getZhangGuiBusyLevel() const { return static_cast<int>(std::count_if(queue_.begin(), queue_.end(), isWaiting)); }

void HXZhangGui::callZhangGuiServe(HXBaixing* customer) {
    if (customer) queue_.push_back(pel::ptrOf(customer));
}

void HXZhangGui::tick() {
    if (status_ == kFree) {
        std::erase_if(queue_, [](const pel::Weak<HXBaixing>& c) { return !isWaiting(c); });
        if (queue_.empty()) return;
        current_ = queue_.front();
        queue_.erase(queue_.begin());
        counter_ = 0;
        // With jisuan 37, 63 / 10 gives 6, so the bill is settled on the sixth tick after this
        // one; from 81 up it is the very next tick.
        ticksNeeded_ = (100 - record_->jisuan) / 10; // trunc(10 - 0.1 jisuan), exactly
        status_ = kSettling;
        setAct(ePeopleAct::Cooking);
        return;
    }
    ++counter_;
    setAct(ePeopleAct::Cooking);
    if (counter_ < ticksNeeded_) return;
    pel::Ptr<HXBaixing> customer = current_.lock();
    current_.reset();
    status_ = kFree;
    setAct(ePeopleAct::Stop);
    // Null when the customer vanished during the count; the cashier is free again either way.
    if (customer) customer->jiezhangFinish(false);
}
