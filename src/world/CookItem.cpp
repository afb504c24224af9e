/*
 * Builds an order that holds its customer only weakly, never owning them.
 */
#include "world/CookItem.h"

#include "world/HXPeople.h"

CookItem::CookItem(const CaiYaoVO* caiYao, HXPeople* customer) : caiYao_(caiYao), customer_(pel::ptrOf(customer)) {}
