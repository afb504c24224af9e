// The restaurant's hints of the first days: a wait nobody serves, framed once per kind.

#include "model/HXRestaurant.h"

#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurantStoryHost.h"
#include "model/HXRestaurantView.h"
#include "state/HXGameData.h"
#include "state/HXHintsShown.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXStaticItem.h"

namespace {

// What the waiting guest says, by kind of wait.
struct HintText {
    // The same word picks the text, marks the hint as shown and tells hintStillWaits which test
    // applies.
    const char* kind;
    const char* text;
};
constexpr HintText kHintTexts[] = {
    {"door", "提示门口顾客"}, {"order", "提示点餐顾客"}, {"cook", "提示做菜灶台"}, {"deliver", "提示上菜灶台"}, {"pay", "提示结账柜台"},
};

const char* hintText(const std::string& kind) {
    for (const HintText& h : kHintTexts)
        if (kind == h.kind) return h.text;
    return "";
}

// The customer whose order is first in the cook queue.
HXPeople* firstOrderGuest(const CookQueue& queue) {
    // Null for an empty queue as well as for an order without a customer, so callers need one
    // test. The pointer is borrowed for immediate use.
    return queue.front() ? queue.front()->getCustomer().get() : nullptr;
}

} // namespace

HXStaticItem* HXRestaurant::stoveOf(const HXChuShi* chef) const {
    // A chef keeps no stove of their own here: the stove is found by who sits at it, and a record
    // without a piece is passed over.
    for (const HXStaticItemVO* record : gameData_.getChufangItems())
        if (HXStaticItem* stove = getStaticItem(record->id); stove && stove->sitPeople() == chef) return stove;
    return nullptr;
}

// At most one hint stands at a time. The kinds are tried in turn, and offerWaitHint returns false
// for one already shown, so the search goes on to the next.
void HXRestaurant::checkWaitHints() {
    if (!gameData_.getIsYingye()) {
        endWaitHint();
        return;
    }
    if (!hint_.kind.empty()) {
        // The check ends here even when the hint has just gone; a new one can come half a second
        // later at the earliest.
        if (!hintStillWaits()) endWaitHint();
        return;
    }
    // The guide's own first customer, and an open panel, come first.
    if (storyHost_->isShowingFirstClient() || !view_->hintsWelcome()) return;
    const HXGameData::HXStaffSummary& staff = gameData_.getStaffSummary();
    for (const auto& baixing : baixings_) {
        // Door and order hints need a job with no active staff at all; one active employee is
        // enough to keep the guest silent.
        if (staff.activeZaYiCount == 0 && baixing->isClientAndWillEnter() &&
            offerWaitHint("door", baixing.get(), baixing->getGuideBoundingBox(), baixing.get()))
            return;
        if (staff.activeXiaoErCount == 0 && baixing->isClientAndWaitOrder() &&
            offerWaitHint("order", baixing.get(), baixing->getGuideBoundingBox(), baixing.get()))
            return;
    }
    if (staff.activeChuShiCount == 0)
        if (HXStaticItem* stove = getAvailableChufang(); stove && !stove->getCaiYao() && firstOrderGuest(cookQueue()) &&
                                                         offerWaitHint("cook", stove, stove->getHitArea(), firstOrderGuest(cookQueue())))
            return;
    if (staff.activeXiaoErCount == 0) {
        // A dish the player cooked, or a chef's, ready at its stove with nobody to carry it.
        HXStaticItem* stove = getNeedDeliverChuFang();
        HXPeople* guest = stove && stove->getPlayerCookItem() ? stove->getPlayerCookItem()->getCustomer().get() : nullptr;
        // A chef is asked for when no stove holds a dish the player cooked. If that chef sits at
        // no stove, stove stays null and nothing is framed.
        if (HXChuShi* chef = stove ? nullptr : getNeedDeliverChuShi()) {
            stove = stoveOf(chef);
            guest = chef->getCookItem() ? chef->getCookItem()->getCustomer().get() : nullptr;
        }
        if (stove && offerWaitHint("deliver", stove, stove->getHitArea(), guest)) return;
    }
    for (const HXStaticItemVO* record : gameData_.getGuitaiItems()) {
        HXStaticItem* counter = getStaticItem(record->id);
        // hintStillWaits ends a pay hint on the same client and checkout-lock tests. Offering one
        // that fails them would use up the kind for a frame gone at the next check.
        if (!counter || counter->isLocked() || !counter->hasClientForPlayerToJieZhang() || counter->isPlayerJieZhangLock()) continue;
        for (const auto& baixing : baixings_)
            if (baixing->isClientAndCheckout() && baixing->getPlayerGuitai() == counter &&
                offerWaitHint("pay", counter, counter->getHitArea(), baixing.get()))
                return;
    }
}

bool HXRestaurant::offerWaitHint(const char* kind, pel::Node* place, pel::Rect area, HXPeople* guest) {
    // A missing place returns before the kind is marked, so the hint is kept for a later wait.
    if (!place || HXHintsShown::wasShown(kind)) return false;
    HXHintsShown::markShown(kind);
    // Weak references: the hint must not keep a guest or a piece alive after it has left. Without
    // a guest the frame shows and nobody speaks.
    hint_ = {kind, place->weak_from_this(), guest ? guest->weak_from_this() : pel::Weak<pel::Node>{}};
    showGuideFrame(area);
    if (guest) guest->headChat(UTLanguage::getLocalizedString(hintText(kind)), true);
    return true;
}

bool HXRestaurant::hintStillWaits() {
    const pel::Ptr<pel::Node> place = hint_.place.lock();
    // A place that is destroyed or off the map ends the wait.
    if (!place || !place->getParent()) return false;
    // The place's type splits the kinds: a customer means door or order, a piece means cook,
    // deliver or pay.
    if (auto* baixing = dynamic_cast<HXBaixing*>(place.get()))
        return hint_.kind == "door" ? baixing->isClientAndWillEnter() : baixing->isClientAndWaitOrder();
    auto* piece = dynamic_cast<HXStaticItem*>(place.get());
    if (!piece) return false;
    if (hint_.kind == "cook") return !piece->getCaiYao() && !piece->isLocked() && firstOrderGuest(cookQueue());
    if (hint_.kind == "deliver") {
        // A chef at the stove answers for their own dish; otherwise the wait lasts while the
        // player's dish and its order are both there.
        if (auto* chef = dynamic_cast<HXChuShi*>(piece->sitPeople())) return chef->needDeliver();
        return piece->getCaiYao() && piece->getPlayerCookItem();
    }
    return piece->hasClientForPlayerToJieZhang() && !piece->isPlayerJieZhangLock();
}

void HXRestaurant::endWaitHint() {
    // Makes the call harmless without a hint, as in endDay, and leaves a frame put up by the guide
    // itself in place.
    if (hint_.kind.empty()) return;
    if (auto* guest = dynamic_cast<HXPeople*>(hint_.guest.lock().get())) guest->hideChat();
    // Emptied before the frame goes, so that getWaitHint already reports no hint when hiding it
    // sets the time free.
    hint_ = {};
    hideGuideFrame();
}
