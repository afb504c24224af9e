#pragma once
// A fresh game in its own data folder: the game state created and every table loaded, as the
// restaurant scene does at start-up. Events the test cares about are recorded in order.
// Content can be replaced by small catalogues written for one test (withContent).

#include "app/HXChatVO.h"
#include "progress/HXNewbeGuide.h"
#include "progress/HXPoChanController.h"
#include "state/HXGameData.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pel::test {

class GameStateTest : public ::testing::Test {
public:
    // A plist list of dictionaries, for catalogues written by a test.
    struct Field {
        std::string key;
        std::string xml;
        Field(std::string k, int v) : key(std::move(k)), xml("<integer>" + std::to_string(v) + "</integer>") {}
        Field(std::string k, const char* v) : key(std::move(k)), xml(std::string("<string>") + v + "</string>") {}
        Field(std::string k, bool v) : key(std::move(k)), xml(v ? "<true/>" : "<false/>") {}
    };
    static std::string plistOf(const std::vector<std::vector<Field>>& rows) {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>\n";
        for (const auto& row : rows) {
            out += "<dict>";
            for (const auto& f : row) out += "<key>" + f.key + "</key>" + f.xml;
            out += "</dict>\n";
        }
        return out + "</array></plist>\n";
    }

protected:
    struct Heard {
        std::string name;
        std::string text; // a text payload, or the line of a chat
        int value = 0;    // an int payload
    };

    void SetUp() override {
        Director::get().reset();
        env.set("PELMORA_DATA_DIR", data.str());
        Random::shared().seed(7);
    }
    void TearDown() override {
        endGame();
        Director::get().reset();
    }

    // Uses the game's own content except for the given files (name -> plist text), written for
    // both languages. Call before start().
    void withContent(const std::map<std::string, std::string>& files) {
        const std::filesystem::path real = FileSystem::get().resourceRoot();
        for (const char* lang : {"zh", "en"})
            std::filesystem::copy(real / lang, content / lang, std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : files)
            for (const char* lang : {"zh", "en"}) std::ofstream(content / lang / name) << text;
        env.set("PELMORA_RES_DIR", content.str());
    }

    // The game state alone, the rewind listening from before it as in the game.
    HXGameData* start() {
        if (!rewind) rewind = std::make_unique<HXPoChanController>();
        state = std::make_unique<HXGameData>();
        gd = state.get();
        gd->loadGameState();
        return gd;
    }
    // The newbie guide on the game state, made on first use.
    HXNewbeGuide* guide() {
        if (!newbeGuide) newbeGuide = std::make_unique<HXNewbeGuide>();
        return newbeGuide.get();
    }
    // The guide, the game state and the rewind end, in that order.
    void endGame() {
        newbeGuide.reset();
        state.reset();
        gd = nullptr;
        rewind.reset();
    }

    // The game started again over the same data folder, as the next launch would.
    HXGameData* relaunch() {
        endGame();
        return start();
    }

    void record(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            Director::get().events().listen(n, [this, n](const EventData& d) {
                Heard h{n, d.asText(), d.asInt()};
                if (const HXChatVO* chat = d.as<HXChatVO>()) h.text = chat->content;
                heard.push_back(h);
            });
        }
    }
    std::vector<std::string> heardNames() const {
        std::vector<std::string> names;
        for (const auto& h : heard) names.push_back(h.name);
        return names;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard) n += h.name == name;
        return n;
    }

    TempDir data;
    TempDir content;
    ScopedEnv env;
    std::unique_ptr<HXPoChanController> rewind;
    std::unique_ptr<HXGameData> state;
    std::unique_ptr<HXNewbeGuide> newbeGuide;
    HXGameData* gd = nullptr;
    std::vector<Heard> heard;
};

} // namespace pel::test
