// A new player's first week, played by taps alone in each language: the game runs offscreen on a
// script streamed from this test, which looks at what the screen offers (the script's "look") and
// taps it as a player would — every line of the guide answered, the guests of the first day seated,
// served and checked out by hand, every popularity token it sees picked up, turbo taken when it is
// ready. At the end of the seventh day the restaurant has the popularity of its first expansion,
// every guide line was shown in its order, and the day's accounts count the guests served by hand.

#include "ScriptRun.h"

#include "support/PrintedName.h"

#include "engine/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The game with its script on a pipe: lines go in, what its looks say comes out.
class StreamedGame {
public:
    StreamedGame(const std::string& lang, const TempDir& data, const std::string& picture) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("PELMORA_DATA_DIR", data.str().c_str(), 1);
            execl(PELMORA_BUILD_DIR "/pelmora", "pelmora", "--seed", "7", "--lang", lang.c_str(), "--script", "-", "--screenshot",
                  picture.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~StreamedGame() { finish(); }
    bool running() const { return to_ && from_; }

    void send(const std::string& line) { std::fprintf(to_, "%s\n", line.c_str()); }
    // What the screen offers now, one "KIND X Y ..." line each; empty when the game has ended.
    std::vector<std::string> look() {
        send("look");
        std::fflush(to_);
        std::vector<std::string> seen;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, from_)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (line == "end") return seen;
            seen.push_back(line);
        }
        return {};
    }
    // Ends the script and waits for the game; its exit status.
    int finish() {
        if (!to_) return status_;
        std::fclose(to_);
        to_ = nullptr;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, from_)) {}
        std::fclose(from_);
        from_ = nullptr;
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    int status_ = -1;
};

// One thing the screen offers.
struct Place {
    std::string kind;
    int x = 0, y = 0;
    std::string text; // an answer's line
};
Place parsePlace(const std::string& line) {
    Place place;
    std::istringstream words(line);
    words >> place.kind >> place.x >> place.y;
    std::getline(words >> std::ws, place.text);
    return place;
}

// What the player did and saw in the week.
struct Week {
    std::vector<std::string> lines;  // every dialogue line answered, in order
    std::map<std::string, int> taps; // by kind of place
    int handCheckoutsDayOne = 0;
    int day = 0; // the game's day at the last look
};

// The lines after which the guide asks for something in the staff panel: the primer given to the
// waiter, the chef's and the cashier's jobs swapped.
const char* const kStaffTaskKeys[] = {"打开员工管理，找到李雷，点击管理按钮，可以送礼物", "G收银员厨艺水平高"};
constexpr int kStaffButtonX = 267, kStaffButtonY = 904;

// Plays until the eighth morning: what is on the screen is tapped, the topmost first. After a line
// that asks for something of the staff, the player follows the reminder bubbles from the staff
// button, closing each panel that shows none, until the staff button has no bubble left.
Week playFirstWeek(StreamedGame& game, const std::vector<std::string>& staffTaskLines, const std::function<std::string(const std::string&)>& shot) {
    Week week;
    std::map<std::string, int> pictures; // pictures taken, by what they show
    int staffTaskTaps = 0; // taps left for the staff task asked for; 0 when there is none
    std::set<std::pair<int, int>> followed; // the bubbles tapped in the open panel
    for (int looks = 0; looks < 200000; ++looks) {
        std::multimap<std::string, Place> offered;
        for (const std::string& line : game.look()) {
            const Place place = parsePlace(line);
            if (place.kind == "hud") {
                std::istringstream numbers(line.substr(4));
                numbers >> week.day;
            } else {
                offered.emplace(place.kind, place);
            }
        }
        if (week.day == 0 || week.day >= 8) break; // the game has ended, or the week has
        auto tap = [&](const Place& place) {
            game.send("tap " + std::to_string(place.x) + " " + std::to_string(place.y));
            ++week.taps[place.kind];
        };
        auto first = [&](const char* kind) { return offered.count(kind) ? &offered.find(kind)->second : nullptr; };
        // A picture of the first few times each thing is on the screen, for a look.
        auto picture = [&](const std::string& what, int most) {
            if (pictures[what] >= most) return;
            game.send("screenshot " + shot(what + std::to_string(++pictures[what])));
            game.send("wait 0.02");
        };
        if (first("answer")) picture("line", 3);
        if (first("frame")) picture("frame", 10);
        if (first("token")) picture("token", 2);
        if (first("board")) picture("town", 1);
        if (first("bubble") && first("close")) picture("staff", 6);
        if (first("door") || first("order")) picture("business", 2);
        if (first("start") && week.day >= 2) picture("morning", 1);
        const bool panelOpen = offered.count("close");
        const Place* staffBubble = nullptr;
        for (auto [it, end] = offered.equal_range("bubble"); it != end; ++it)
            if (std::abs(it->second.x - kStaffButtonX) < 40 && std::abs(it->second.y - kStaffButtonY) < 40) staffBubble = &it->second;
        if (const Place* yes = first("yes")) {
            tap(*yes);
        } else if (const Place* answer = first("answer")) {
            // A line stays on the screen until its panel has gone: it is counted once.
            if (week.lines.empty() || week.lines.back() != answer->text) {
                week.lines.push_back(answer->text);
                if (std::find(staffTaskLines.begin(), staffTaskLines.end(), answer->text) != staffTaskLines.end()) staffTaskTaps = 40;
            }
            tap(*answer);
        } else if (staffTaskTaps > 0 && (staffBubble || panelOpen)) {
            --staffTaskTaps;
            // The bubble that has just come up is the one to follow: an earlier one may stand under a new view.
            const Place* bubble = staffBubble;
            for (auto [it, end] = offered.equal_range("bubble"); it != end && !bubble; ++it)
                if (!followed.count({it->second.x, it->second.y})) bubble = &it->second;
            if (bubble) {
                followed.insert({bubble->x, bubble->y});
                tap(*bubble);
            } else {
                followed.clear();
                tap(*first("close"));
            }
        } else {
            staffTaskTaps = 0;
            const auto tokens = offered.equal_range("token");
            for (auto it = tokens.first; it != tokens.second; ++it) {
                tap(it->second);
                game.send("wait 0.05");
            }
            bool acted = false;
            for (const char* kind : {"frame", "turbo", "checkout", "deliver", "cook", "order", "door", "start"}) {
                if (const Place* place = first(kind)) {
                    if (std::string(kind) == "checkout" && week.day == 1) ++week.handCheckoutsDayOne;
                    tap(*place);
                    acted = true;
                    break;
                }
            }
            // A panel is closed; during business so is the town board, as it stands over the door.
            if (!acted)
                if (const Place* close = first(panelOpen ? "close" : first("start") ? "none" : "board")) tap(*close);
        }
        game.send("wait 0.25");
    }
    return week;
}

