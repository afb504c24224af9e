// Every panel opened by mouse clicks through the desktop's input path, in five window shapes from a
// phone upright to a large desktop screen on its side, in both languages: every text of the open
// panel (and of the HUD when none is open) lies inside the window and its board, is not cut by the
// list it scrolls in, overlaps no other text nor runs onto a button, and is drawn at least at the
// interface's smallest size. Texts are measured with the real font.

#include "InputMapper.h"
#include "MouseClick.h"
#include "TtfText.h"
#include "shell/AppShell.h"

#include "scene/SceneFixture.h"
#include "support/RecordingHost.h"

#include "app/UTLanguage.h"
#include "ui/UIAlert.h"
#include "ui/UIChat.h"
#include "ui/UIPanelBase.h"
#include "ui/UIPanelKit.h"
#include "ui/UIScrollView.h"
#include "ui/UISettings.h"
#include "ui/UITextSize.h"
#include "ui/UIXiaoZhen.h"
#include "ui/UIYingYe.h"

#include "engine/Button.h"
#include "engine/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>
#include <tuple>

namespace pel::test {
namespace {

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{360, 640}, {640, 960}, {844, 390}, {1280, 800}, {2560, 1440}};

// A text as the player sees it: where it stands on the screen and how large it is drawn.
struct Seen {
    const Label* label;
    Rect box;      // on the screen, in design units
    float size;    // the font size times every scale above it
    float outline; // the same for its outline
};

Vec2 world(const Node& node, Vec2 p) { return node.convertToWorldSpace(p); }

Rect worldBox(const Node& node, Rect local) {
    const Vec2 corners[] = {world(node, local.origin), world(node, {local.maxX(), local.minY()}),
                            world(node, {local.minX(), local.maxY()}), world(node, {local.maxX(), local.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.minX()) << ", " << std::lround(r.minY()) << ")-(" << std::lround(r.maxX()) << ", "
        << std::lround(r.maxY()) << ")";
    return out.str();
}

class EveryShape : public SceneFixture, public ::testing::WithParamInterface<std::tuple<Shape, const char*>> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        UTLanguage::setLanguageOverride(std::get<1>(GetParam()));
        UTLanguage::reloadTables();
        TextMeasurer::install(&text);
        AppShell::installHud();
        resize(std::get<0>(GetParam()));
    }
    // The window takes `shape`, as the host hears it from SDL.
    void resize(Shape shape) {
        window = shape;
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.data1 = shape.width;
        resized.window.data2 = shape.height;
        input.handle(resized);
        Director::get().setFrameSize({static_cast<float>(shape.width), static_cast<float>(shape.height)});
    }
    void TearDown() override {
        SceneFixture::TearDown();
        HXSceneHud::installMaker(nullptr);
        TextMeasurer::install(nullptr);
        UTLanguage::setLanguageOverride("");
        UTLanguage::reloadTables();
        Director::get().setFrameSize(Director::kDesignSize);
    }

    void begin() {
        start();
        hud = static_cast<UIYingYe*>(scene->getHud());
        ASSERT_NE(hud, nullptr);
        run(1);
    }

    // A left click in the window over the middle of `node`, as SDL reports it.
    void click(const Node* node, const std::string& what) {
        ASSERT_NE(node, nullptr) << "no " << what << " to click";
        const Size size = node->getContentSize();
        const Vec2 at = world(*node, {size.width / 2, size.height / 2});
        const float unitsPerPixel = Director::get().getDesignScale();
        const int x = static_cast<int>(std::lround(at.x / unitsPerPixel));
        const int y = static_cast<int>(std::lround(static_cast<float>(window.height) - at.y / unitsPerPixel));
        leftClick(input, x, y);
        run(1); // the panel opens (or closes) and settles
    }

    // The open panel: the one shown over another, else the one on the panel layer.
    UIPanelBase* openPanel() const {
        for (int tag : {UIYingYe::kAlertZ, UIYingYe::kChatZ, UIYingYe::kOverPanelTag, UIYingYe::kPanelZ})
            if (auto* panel = dynamic_cast<UIPanelBase*>(hud->getChildByTag(tag))) return panel;
        return nullptr;
    }

    // A button under `root` whose caption reads the text of `key`.
    static const Button* buttonCaptioned(const Node& root, const std::string& key) {
        const std::string caption = UTLanguage::getLocalizedString(key);
        if (auto* button = dynamic_cast<const Button*>(&root))
            if (const Label* label = uikit::captionOf(*button); label && label->getString() == caption) return button;
        for (const auto& child : root.getChildren())
            if (const Button* found = buttonCaptioned(*child, key)) return found;
        return nullptr;
    }

    // What is shown under a node: its texts, the list windows they are seen through, its buttons.
    struct Shown {
        std::vector<Seen> texts;
        std::vector<std::pair<const Label*, Rect>> windows;
        std::vector<std::pair<const Button*, Rect>> buttons;
    };
    static void collect(const Node& root, Shown& shown, std::vector<Rect> clips = {}) {
        if (!root.isVisible() || root.getOpacity() == 0) return;
        if (auto* list = dynamic_cast<const UIScrollView*>(&root)) {
            const Size view = list->getViewSize();
            clips.push_back(worldBox(*list, {0, -view.height, view.width, view.height}));
        }
        const Size size = root.getContentSize();
        if (auto* label = dynamic_cast<const Label*>(&root); label && !label->getString().empty()) {
            const float scale = world(*label, {0, 1}).distance(world(*label, {0, 0}));
            shown.texts.push_back({label, worldBox(*label, {0, 0, size.width, size.height}), label->getFontSize() * scale,
                                   label->getStyle().outlineWidth * scale});
            for (const Rect& clip : clips) shown.windows.emplace_back(label, clip);
        }
        if (auto* button = dynamic_cast<const Button*>(&root))
            shown.buttons.emplace_back(button, worldBox(*button, {0, 0, size.width, size.height}));
        for (const auto& child : root.getChildren()) collect(*child, shown, clips);
    }
    // Whether two boxes share more than a strip `inset` wide at their edges.
    static bool overlap(const Rect& a, const Rect& b, float inset) {
        const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
        const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
        return w > 2 * inset && h > 2 * inset;
    }
    static bool within(const Node* node, const Node* ancestor) {
        for (; node; node = node->getParent())
            if (node == ancestor) return true;
        return false;
    }

    // What a player would see wrong with the texts under `root` (on `board`, when it has one).
    // The title stands on its plate, above the board.
    std::vector<std::string> faults(const Node& root, const Node* board, const std::string& where,
                                    const Label* title = nullptr) const {
        Shown shown;
        collect(root, shown);
        const std::vector<Seen>& seen = shown.texts;
        const Size visible = Director::get().getVisibleSize();
        const Rect screen{0, 0, visible.width, visible.height};
        const Rect onBoard = board ? worldBox(*board, {0, 0, board->getContentSize().width, board->getContentSize().height}) : screen;
        std::vector<std::string> found;
        auto fault = [&](const Seen& s, const std::string& what) {
            found.push_back(where + ": '" + s.label->getString() + "' " + what + " at " + describe(s.box));
        };
        for (const Seen& s : seen) {
            if (!inside(s.box, screen)) fault(s, "lies outside the window");
            else if (board && s.label != title && !inside(s.box, onBoard, s.outline + 1)) fault(s, "hangs over the edge of its board " + describe(onBoard));
            if (s.size < uitext::kMinSize - 0.01f) fault(s, "is drawn at " + std::to_string(s.size) + ", below the smallest size");
        }
        for (const auto& [label, window] : shown.windows)
            for (const Seen& s : seen)
                if (s.label == label && !inside(s.box, window, s.outline + 1)) fault(s, "is cut by its list " + describe(window));
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j) {
                // Boxes carry the outline and a line's leading: a touch of them is no overlap.
                const Seen &a = seen[i], &b = seen[j];
                if (overlap(a.box, b.box, 2 + std::max(a.outline, b.outline)))
                    fault(a, "overlaps '" + b.label->getString() + "' " + describe(b.box));
            }
        // A caption stands on its button, its middle inside it; a text that runs onto another
        // button's edge is in the way of it.
        for (const Seen& s : seen)
            for (const auto& [button, box] : shown.buttons) {
                const Vec2 middle{s.box.midX(), s.box.midY()};
                if (!within(s.label, button) && !box.containsPoint(middle) && overlap(s.box, box, 1 + s.outline))
                    fault(s, "runs onto a button " + describe(box));
            }
        return found;
    }

