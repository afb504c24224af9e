/*
 * Builds the list of tappable places from the live scene. lines() looks for the topmost open layer
 * among the HUD's children and surveys that one alone; the world and the HUD's own buttons are
 * reached when no box, dialogue line or panel is open. The helpers pass their finds to one Survey,
 * which converts them to screenshot pixels and keeps the text lines in the order found. The
 * numbers at the end come from the game state.
 */
#include "shell/TapSurvey.h"

#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "model/HXRestaurant.h"
#include "shell/AppShell.h"
#include "shell/Game.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "ui/UIAlert.h"
#include "ui/UIChat.h"
#include "ui/UIGuideSquare.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelBase.h"
#include "ui/UISyncScene.h"
#include "ui/UIXiaoZhen.h"
#include "ui/UIYingYe.h"
#include "world/HXCaiYao.h"
#include "world/HXStaticItem.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"

#include <cmath>

namespace {

pel::Vec2 middle(const pel::Rect& r) { return {r.midX(), r.midY()}; }

// Gathers the output lines. Callers give positions in a node's own coordinates, and the conversion
// happens in add() alone.
class Survey {
public:
    explicit Survey(float scale) : pixelsPerUnit(scale) {}
    const float pixelsPerUnit;
    // A place at `local` in `node`'s coordinates, when it is on the screen.
    void add(const std::string& kind, const pel::Node& node, pel::Vec2 local, const std::string& extra = {}) {
        const pel::Vec2 at = node.convertToWorldSpace(local);
        const pel::Size screen = pel::Director::get().getVisibleSize();
        // World y grows upwards and screenshot y downwards. On a screen 960 units high a point at
        // y = 900 becomes 60, and at 2 pixels to a unit it is written as 120.
        const float y = screen.height - at.y;
        // Tested in design units, before scaling. Points exactly on the edge still count.
        if (at.x < 0 || at.x > screen.width || y < 0 || y > screen.height) return;
        std::string line = kind + " " + std::to_string(std::lround(at.x * pixelsPerUnit)) + " " +
                           std::to_string(std::lround(y * pixelsPerUnit));
        if (!extra.empty()) line += " " + extra;
        lines.push_back(line);
    }
    // The middle of a button.
    void addButton(const std::string& kind, const pel::Node& button, const std::string& extra = {}) {
        // A bounding box is given in the parent's coordinates, so without a parent the button
        // cannot be placed. Callers may pass hidden buttons, which are dropped here.
        if (!button.isVisibleInTree() || !button.getParent()) return;
        add(kind, *button.getParent(), middle(button.getBoundingBox()), extra);
    }
    std::vector<std::string> lines;
};

// The reminder bubbles under `node`: each names the button it sits on.
void surveyBubbles(Survey& survey, const pel::Node& node) {
    // Looks at this node's own flag; the walk goes down from the top, so a hidden node cuts off
    // everything below it.
    if (!node.isVisible()) return;
    for (const auto& child : node.getChildren()) {
        if (UIIconBubbleHelper::bubbleOf(child.get())) survey.addButton("bubble", *child);
        surveyBubbles(survey, *child);
    }
}

// The world's places: customers, stoves and counters waiting for the player, tokens, the guide's frame.
void surveyWorld(Survey& survey, HXResturantScene& scene) {
    // Comes before the business check below, so the guide's frame and the tokens are listed
    // outside business hours too.
    if (auto* overlay = dynamic_cast<UISyncScene*>(scene.getOverlay())) {
        if (UIGuideSquare* square = overlay->getGuideSquare(); square && square->getParent())
            survey.add("frame", *square->getParent(), square->getPosition());
        for (const auto& token : overlay->getShownTokens())
            if (token->getParent()) survey.add("token", *token->getParent(), token->getPosition());
    }
    HXGameData* data = &scene.restaurant().gameData();
    // Customers, stoves and counters are of interest only during business.
    if (!data->getIsYingye()) return;
    pel::Node& world = *scene.getWorldLayer();
    for (const auto& baixing : scene.restaurant().getBaixings()) {
        if (baixing->isClientAndWillEnter()) survey.add("door", world, middle(baixing->getGuideBoundingBox()));
        else if (baixing->isClientAndWaitOrder()) survey.add("order", world, middle(baixing->getGuideBoundingBox()));
    }
    // Asked once for all stoves: one waiting order makes every free stove a place to cook.
    const bool ordersWait = !scene.restaurant().cookQueue().empty();
    for (const HXStaticItemVO* record : data->getChufangItems()) {
        HXStaticItem* stove = scene.restaurant().getStaticItem(record->id);
        if (!stove) continue;
        const pel::Vec2 place = middle(stove->getHitArea());
        // The order of the cases matters. A stove with a chef can yield "deliver" but never
        // "cook". Without a chef, a dish on the stove is listed once it is cooked and no one has
        // claimed its delivery. A stove with neither is offered for cooking if an order waits.
        if (auto* chef = dynamic_cast<HXChuShi*>(stove->sitPeople())) {
            if (chef->needDeliver()) survey.add("deliver", world, place);
        } else if (HXCaiYao* dish = stove->getCaiYao()) {
            if (dish->isCooked() && !stove->isDeliveryClaimed()) survey.add("deliver", world, place);
        } else if (ordersWait) {
            survey.add("cook", world, place);
        }
    }
    for (const HXStaticItemVO* record : data->getGuitaiItems()) {
        HXStaticItem* counter = scene.restaurant().getStaticItem(record->id);
        // A counter needs a customer for the player to serve, and drops out while it is locked or
        // the player's checkout there is locked.
        if (counter && !counter->isLocked() && counter->hasClientForPlayerToJieZhang() && !counter->isPlayerJieZhangLock())
            survey.add("checkout", world, middle(counter->getHitArea()));
    }
}

} // namespace

