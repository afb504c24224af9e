// What the newbie guide does on the restaurant map: the premises hidden and built up again.

#include "scene/HXResturantScene.h"

#include "engine/Actions.h"
#include "model/HXRestaurant.h"
#include "state/HXGameData.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"

#include <algorithm>

namespace {
constexpr float kRevealStart = 0.4f, kFloorTileSeconds = 0.01f, kWallStagger = 0.08f, kWallGrowSeconds = 0.3f;
constexpr float kPiecesAfterWalls = 1.25f;
} // namespace

// ---------------------------------------------------------------- the premises

void HXResturantScene::hideResturant() {
    // This flag is what lets createResturant run again; it is set before the HUD is told, so the
    // HUD can already read the new state.
    premisesHidden_ = true;
    if (pel::Node* floor = tileMap_ ? tileMap_->getLayer("insideLayer") : nullptr) {
        floor->stopActionByTag(kRevealTag); // a floor still being laid stays as it is
        floor->setVisible(false);
    }
    // Hiding the two layers hides everything on them without touching the visibility of single
    // pieces or walls.
    worldLayer_->setVisible(false);
    wallsLayer_->setVisible(false);
    if (hud_) hud_->premisesChanged();
}

void HXResturantScene::setTileGIDToFloor(int x, int y) {
    if (tileMap_) tileMap_->setTileGid("insideLayer", x, y, kFloorGid);
}

void HXResturantScene::createResturant() {
    // Whenever the guide asks while the premises are hidden: a rewind to the first morning hides
    // them again.
    if (!premisesHidden_) return;
    // Cleared first, so a second request during the reveal stops at the check above and does not
    // queue the animations twice.
    premisesHidden_ = false;
    worldLayer_->setVisible(true);
    wallsLayer_->setVisible(true);
    if (hud_) hud_->premisesChanged();

    if (pel::Node* floor = tileMap_ ? tileMap_->getLayer("insideLayer") : nullptr) {
        floor->setVisible(true);
        const int low = HXRule::premisesLow(std::clamp(gameData_->getLevel(), 1, HXGameData::kMaxLevel));
        const int high = HXRule::kPremisesHigh;
        // One sequence lays the whole square: a floor of 10 by 10 tiles takes 0.4 + 100 * 0.01 =
        // 1.4 seconds.
        std::vector<pel::ActionPtr> steps{pel::DelayTime::create(kRevealStart)};
        for (int x = low; x <= high; ++x)
            for (int y = low; y <= high; ++y) {
                // The tiles are emptied at once, before the sequence starts, so a floor left half
                // laid by hideResturant also begins bare.
                tileMap_->setTileGid("insideLayer", x, y, 0);
                steps.push_back(pel::DelayTime::create(kFloorTileSeconds));
                steps.push_back(pel::CallFunc::create([this, x, y] { setTileGIDToFloor(x, y); }));
            }
        auto layFloor = pel::Sequence::create(std::move(steps));
        // The tag lets hideResturant stop the laying.
        layFloor->setTag(kRevealTag);
        floor->runAction(layFloor);
    }

    int u = 0;
    for (const pel::Ptr<pel::Node>& wall : wallsLayer_->getChildren()) {
        // ScaleTo sets both axes, so the wall's own horizontal scale is kept and passed back in;
        // only the height grows.
        const float scaleX = wall->getScaleX();
        wall->setVisible(false);
        wall->setScaleY(1e-5f);
        pel::Node* w = wall.get();
        // Walls start 0.08 seconds apart: the third (u = 2) appears at 0.56 and is full height at
        // 0.86 seconds.
        wall->runAction(pel::Sequence::create({pel::DelayTime::create(kRevealStart + kWallStagger * static_cast<float>(u++)),
                                               pel::CallFunc::create([w] { w->setVisible(true); }),
                                               pel::ScaleTo::create(kWallGrowSeconds, scaleX, 1.0f)}));
    }
    // The count restarts for the pieces, so the first comes at 0.4 + 1.25 = 1.65 seconds, however
    // many walls there are.
    u = 0;
    for (const auto& [id, piece] : restaurant_->getStaticItems()) {
        // Nothing here shows the piece again; that is left to spawnEffect when its turn comes.
        piece->setVisible(false);
        HXStaticItem* p = piece.get();
        const float delay = kRevealStart + kWallStagger * static_cast<float>(u++) + kPiecesAfterWalls;
        piece->runAction(pel::Sequence::create({pel::DelayTime::create(delay), pel::CallFunc::create([p] { p->spawnEffect(); })}));
    }
}
