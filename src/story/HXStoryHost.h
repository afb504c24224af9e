#pragma once
// The game's guide and stories as the restaurant knows them (HXRestaurantStoryHost): each call
// goes to the newbie guide or the story controller, created on first use.

#include "model/HXRestaurantStoryHost.h"

class HXStoryHost : public HXRestaurantStoryHost {
public:
    void startDrive() override;
    bool isShowingFirstClient() const override;
    void firstClientWillEnter() override;
    void finishFirstClient() override;
    void happen() override;
    void forceFinish() override;
};