// The guide's lines in the order a player who answers at once meets them in the first three days.
std::vector<std::string> guideLines(const std::string& lang) {
    static const char* keys[] = {
        "G欢迎来到", "G现在把店面盖起来营业吧", "G第一个顾客", "G第一个顾客完成", "G雇佣厨师", "G雇佣小二", "G雇佣杂役", "G雇佣掌柜",
        "店长你好，我发现你的小二不给力", "小二需要敏捷力，移动速度才快，更快为顾客点菜和送餐，能更好地让顾客满意",
        "我随身携带了一本小二入门，转交给你，你把它赠送给你的小二，他的敏捷就会提高了", "打开员工管理，找到李雷，点击管理按钮，可以送礼物",
        "G介绍一天更替", "G你的任务是管理员工", "G厨师计算能力强", "G收银员厨艺水平高", "G可雇新员工", "G告知人才市场",
        "G得去小镇的粮行采购", "G粮行价格波动", "G可以找小镇工匠铺装修店面", "G我们应该添置桌椅", "G路线越短，服务越快", "G最后一个秘密",
        "G新菜肴的好处"};
    const auto table = pel::PropertyList::load(PELMORA_BUILD_DIR "/res/" + lang + "/jqstrings.plist");
    EXPECT_TRUE(table) << table.error;
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(table ? table.value[key].asString() : key);
    return texts;
}

class FirstWeek : public LanguageScript {};

TEST_P(FirstWeek, ANewPlayerWhoServesAndPicksUpTokensReachesTheFirstExpansion) {
    TempDir data;
    StreamedGame game(GetParam(), data, shot("last"));
    ASSERT_TRUE(game.running());
    const auto table = pel::PropertyList::load(PELMORA_BUILD_DIR "/res/" + std::string(GetParam()) + "/jqstrings.plist");
    ASSERT_TRUE(table) << table.error;
    std::vector<std::string> staffTaskLines;
    for (const char* key : kStaffTaskKeys) staffTaskLines.push_back(table.value[key].asString());
    const Week week = playFirstWeek(game, staffTaskLines, [this](const std::string& name) { return shot(name); });
    EXPECT_EQ(game.finish(), 0);
    ASSERT_EQ(week.day, 8) << "the week was played to its end";

    const std::string save = (data / "save.db").string();
    auto number = [&](const std::string& sql) { return std::stoi(queryOne(save, sql).value_or("-1")); };
    std::ostringstream taps;
    for (const auto& [kind, count] : week.taps) taps << kind << " " << count << ", ";
    const int renqi = number("SELECT renqi FROM resturant");
    std::printf("first week, %s: popularity %d; taps: %s\n", GetParam(), renqi, taps.str().c_str());
    EXPECT_GE(renqi, 30);

    // Every guide line was shown, in its order, and the guide is over.
    std::vector<std::string> shown;
    const std::vector<std::string> expected = guideLines(GetParam());
    for (const std::string& line : week.lines)
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) shown.push_back(line);
    EXPECT_EQ(shown, expected);
    EXPECT_NE(queryOne(save, "SELECT data FROM ext WHERE id = 1").value_or("").find("done:1"), std::string::npos);

    // The first day's guests were served by hand, and the day's accounts count them.
    EXPECT_GE(week.handCheckoutsDayOne, 2);
    EXPECT_GE(number("SELECT deliveredClientCount FROM stats WHERE id = 1"), week.handCheckoutsDayOne);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FirstWeek, ::testing::Values("zh", "en"), pel::test::PrintedName());

} // namespace
