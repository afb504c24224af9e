#pragma once
// What the interface works with, handed to it when it is made: the game state, the restaurant at
// work and the scene that shows it. The HUD receives them from the scene that makes it and gives
// each panel it opens the same, with itself as the host of the panels and of the player's
// confirmations.

class HXGameData;
class HXRestaurant;
class HXResturantScene;
class UIYingYe;

struct UIRefs {
    HXGameData& data;
    HXRestaurant& restaurant;
    HXResturantScene& scene;
};

struct UIPanelRefs : UIRefs {
    UIYingYe& hud;
};
