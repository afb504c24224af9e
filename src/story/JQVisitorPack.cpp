/*
 * Handles the way in and out for stories with a visitor. bringVisitor creates the visitor from
 * headId, bodyId and npcName, so a story must set these first, then hands it to the restaurant and
 * sends it walking. The story keeps a weak reference, which is why getNpc can return null.
 */
#include "story/JQVisitorPack.h"

#include "model/HXRestaurant.h"
#include "story/HXJuQingController.h"
#include "world/HXTrackFinder.h"

#include <cstdlib>

namespace {

// The free tile nearest (x, y) by steps along the grid that can be walked to from `from`; (x, y)
// itself when it is free or when nothing near is.
pel::Vec2 nearestFreeTile(HXTrackFinder& finder, int x, int y, pel::Vec2 from) {
    constexpr int kFarthest = 6;
    const int fx = static_cast<int>(from.x), fy = static_cast<int>(from.y);
    if (!finder.isObstruct(x, y)) return {static_cast<float>(x), static_cast<float>(y)};
    // Searches diamond-shaped rings outwards, so the first hit has the fewest grid steps from (x,
    // y), not from the visitor. At dx = -d or d both dy values are 0 and the same tile is tried
    // twice.
    for (int d = 1; d <= kFarthest; ++d)
        for (int dx = -d; dx <= d; ++dx)
            for (int dy : {d - std::abs(dx), -(d - std::abs(dx))}) {
                const int tx = x + dx, ty = y + dy;
                if (!finder.isObstruct(tx, ty) && !finder.find(fx, fy, tx, ty).empty())
                    return {static_cast<float>(tx), static_cast<float>(ty)};
            }
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

void JQVisitorPack::bringVisitor(int x, int y, int code, float stepSeconds) {
    HXRestaurant& restaurant = controller->restaurant();
    pel::Ptr<HXJuqingNpc> visitor = HXJuqingNpc::create(restaurant, headId, bodyId, npcName);
    if (!visitor) return;
    visitor->setMoveDuration(stepSeconds);
    restaurant.addJuqingNpc(visitor);
    npc = visitor;
    const pel::Vec2 to = nearestFreeTile(restaurant.trackFinder(), x, y, visitor->getTilePos());
    visitor->moveTo(static_cast<int>(to.x), static_cast<int>(to.y), code);
}

void JQVisitorPack::say(const std::string& text, std::initializer_list<StoryOption> options) {
    postStoryLine(headId, npcName, text, options);
}

void JQVisitorPack::leaveAndFinish() {
    // The story must finish even when the visitor is already gone.
    if (HXJuqingNpc* visitor = getNpc()) visitor->leave();
    finish();
}
