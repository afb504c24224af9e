#pragma once
// One game: the rewind listening from the start, the game state read from the save, the guide, the
// stories, the restaurant at work and the scene that shows it, made in that order and ended together.
// The shell makes one at launch; a test that plays the game headless makes its own and ends it.

#include "engine/Node.h"

#include <memory>

class HXGameData;
class HXJuQingController;
class HXNewbeGuide;
class HXPoChanController;
class HXRestaurant;
class HXResturantScene;
class HXStoryHost;

class Game {
public:
    // The game on `state` when given (a state a test set up before), else on a state of its own
    // opened from the save.
    Game();
    explicit Game(std::unique_ptr<HXGameData> state);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    HXGameData& state() const { return *state_; }
    HXRestaurant& restaurant() const { return *restaurant_; }
    HXResturantScene& scene() const { return *scene_; }
    HXNewbeGuide& guide() const { return *guide_; }
    HXJuQingController& stories() const { return *stories_; }
    HXPoChanController& rewind() const { return *rewind_; }
    // What the engine runs: the scene's layer.
    pel::Ptr<pel::Node> root() const;

private:
    std::unique_ptr<HXPoChanController> rewind_;
    std::unique_ptr<HXGameData> state_;
    std::unique_ptr<HXNewbeGuide> guide_;
    pel::Ptr<HXRestaurant> restaurant_;
    std::unique_ptr<HXJuQingController> stories_;
    std::unique_ptr<HXStoryHost> storyHost_;
    pel::Ptr<HXResturantScene> scene_;
};
