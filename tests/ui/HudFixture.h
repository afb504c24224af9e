#pragma once
// The whole game headless with its HUD: its buttons, and the panels they and the town's entry points
// open, played with taps through the engine's touch dispatch.

#include "scene/SceneFixture.h"
#include "shell/AppShell.h"

#include "ui/UIAlert.h"
#include "ui/UIAlertLabel.h"
#include "ui/UIPanelBase.h"
#include "ui/UIYingYe.h"

#include "engine/Button.h"

#include <string>
#include <vector>

namespace pel::test {

class HudFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AppShell::installHud();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        HXSceneHud::installMaker(nullptr);
    }
    UIYingYe* startWithHud() {
        start();
        hud = static_cast<UIYingYe*>(scene->getHud());
        run(0.5f); // the menu has slid in
        return hud;
    }
    // A game whose newbie guide is over, so none of the guide's lines stands above the panels.
    UIYingYe* startAfterGuide() {
        HXGameData* before = state();
        HXExtVO* unlocks = before->getExtData(1);
        unlocks->setValFor("done", 1);
        before->modifyExtData(unlocks);
        return startWithHud();
    }
    void unlock(const char* key) { gd->getExtData(1)->setValFor(key, 1); }

    static EventDispatcher& events() { return Director::get().events(); }
    static Vec2 centreOf(const Node* node) {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static void tap(Vec2 at) {
        events().touchesBegan({{0, at}});
        events().touchesEnded({{0, at}});
    }
    static void tap(const Node* node) { tap(centreOf(node)); }
    // A finger pressed on `node`, held for `seconds`, then lifted.
    void hold(const Node* node, float seconds) {
        const Vec2 at = centreOf(node);
        events().touchesBegan({{0, at}});
        run(seconds);
        events().touchesEnded({{0, at}});
    }
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        events().touchesBegan({{0, from}});
        for (int i = 1; i <= steps; ++i) events().touchesMoved({{0, from + (to - from) * (static_cast<float>(i) / steps)}});
        events().touchesEnded({{0, to}});
    }

    // The panel open on the HUD's panel layer as a T (the one over it first), or nullptr.
    template <class T> T* panel() const {
        for (int tag : {UIYingYe::kOverPanelTag, UIYingYe::kPanelZ})
            if (auto* p = dynamic_cast<T*>(hud->getChildByTag(tag)); p && !p->isClosing()) return p;
        return nullptr;
    }
    // Opens a panel and lets it pop open.
    template <class T> T* opened() {
        run(UIPanelBase::kAnimSeconds + 0.1f);
        return panel<T>();
    }
    std::vector<UIAlert*> alerts() const {
        std::vector<UIAlert*> found;
        for (const auto& child : hud->getChildren())
            if (auto* alert = dynamic_cast<UIAlert*>(child.get()); alert && !alert->isClosing()) found.push_back(alert);
        return found;
    }
    // Answers the newest confirmation box.
    void answer(bool yes) {
        ASSERT_FALSE(alerts().empty());
        UIAlert* box = alerts().back();
        tap(yes ? box->getYesButton() : box->getNoButton());
        run(0.5f);
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> found;
        for (const auto& child : hud->getChildren())
            if (auto* notice = dynamic_cast<UIAlertLabel*>(child.get())) found.push_back(notice->getLabel()->getString());
        return found;
    }

    UIYingYe* hud = nullptr;
};

} // namespace pel::test
