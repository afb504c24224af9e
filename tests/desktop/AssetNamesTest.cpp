// The generated art and sound cover every name the game asks for: the frames built from the looks and
// catalogue ids, every frame name written in the code, and every sound file it plays.

#include "SdlAudio.h"

#include "app/HXResUtil.h"
#include "engine/FileSystem.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The text of every source file of the game.
std::vector<std::pair<std::string, std::string>> gameSources() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        out.emplace_back(entry.path().lexically_relative(PELMORA_SOURCE_DIR).string(), text.str());
    }
    return out;
}

// The whole argument text of each call of `callee` in `text` (up to its matching parenthesis).
std::vector<std::string> callArguments(const std::string& text, const std::string& callee) {
    std::vector<std::string> out;
    for (size_t at = text.find(callee + "("); at != std::string::npos; at = text.find(callee + "(", at + 1)) {
        size_t open = at + callee.size(), i = open + 1;
        for (int depth = 1; i < text.size() && depth > 0; ++i) depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        out.push_back(text.substr(open + 1, i - open - 2));
    }
    return out;
}

// Whole names quoted in `text`: no format, no spaces, and no tail of a name put together ("B.png" in
// "head" + id + (back ? "T.png" : "B.png")).
std::vector<std::string> quotedNames(const std::string& text) {
    std::vector<std::string> out;
    static const std::regex literal("([+?:]\\s*)?\"([A-Za-z0-9_.-]+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
        if (!(*it)[1].matched) out.push_back((*it)[2]);
    return out;
}

std::vector<pel::PlistValue> catalogue(const std::string& file) {
    std::vector<pel::PlistValue> entries;
    for (const char* lang : {"zh", "en"}) {
        auto loaded = pel::PropertyList::load(pel::FileSystem::get().fullPathFor(std::string(lang) + "/" + file));
        EXPECT_TRUE(loaded) << loaded.error;
        for (const auto& entry : loaded.value.asArray()) entries.push_back(entry);
    }
    return entries;
}

class AssetNames : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sheet : {"roles.plist", "sceneobj.plist", "UI.plist"})
            ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile(sheet)) << sheet;
    }
    void TearDown() override { pel::SpriteFrameCache::get().removeAll(); }

    void expectFrame(const std::string& name, const std::string& askedBy) {
        if (!pel::SpriteFrameCache::get().getSpriteFrame(name)) missing.insert(name + " (" + askedBy + ")");
    }
    std::set<std::string> missing;
};

TEST_F(AssetNames, EveryLookAndCatalogueIdHasItsPictures) {
    std::set<int> heads, bodies{101, 301, 501, 502, 701, 702};
    for (int id = 101; id <= 130; ++id) heads.insert(id);
    for (int id = 301; id <= 330; ++id) heads.insert({id, id + 30}); // ids above 330 borrow id - 30
    for (const auto& talent : catalogue("rencai.plist")) {
        heads.insert(talent["head"].asInt());
        bodies.insert(talent["body"].asInt());
    }
    for (int head : heads) {
        expectFrame(HXResUtil::getHeadFrame(head, false), "head " + std::to_string(head));
        expectFrame(HXResUtil::getHeadFrame(head, true), "head " + std::to_string(head));
        for (const std::string& frame : HXResUtil::getHeadSmileAnim(head)->frames) expectFrame(frame, "smile");
    }
    for (int body : bodies)
        for (int act = 0; act <= 6; ++act)
            for (int d = 1; d <= 4; ++d)
                expectFrame(HXResUtil::getBodyFrame(body, static_cast<eDirection>(d), static_cast<ePeopleAct>(act), 1),
                            "body " + std::to_string(body));

    for (const auto& piece : catalogue("staticitem.plist")) {
        const int resId = piece["resId"].asInt(), type = piece["type"].asInt();
        expectFrame(HXResUtil::getStaticItemFrame(resId), "furniture");
        if (type == 3 || type == 4) expectFrame(HXResUtil::getStaticItemFrame(resId, eDirection::UpLeft), "back view");
    }
    expectFrame(HXResUtil::getStaticItemFrame(16001), "wall");
    for (const auto& dish : catalogue("caiyao.plist")) { // dishes are pictured by their ingredient
        const int picture = dish["shicai"].asInt();
        expectFrame(std::to_string(30000 + picture) + ".png", "raw dish");
        expectFrame(std::to_string(20000 + picture) + ".png", "cooked dish");
    }
    for (const auto& prop : catalogue("daoju.plist")) expectFrame("DaoJu" + std::to_string(prop["id"].asInt()), "prop");
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Names written in the code: the arguments of every call that takes a frame name, and every quoted
// picture name. An animated emoji names the first of its frames ("eAngry" -> "eAngry1"); a quoted
// picture may also be a file of its own ("bg_tile.png"), or one in each language folder.
TEST_F(AssetNames, EveryFrameNameInTheCodeIsInTheSheets) {
    const char* takesFrames[] = {"Sprite::create", "Scale9Sprite::create", "setDisplayFrame", "setSpriteFrame",
                                 "MenuItemImage::create", "Button::create", "emoji"};
    const auto& cache = pel::SpriteFrameCache::get();
    const pel::FileSystem& files = pel::FileSystem::get();
    // The scan itself, on a line of its own kind.
    const std::vector<std::string> emojiArgs{R"(this, "eAngry", f(1), true)"}, pictures{"a.png", "head"};
    ASSERT_EQ(callArguments(R"(a; emoji(this, "eAngry", f(1), true); Sprite::create("x" + n + "T.png");)", "emoji"), emojiArgs);
    ASSERT_EQ(quotedNames(R"(Sprite::create("a.png"); "head" + id + (back ? "T.png" : "B.png"))"), pictures);
    for (const auto& [file, text] : gameSources()) {
        std::vector<std::string> names;
        for (const char* callee : takesFrames)
            for (const std::string& args : callArguments(text, callee))
                for (const std::string& name : quotedNames(args)) names.push_back(name);
        for (const std::string& name : quotedNames(text))
            if (name.size() > 4 && name.ends_with(".png") && name[0] != '.') names.push_back(name);
        for (const std::string& name : names) {
            if (cache.getSpriteFrame(name) || cache.getSpriteFrame(name + "1")) continue;
            if (name.ends_with(".png") && !files.fullPathFor(name).empty()) continue;
            if (name.ends_with(".png") && !files.fullPathFor("zh/" + name).empty() &&
                !files.fullPathFor("en/" + name).empty())
                continue; // a picture of each language ("promote.png")
            missing.insert(name + " (" + file + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Every quoted sound file of the code plays: the file itself or its generated stand-in.
TEST_F(AssetNames, EverySoundTheGamePlaysExists) {
    std::set<std::string> sounds{"yingye.mp3", "turbo.mp3", "coin.mp3", "cooking.mp3", "cooking-t.mp3",
                                 "cooked.mp3", "newday.mp3", "touch.mp3", "match.mp3"};
    for (const auto& [file, text] : gameSources())
        for (const std::string& name : quotedNames(text))
            if (name.ends_with(".mp3") || name.ends_with(".wav") || name.ends_with(".ogg")) sounds.insert(name);
    for (const std::string& sound : sounds)
        EXPECT_FALSE(desktop::SdlAudio::resolve(sound).empty()) << sound;
}

} // namespace
