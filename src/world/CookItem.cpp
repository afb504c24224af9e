#include "world/CookItem.h"

#include "world/HXPeople.h"

CookItem::CookItem(const CaiYaoVO* caiYao, HXPeople* customer) : caiYao_(caiYao) {
    if (customer) customer_ = std::static_pointer_cast<HXPeople>(customer->shared_from_this());
}
