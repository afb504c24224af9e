/*
 * Runs a fixed three-question dialogue in which the stage, not the answer given, decides which
 * line follows.
 */
#include "story/HXTestJuQing.h"

#include "app/StoryText.h"

#include <string>

namespace {
constexpr int kHead = 101;
const char* const kSpeaker = "Tester Lin";
const char* const kAsk = "真不好意思，测试一下";
} // namespace

void HXTestJuQing::start() {
    HXJuQingPackBase::start();
    stage = 0;
    postStoryLine(kHead, kSpeaker, kAsk, {{1, "好的"}, {3, "好的"}, {2, "NOOOO!"}});
}

// The stage goes 0, 2, 3: the first two answers are echoed with fresh options, and an answer at
// stage 3 ends the story.
void HXTestJuQing::onChosen(int optionId) {
    const std::string echo = "测试 你选择了" + std::to_string(optionId);
    if (stage == 0) {
        postStoryLine(kHead, kSpeaker, echo, {{4, "好的"}, {5, "NOOOO"}});
        stage = 2;
    } else if (stage == 2) {
        postStoryLine(kHead, kSpeaker, echo, {{6, "好的"}});
        stage = 3;
    } else {
        finish();
    }
}

void HXTestJuQing::onArrive(int code) {
    if (code == 1) postStoryLine(kHead, kSpeaker, kAsk, {{1, "好的"}, {2, "NOOOO!"}});
}
