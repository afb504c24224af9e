/*
 * Keeps one installed maker for the whole program and makes HUDs with it; without one, make()
 * gives null.
 */
#include "scene/HXSceneHud.h"

namespace {

HXSceneHud::Maker& installed() {
    static HXSceneHud::Maker maker;
    return maker;
}

} // namespace

void HXSceneHud::installMaker(Maker maker) { installed() = std::move(maker); }

pel::Ptr<HXSceneHud> HXSceneHud::make() {
    const Maker& maker = installed();
    return maker ? maker() : nullptr;
}
