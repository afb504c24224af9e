/*
 * Hands out queued orders and starts them in two separate steps. Fetching removes an order from
 * the host's queue before its customer is checked, so a stale one cannot block those behind it;
 * starting takes the ingredient from stock.
 */
#include "world/HXJob.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "world/CookItem.h"
#include "world/HXCustomer.h"
#include "world/HXPeople.h"
#include "world/HXWorldHost.h"

HXJob& HXJob::getInstance() {
    static HXJob job;
    return job;
}

std::shared_ptr<CookItem> HXJob::fetchACookItem() {
    auto& queue = HXWorldHost::get().cookQueue();
    if (queue.empty()) return nullptr;
    std::shared_ptr<CookItem> job = std::move(queue.front());
    queue.pop_front();
    pel::Ptr<HXPeople> customer = job ? job->getCustomer() : nullptr;
    auto* visit = dynamic_cast<HXCustomer*>(customer.get());
    // A customer that does not implement HXCustomer cannot be leaving, so its order stands.
    if (customer && !(visit && visit->isLeaving())) return job;
    if (job) job->forgetCustomer();
    return nullptr;
}

bool HXJob::startCookItem(CookItem* job) {
    if (!job || !job->getCaiYao()) return false;
    HXWorldHost& host = HXWorldHost::get();
    const CaiYaoVO& dish = *job->getCaiYao();
    ShiCaiVO* shicai = host.findShiCai(dish.shicai);
    // Stock equal to the need is enough: 3 owned covers a spend of 3. An ingredient with no record
    // counts as short, and the notice then names it with an empty string.
    if (shicai && shicai->ownCount >= dish.spend) {
        host.useShiCai(*shicai, dish.spend);
        HXResUtil::playSfx(host.isTurbo() ? "cooking-t.mp3" : "cooking.mp3");
        return true;
    }
    std::string text = UTLanguage::getLocalizedFormat("%s所需食材%s不足", {dish.name, shicai ? shicai->name : std::string()});
    notify::post(notify::N_ALERT_LABEL, text);
    return false;
}
