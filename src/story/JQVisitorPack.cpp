/*
 * Connects a story with its visitor through a weak reference, so a visitor already gone is simply
 * skipped when the story ends.
 */
#include "story/JQVisitorPack.h"

#include "scene/HXResturantScene.h"

// Head, body and name must be set beforehand. The reference is stored before the walk begins, so
// arrival handling can reach the visitor through getNpc.
void JQVisitorPack::bringVisitor(int x, int y, int code, float stepSeconds) {
    pel::Ptr<HXJuqingNpc> visitor = HXJuqingNpc::create(headId, bodyId, npcName);
    if (!visitor) return;
    visitor->setMoveDuration(stepSeconds);
    HXResturantScene::getInstance()->addJuqingNpc(visitor);
    npc = visitor;
    visitor->moveTo(x, y, code);
}

void JQVisitorPack::say(const std::string& text, std::initializer_list<StoryOption> options) {
    postStoryLine(headId, npcName, text, options);
}

void JQVisitorPack::leaveAndFinish() {
    if (HXJuqingNpc* visitor = getNpc()) visitor->leave();
    finish();
}