    std::vector<std::string> panelFaults(const std::string& where) const {
        const UIPanelBase* panel = openPanel();
        if (!panel) return {where + ": no panel opened"};
        return faults(*panel, panel->getBoard(), where, panel->getTitleLabel());
    }

    desktop::TtfText text;
    desktop::InputMapper input{Director::get().events()};
    Shape window{};
    UIYingYe* hud = nullptr;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// A new game: the guide's first line is answerable where the window shows it.
TEST_P(EveryShape, TheGuidesFirstLineFitsAndItsAnswerIsInReach) {
    begin();
    auto* chat = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ));
    ASSERT_NE(chat, nullptr) << "the guide says nothing";
    const std::vector<std::string> found = faults(*chat, chat->getBoard(), "the guide's line", chat->getTitleLabel());
    EXPECT_TRUE(found.empty()) << joined(found);
    ASSERT_FALSE(chat->getAnswerButtons().empty());
    const pel::Ptr<UIChat> held = pel::ptrOf(chat); // the answer may take the line off the screen
    click(chat->getAnswerButtons().front().get(), "answer");
    EXPECT_TRUE(held->isClosing() || !held->getParent()) << "the click missed the answer";
}

// A game past its guide: the HUD with the town map, each panel of the bottom menu, each place of the
// town (the grain shop's purchase and the furniture shop of the workshop included) and the exit question.
TEST_P(EveryShape, EveryPanelFitsTheWindow) {
    finishGuide();
    begin();
    ASSERT_FALSE(gd->getTodayRencais().empty());
    ASSERT_TRUE(gd->recruitInstantEmployee(gd->getTodayRencais().front().get())) << "a roster to show";
    run(4); // the notices of the start have risen away
    std::vector<std::string> found = faults(*hud, nullptr, "the HUD");

    auto openClose = [&](const Node* button, const std::string& name, const std::function<void()>& inside = {}) {
        click(button, "button of the " + name);
        const std::vector<std::string> more = panelFaults(name);
        found.insert(found.end(), more.begin(), more.end());
        if (inside) inside();
        while (UIPanelBase* panel = openPanel()) {
            if (panel->isClosing()) break;
            click(panel->getCloseButton(), "close button");
        }
    };
    const std::pair<const char*, const char*> menu[] = {
        {"settingBtn", "settings"}, {"ygBtn", "staff"}, {"ckBtn", "granary"}, {"bbBtn", "reports"}, {"djckBtn", "props"}};
    for (const auto& [frame, name] : menu)
        openClose(hud->getMenuButton(UIYingYe::BottomMenuMain, frame), name, [&, name = std::string(name)] {
            if (name != "staff") return;
            const UIPanelBase* staff = openPanel();
            ASSERT_NE(staff, nullptr);
            click(buttonCaptioned(*staff, "管理按钮"), "manage button");
            const std::vector<std::string> more = panelFaults("an employee's page");
            found.insert(found.end(), more.begin(), more.end());
        });

    auto townPlace = [&](UIXiaoZhen::Place place) -> const Node* {
        if (!hud->getTownMap()) click(hud->getMenuButton(UIYingYe::BottomMenuMain, "mapBtn"), "map button");
        UIXiaoZhen* town = hud->getTownMap();
        return town ? town->getPlaceButton(place) : nullptr;
    };
    openClose(townPlace(UIXiaoZhen::TalentMarket), "talent market");
    openClose(townPlace(UIXiaoZhen::GrainShop), "grain shop", [&] {
        const UIPanelBase* shop = openPanel();
        ASSERT_NE(shop, nullptr);
        click(buttonCaptioned(*shop, "采购"), "purchase button");
        const std::vector<std::string> more = panelFaults("a purchase");
        found.insert(found.end(), more.begin(), more.end());
    });
    openClose(townPlace(UIXiaoZhen::Research), "research");
    openClose(townPlace(UIXiaoZhen::PropShop), "prop shop");
    click(townPlace(UIXiaoZhen::Workshop), "workshop");
    const std::vector<std::string> workshop = faults(*hud, nullptr, "the workshop");
    found.insert(found.end(), workshop.begin(), workshop.end());
    openClose(hud->getMenuButton(UIYingYe::BottomMenuGongJiangPu, "zxShopBtn"), "furniture shop");
    click(hud->getMenuButton(UIYingYe::BottomMenuGongJiangPu, "zxRightBtn"), "done button");

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    input.handle(escape);
    run(1);
    const std::vector<std::string> question = panelFaults("the exit question");
    found.insert(found.end(), question.begin(), question.end());

    EXPECT_TRUE(found.empty()) << found.size() << " faults:" << joined(found);
}

