#pragma once
// How the restaurant scene gets the parts of the interface laid over it (the HUD, the world
// overlay): they live in the interface layer above the scene, so the scene knows each through a
// base of its own and makes it with the maker that the launch installs, handing it itself (the
// part is made with what it works with). Without a maker the scene runs without that part (tools
// and the game's own tests).

#include "engine/Node.h"

#include <functional>

class HXResturantScene;

template <class Part> class HXSceneMaker {
public:
    using Maker = std::function<pel::Ptr<Part>(HXResturantScene& scene)>;

    // The maker the scene calls when it creates the part; an empty one leaves the scene without.
    static void installMaker(Maker maker) { installed() = std::move(maker); }
    // A new part from the installed maker; nullptr without one (or when it fails).
    static pel::Ptr<Part> make(HXResturantScene& scene) {
        const Maker& maker = installed();
        return maker ? maker(scene) : nullptr;
    }

private:
    static Maker& installed() {
        static Maker maker;
        return maker;
    }
};
