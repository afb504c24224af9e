#pragma once
// What the interface works with, handed to it when it is made: the game state, the newbie guide and
// the restaurant scene. The HUD receives them from the launch and gives each panel it opens the
// same, with itself as the host of the panels and of the player's confirmations.

class HXGameData;
class HXNewbeGuide;
class HXResturantScene;
class UIYingYe;

struct UIRefs {
    HXGameData& data;
    HXNewbeGuide& guide;
    HXResturantScene& scene;
};

struct UIPanelRefs : UIRefs {
    UIYingYe& hud;
};
