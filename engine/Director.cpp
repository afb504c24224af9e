/*
 * Holds the running scene and steps the services nodes use. The scene leaves before the services
 * are cleared or destroyed, since onExit() may still call them.
 */
#include "engine/Director.h"

#include "engine/Node.h"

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
    // getVisibleSize() divides by the width, so empty sizes leave the old frame.
    if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

Size Director::getVisibleSize() const {
    // A 750 by 1500 frame gives 640 * 1500 / 750 = 1280 units of height.
    return {kDesignSize.width, kDesignSize.width * frame_.height / frame_.width};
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