// A host that offers files (a browser): the settings panel with its six buttons fits every shape,
// each button on the board and in the window, and a click on each reaches the host.
TEST_P(EveryShape, TheSettingsPanelWithTheFileButtonsFits) {
    RecordingHost host;
    host.saveFile = true;
    finishGuide();
    begin();
    click(hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn"), "settings button");
    auto* panel = dynamic_cast<UISettings*>(openPanel());
    ASSERT_NE(panel, nullptr);
    host.take();
    std::vector<std::string> found = panelFaults("settings with files");
    const Size visible = Director::get().getVisibleSize();
    const Rect screen{0, 0, visible.width, visible.height};
    const auto boxOf = [](const Node& node) { return worldBox(node, {0, 0, node.getContentSize().width, node.getContentSize().height}); };
    const Rect board = boxOf(*panel->getBoard());
    for (const Node* top : {static_cast<const Node*>(panel->getTitleLabel()), static_cast<const Node*>(panel->getCloseButton())})
        if (!inside(boxOf(*top), screen)) found.push_back("the title or close button lies outside the window at " + describe(boxOf(*top)));
    for (const Button* button : {panel->getSaveFileButton(false), panel->getSaveFileButton(true), panel->getReplayButton(false),
                                 panel->getReplayButton(true)}) {
        ASSERT_NE(button, nullptr);
        const Rect box = boxOf(*button);
        if (!inside(box, board) || !inside(box, screen)) found.push_back("a file button lies off the board at " + describe(box));
        click(button, "file button");
    }
    EXPECT_TRUE(found.empty()) << joined(found);
    EXPECT_EQ(host.take(), (std::vector<std::string>{"exportSave", "importSave", "exportReplay", "playReplay"}));
}

// The first view frames the whole premises between the HUD's bars, none of it under them.
TEST_P(EveryShape, ThePremisesAreFramedBetweenTheBars) {
    finishGuide();
    begin();
    const Rect area = scene->getResturantArea();
    const Rect onScreen = worldBox(*scene->getMap(), area);
    const Rect clear = hud->clearArea();
    EXPECT_TRUE(inside(onScreen, clear)) << describe(onScreen) << " in " << describe(clear);
    EXPECT_GT(std::max(onScreen.size.width / clear.size.width, onScreen.size.height / clear.size.height), 0.98f)
        << "as large as the space between the bars allows";
}

// The window turned the other way round while a panel is open: on the next frame the panel stands
// in the middle of the new shape, the bars span it and the premises are framed again.
TEST_P(EveryShape, TheInterfaceFollowsANewShapeAtOnce) {
    finishGuide();
    begin();
    click(hud->getMenuButton(UIYingYe::BottomMenuMain, "settingBtn"), "settings button");
    ASSERT_NE(openPanel(), nullptr);
    resize({window.height, window.width});
    run(1.0f / 60);

    const Size visible = Director::get().getVisibleSize();
    const UIPanelBase* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    const Rect board = worldBox(*panel->getBoard(), {0, 0, panel->getBoard()->getContentSize().width, panel->getBoard()->getContentSize().height});
    EXPECT_NEAR(board.midX(), visible.width / 2, 1);
    EXPECT_NEAR(board.midY(), visible.height / 2, 1);
    const std::vector<std::string> found = panelFaults("settings, turned");
    EXPECT_TRUE(found.empty()) << joined(found);
    const Node* close = panel->getCloseButton();
    click(close, "close button, turned"); // the mouse reaches it where it now stands
    EXPECT_EQ(openPanel(), nullptr);
    const Rect onScreen = worldBox(*scene->getMap(), scene->getResturantArea());
    EXPECT_TRUE(inside(onScreen, hud->clearArea())) << describe(onScreen);
}

INSTANTIATE_TEST_SUITE_P(FiveShapesTwoLanguages, EveryShape, ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Values("zh", "en")),
                         [](const auto& info) {
                             const Shape s = std::get<0>(info.param);
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace pel::test
