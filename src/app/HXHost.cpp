/*
 * Hands out the installed host, or one shared do-nothing default when none is installed.
 */
#include "app/HXHost.h"

namespace {
HXHost* installed = nullptr;
}

HXHost& HXHost::get() {
    static HXHost none;
    return installed ? *installed : none;
}

void HXHost::install(HXHost* host) { installed = host; }
