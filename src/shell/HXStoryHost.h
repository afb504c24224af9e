#pragma once
// The game's guide and stories as the restaurant scene knows them (HXSceneStoryHost): each call
// goes to the newbie guide or the story controller, made on first use on the game state.

#include "scene/HXSceneStoryHost.h"

class HXStoryHost : public HXSceneStoryHost {
public:
    void startDrive() override;
    bool isShowingFirstClient() const override;
    void firstClientWillEnter() override;
    void finishFirstClient() override;
    void happen() override;
    void forceFinish() override;
};
