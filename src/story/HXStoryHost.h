#pragma once
// The game's guide and stories as the restaurant knows them (HXRestaurantStoryHost): each call
// goes to the newbie guide or the story controller.

#include "model/HXRestaurantStoryHost.h"

class HXJuQingController;
class HXNewbeGuide;

class HXStoryHost : public HXRestaurantStoryHost {
public:
    HXStoryHost(HXNewbeGuide& guide, HXJuQingController& stories) : guide_(guide), stories_(stories) {}

    void startDrive() override;
    bool isShowingFirstClient() const override;
    void firstClientWillEnter() override;
    void finishFirstClient() override;
    void happen() override;
    void forceFinish() override;

private:
    HXNewbeGuide& guide_;
    HXJuQingController& stories_;
};
