/*
 * Swaps scenes, drives the scheduler and actions frame by frame, and converts window pixels to
 * design units. A replaced scene exits before the next one enters. The liveness flag stands
 * outside the singleton, so it can still be read after the singleton is destroyed.
 */
#include "engine/Director.h"

#include "engine/Node.h"

#include <algorithm>

namespace pel {

namespace {
bool directorAlive = false;
}

Director::Director() { directorAlive = true; }

Director::~Director() {
    if (scene_ && scene_->isRunning()) scene_->onExit();
    scene_.reset();
    directorAlive = false;
}

Director& Director::get() {
    static Director director;
    return director;
}

bool Director::alive() { return directorAlive; }

void Director::runScene(std::shared_ptr<Node> scene) {
    if (scene_ && scene_->isRunning()) scene_->onExit();
    scene_ = std::move(scene);
    if (scene_) scene_->onEnter();
}

void Director::step(float dt) {
    scheduler_.step(dt);
    actions_.step(dt);
    ++frames_;
}

void Director::setFrameSize(Size pixels) {
    if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

float Director::designScaleOf(Size pixels) {
    const float shortSide = std::min(pixels.width, pixels.height);
    // For 1280 × 720 pixels the short side gives 640 / 720 ≈ 0.889, so about 1138 × 640 units are
    // visible.
    return shortSide > 0 ? kDesignSize.width / shortSide : 1;
}

Size Director::visibleSizeOf(Size pixels) {
    const float scale = designScaleOf(pixels);
    return {pixels.width * scale, pixels.height * scale};
}

void Director::reset() {
    if (scene_) {
        if (scene_->isRunning()) scene_->onExit();
        scene_->cleanup();
    }
    scene_.reset();
    actions_.clear();
    scheduler_.clear();
    events_.clear();
}

} // namespace pel
