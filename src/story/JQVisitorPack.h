#pragma once
// A story that brings a visitor: the visitor walks in, speaks, answers the player's choices and
// walks out again when the story ends. The scene holds the visitor; the story only refers to it.

#include "app/StoryText.h"
#include "story/HXJuQingPackBase.h"
#include "story/HXJuqingNpc.h"

#include <string>

class JQVisitorPack : public HXJuQingPackBase {
public:
    using HXJuQingPackBase::HXJuQingPackBase;
    HXJuqingNpc* getNpc() const { return npc.lock().get(); }

protected:
    // Puts the visitor at a street end and sends it to tile (x, y), which announces `code`; a tile
    // furnished over gives way to the nearest free one the visitor can walk to.
    void bringVisitor(int x, int y, int code, float stepSeconds = HXJuqingNpc::kStepSeconds);
    // The visitor says a line (already localised).
    void say(const std::string& text, std::initializer_list<StoryOption> options = {});
    // The visitor walks out, and the story ends.
    void leaveAndFinish();
    // The label of the answer that goes on, localised.
    static std::string continueLabel() { return storyText("继续"); }

    pel::Weak<HXJuqingNpc> npc;
    std::string npcName; // localised
    int headId = 0, bodyId = 0;
};