std::vector<std::string> TapSurvey::lines(float pixelsPerUnit) {
    Survey survey(pixelsPerUnit);
    Game* game = AppShell::game();
    // Without a game the list is empty and lacks even the "hud" line.
    if (!game) return {};
    HXResturantScene& scene = game->scene();
    auto* hud = dynamic_cast<UIYingYe*>(scene.getHud());
    HXGameData* data = &game->state();
    if (hud) {
        // The first layer found ends the search, even if it adds nothing: an alert without a yes
        // button still hides everything under it.
        if (auto* alert = dynamic_cast<UIAlert*>(hud->getChildByTag(UIYingYe::kAlertZ))) {
            if (alert->getYesButton()) survey.addButton("yes", *alert->getYesButton());
        } else if (auto* chat = dynamic_cast<UIChat*>(hud->getChildByTag(UIYingYe::kChatZ))) {
            // Every answer carries the same text, the line being said, so a script can tell which
            // question it answers.
            for (const auto& answer : chat->getAnswerButtons())
                survey.addButton("answer", *answer, chat->getContentLabel() ? chat->getContentLabel()->getString() : "");
        } else if (pel::Node* open = hud->getChildByTag(UIYingYe::kOverPanelTag) ? hud->getChildByTag(UIYingYe::kOverPanelTag)
                                                                                 : hud->getChildByTag(UIYingYe::kPanelZ)) {
            // `open` is the child tagged kOverPanelTag if there is one, else the one tagged
            // kPanelZ, so a panel opened over another hides the lower one.
            surveyBubbles(survey, *open);
            if (auto* panel = dynamic_cast<UIPanelBase*>(open); panel && panel->getCloseButton())
                survey.addButton("close", *panel->getCloseButton());
        } else {
            surveyWorld(survey, scene);
            surveyBubbles(survey, *hud);
            if (pel::Node* start = hud->getStartDayGroup(); start && start->isVisibleInTree() && start->getParent())
                for (const auto& child : start->getChildren())
                    if (dynamic_cast<pel::Button*>(child.get())) survey.addButton("start", *child);
            if (pel::Button* turbo = hud->getTurboButton(); turbo && turbo->isEnabled()) survey.addButton("turbo", *turbo);
            if (UIXiaoZhen* town = hud->getTownMap(); town && town->getCloseButton()) survey.addButton("board", *town->getCloseButton());
        }
    }
    // Added whenever a game exists, even with no HUD or an open panel, so a script can rely on it
    // as the last line.
    survey.lines.push_back("hud " + std::to_string(data->getToday()) + " " + std::to_string(data->getMinutes()) + " " +
                           std::to_string(data->getRenQi()) + " " + std::to_string(data->getCash()));
    return survey.lines;
}
