#pragma once
// The whole game headless, with the dialogue lines it posts kept and answered the way the dialogue
// panel answers them. A game may start with the guide finished, so that the stories run.

#include "scene/SceneFixture.h"

#include "app/HXChatVO.h"
#include "app/StoryText.h"
#include "model/HXRestaurant.h"
#include "progress/HXNewbeGuide.h"
#include "story/HXJuQingController.h"
#include "story/HXJuQingPackBase.h"
#include "story/HXJuqingNpc.h"

#include <string>
#include <vector>

namespace pel::test {

class StoryFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Director::get().events().listen(notify::N_UI_JUQING_CHAT, [this](const EventData& d) {
            if (const HXChatVO* line = d.as<HXChatVO>()) lines.push_back(*line);
        });
    }

    // The game state of a new game, before the scene: for setting up records and the guide.
    HXGameData* gameState() {
        gd = state();
        gd->loadGameState();
        return gd;
    }
    // The guide waits for phrase `phrase`.
    void guideAt(int phrase) { setUnlocks("phrase:" + std::to_string(phrase - 1) + ";"); }
    void saveRecord(int type, const std::string& text) { gameState()->modifyJuQingData(HXJuQingVO::create(type, text).get()); }
    int value(int type, const char* key) {
        const HXJuQingVO* record = gd->getJuQingData(type);
        return record ? record->getValFor(key) : 0;
    }

    // The day begins as `day` and the restaurant opens, without customers.
    void openOnDay(int day) {
        gd->setToday(day, 0);
        gd->setStatsToday(nullptr); // the day's own record, made when it opens
        scene->restaurant().startDay();
        scene->restaurant().stopShuaBaixing();
    }
    bool runToMinute(int minute) {
        return runUntil([&] { return gd->getMinutes() >= minute; }, static_cast<float>(minute) * 0.5f + 5);
    }

    HXJuQingController* stories() const { return &game->stories(); }
    int runningType() const {
        const HXJuQingPackBase* pack = stories()->getCurrentPack();
        return pack && pack->getRecord() ? pack->getRecord()->type : 0;
    }
    HXJuqingNpc* visitor() const {
        return scene->restaurant().getJuqingNpcs().empty() ? nullptr : static_cast<HXJuqingNpc*>(scene->restaurant().getJuqingNpcs().front().get());
    }

    // The dialogue panel's answers.
    static void choose(int option) { Director::get().events().post(notify::N_UI_JUQING_CHOSEN, option); }
    static void next() { Director::get().events().post(notify::N_UI_JUQING_NEXT); }

    // The last line said; a failure (and an empty line) when none was, so that a story or guide step
    // that never began fails its test instead of ending it.
    const HXChatVO& last() const {
        static const HXChatVO none;
        if (!lines.empty()) return lines.back();
        ADD_FAILURE() << "no line was said";
        return none;
    }
    // The option ids of the last line, in their order.
    std::vector<int> lastOptions() const {
        std::vector<int> ids;
        for (const auto& [id, label] : last().options()) ids.push_back(id);
        return ids;
    }
    bool lastSays(const char* key) const { return !lines.empty() && last().content == storyText(key); }
    bool waitForLine(const char* key, float seconds) {
        return runUntil([&] { return lastSays(key); }, seconds);
    }

    std::vector<HXChatVO> lines;
};

} // namespace pel::test
