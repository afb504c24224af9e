#pragma once
// The game the automatic player plays, handed to it with each frame: the player itself is made
// before the game stands, so that it hears the first day start and the first line.

class HXGameData;
class HXJuQingController;
class HXNewbeGuide;
class HXResturantScene;

struct HXAutoPlayRefs {
    HXGameData& data;
    HXNewbeGuide& guide;
    HXJuQingController& stories;
    HXResturantScene& scene;
};
