/*
 * Forwards each call to the guide or the story controller, looked up through getInstance() every
 * time, so both must exist when a call arrives. Only forceFinish reaches both, stories first, then
 * the guide.
 */
#include "shell/HXStoryHost.h"

#include "progress/HXNewbeGuide.h"
#include "story/HXJuQingController.h"

void HXStoryHost::startDrive() { HXNewbeGuide::getInstance()->startDrive(); }

bool HXStoryHost::isShowingFirstClient() const { return HXNewbeGuide::getInstance()->isShowingFirstClient(); }

void HXStoryHost::firstClientWillEnter() { HXNewbeGuide::getInstance()->firstClientWillEnter(); }

void HXStoryHost::finishFirstClient() { HXNewbeGuide::getInstance()->finishFirstClient(); }

void HXStoryHost::happen() { HXJuQingController::getInstance()->happen(); }

void HXStoryHost::forceFinish() {
    HXJuQingController::getInstance()->forceFinish();
    HXNewbeGuide::getInstance()->forceFinish();
}
