/*
 * Keeps no state of its own and passes calls straight through; forceFinish is the one call that
 * reaches both targets, ending the stories before the guide.
 */
#include "story/HXStoryHost.h"

#include "progress/HXNewbeGuide.h"
#include "story/HXJuQingController.h"

void HXStoryHost::startDrive() { guide_.startDrive(); }

bool HXStoryHost::isShowingFirstClient() const { return guide_.isShowingFirstClient(); }

void HXStoryHost::firstClientWillEnter() { guide_.firstClientWillEnter(); }

void HXStoryHost::finishFirstClient() { guide_.finishFirstClient(); }

void HXStoryHost::happen() { stories_.happen(); }

void HXStoryHost::forceFinish() {
    stories_.forceFinish();
    guide_.forceFinish();
}
