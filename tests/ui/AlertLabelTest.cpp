// Floating notices stack 25 px apart and give their places back when they go.

#include "UIFixture.h"

#include "ui/UIAlertLabel.h"

namespace pel::test {
namespace {

// Places are shared by all notices through a static offset, so each test also checks that the
// offset comes back to 0 or that the next notice starts at the top.
class AlertLabelTest : public UIFixture {
protected:
    Ptr<UIAlertLabel> notice(const std::string& text) {
        auto label = UIAlertLabel::create();
        label->showAlert(text);
        scene->addChild(label, 8);
        return label;
    }
};

TEST_F(AlertLabelTest, ThreeNoticesStackDownwardsAndTheNextAfterThemStartsAtTheTopPlaceAgain) {
    const float top = Director::get().getVisibleSize().height * 0.7f;
    auto a = notice("one"), b = notice("two"), c = notice("three");
    EXPECT_FLOAT_EQ(a->getPositionY(), top);
    EXPECT_FLOAT_EQ(b->getPositionY(), top - 25);
    // Each open notice pushes the next one 25 lower: offsets 0, 25 and 50 from the top place.
    EXPECT_FLOAT_EQ(c->getPositionY(), top - 50);
    EXPECT_EQ(a->getLabel()->getString(), "one");

    run(UIAlertLabel::kPopSeconds + 1);
    EXPECT_GT(a->getPositionY(), top) << "notices drift up";
    run(UIAlertLabel::kRiseSeconds);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_FLOAT_EQ(UIAlertLabel::stackingOffset(), 0);
    EXPECT_FLOAT_EQ(notice("four")->getPositionY(), top);
}

TEST_F(AlertLabelTest, ANoticeClearedAwayBeforeItsTimeGivesItsPlaceBackOnce) {
    const float top = Director::get().getVisibleSize().height * 0.7f;
    auto a = notice("one");
    a->closeMe();
    // The second call must not hand back the place again; a doubled return would put the next
    // notice 25 too high.
    a->closeMe();
    a.reset();
    auto b = notice("two");
    // Leaving the scene without closeMe has to free the place as well.
    b->removeFromParent(); // the HUD cleared its layers
    b.reset();
    EXPECT_FLOAT_EQ(notice("three")->getPositionY(), top);
}

} // namespace
} // namespace pel::test
