/*
 * Decides a claimed order by the ingredient stock, which is used only after the check has passed.
 */
#include "world/HXJob.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "world/CookItem.h"
#include "world/HXWorldHost.h"

bool HXJob::startCookItem(CookItem* job) {
    if (!job || !job->getCaiYao()) return false;
    const CaiYaoVO& dish = *job->getCaiYao();
    ShiCaiVO* shicai = host_.findShiCai(dish.shicai);
    // Stock equal to the need is enough: 2 owned covers a dish that spends 2, while 1 brings the
    // notice.
    if (shicai && shicai->ownCount >= dish.spend) {
        host_.useShiCai(*shicai, dish.spend);
        HXResUtil::playSfx(host_.isTurbo() ? "cooking-t.mp3" : "cooking.mp3");
        return true;
    }
    std::string text = UTLanguage::getLocalizedFormat("%s所需食材%s不足", {dish.name, shicai ? shicai->name : std::string()});
    notify::post(notify::N_ALERT_LABEL, text);
    return false;
}
