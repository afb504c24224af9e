#include "shell/Game.h"

#include "engine/Director.h"
#include "model/HXRestaurant.h"
#include "progress/HXNewbeGuide.h"
#include "progress/HXPoChanController.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"
#include "story/HXStoryHost.h"

Game::Game() : Game(nullptr) {}

Game::Game(std::unique_ptr<HXGameData> state)
    : rewind_(std::make_unique<HXPoChanController>()) { // listening before the first day start finds the cash negative
    state_ = state ? std::move(state) : std::make_unique<HXGameData>();
    state_->startGameState();
    guide_ = std::make_unique<HXNewbeGuide>();
    restaurant_ = std::make_shared<HXRestaurant>(*state_);
    stories_ = std::make_unique<HXJuQingController>(*restaurant_);
    storyHost_ = std::make_unique<HXStoryHost>(*guide_, *stories_);
    restaurant_->setStoryHost(storyHost_.get());
    scene_ = std::make_shared<HXResturantScene>(*state_, *restaurant_);
    guide_->setScene(scene_.get());
    rewind_->setScene(scene_.get());
    scene_->init(); // which begins the day the save holds
}

Game::~Game() {
    // At the end of the process the engine may have gone before the game: then only memory is freed.
    if (!pel::Director::alive()) return;
    stories_.reset(); // a running story ends first, as the guide's talk does
    guide_.reset();
    rewind_->setScene(nullptr);
    scene_->end();
    scene_.reset();
    restaurant_->setStoryHost(nullptr);
    restaurant_.reset();
    storyHost_.reset();
    state_.reset();
    rewind_.reset();
}

pel::Ptr<pel::Node> Game::root() const { return scene_->getContainer()->shared_from_this(); }
