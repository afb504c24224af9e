/*
 * Applies the default ad configuration, which turns Bridge's ad calls on.
 */
#include "app/QAMUtils.h"

#include "app/Bridge.h"

void QAMUtils::loadAppConfig() { Bridge::configAsDefault(); }
