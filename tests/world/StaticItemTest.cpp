/*
 * Places furniture in the fixture's scene and checks its pictures, occupation, selection marks and
 * the jobs the player does at it. Jobs run on the director's clock: a call posts a progress bar,
 * run lets the time pass, and the result shows at the host, at the customer or in the hide event.
 * watchProgress has to be called before the job, since shown and hidden only collect what is
 * posted afterwards.
 */
#include "WorldFixture.h"
#include "app/UIProgressData.h"
#include "world/HXStaticItem.h"
#include "world/HXStaticItemHighLight.h"

namespace {
// The item is created from a raw pointer to the record, so the two are kept together. The layer
// holds the item as well, so a test that wants it gone must both take it off the layer and reset
// this pointer.
struct Piece {
    std::unique_ptr<HXStaticItemVO> record;
    pel::Ptr<HXStaticItem> item;
};
} // namespace

class StaticItemTest : public WorldTest {
protected:
    Piece place(eStaticItemType type, int resId, int direction, float x = 18, float y = 18) {
        Piece piece{HXStaticItemVO::create(type, resId, direction, x, y), nullptr};
        piece.item = HXStaticItem::create(piece.record.get());
        layer->addChild(piece.item);
        return piece;
    }

    // Progress bars shown (their durations) and hidden, for `target`.
    void watchProgress(HXStaticItem* target) {
        // The listeners only compare the target's address, so events of other pieces are not
        // counted and the target is not read through.
        pel::Director::get().events().listen(notify::N_PLAYER_PROGRESS_SHOW, [this, target](const pel::EventData& d) {
            if (auto* data = d.as<UIProgressData>(); data && data->target == target) shown.push_back(data->duration);
        });
        pel::Director::get().events().listen(notify::N_PLAYER_PROGRESS_HIDE,
                                             [this, target](const pel::EventData& d) { hidden += d.as<HXStaticItem>() == target; });
    }

    std::vector<float> shown;
    int hidden = 0;
};

TEST_F(StaticItemTest, FramesAndMirroringByKindAndFacing) {
    using T = eStaticItemType;
    struct Case {
        T type;
        int resId, direction;
        const char* frame;
        float scaleX;
    };
    // Directions 1 and 3 are mirrored, 2 and 4 are not. The stove also has a back picture,
    // 601T.png, for 1 and 2, while the seat shows 501.png in each direction tried here.
    for (Case c : {Case{T::Seat, 501, 3, "501.png", -1}, {T::Seat, 501, 1, "501.png", -1}, {T::Seat, 501, 2, "501.png", 1},
                   {T::Chufang, 601, 1, "601T.png", -1}, {T::Chufang, 601, 2, "601T.png", 1},
                   {T::Chufang, 601, 4, "601.png", 1}, {T::Guitai, 701, 3, "701.png", -1}}) {
        SCOPED_TRACE(c.frame);
        Piece piece = place(c.type, c.resId, c.direction);
        EXPECT_EQ(piece.item->getPicture()->displayFrameName(), c.frame);
        EXPECT_FLOAT_EQ(piece.item->getContainer()->getScaleX(), c.scaleX);
        EXPECT_EQ(piece.item->getDirection(), static_cast<eDirection>(c.direction));
    }
    // Turning a stove round shows its back.
    Piece stove = place(T::Chufang, 601, 3);
    stove.item->setDirection(eDirection::UpRight);
    EXPECT_EQ(stove.item->getPicture()->displayFrameName(), "601T.png");
    EXPECT_FLOAT_EQ(stove.item->getContainer()->getScaleX(), 1);
}

TEST_F(StaticItemTest, OccupationAndHitArea) {
    Piece chair = place(eStaticItemType::Seat, 501, 3, 18, 18);
    auto guest = walker(18, 18);
    chair.item->hereICome(guest.get());
    EXPECT_TRUE(chair.item->isLocked());
    EXPECT_EQ(chair.item->sitPeople(), guest.get());
    // The layer and the local pointer both hold the guest, so both must let go before sitPeople
    // can come back empty. The chair is then released by peopleLeave, without the guest.
    guest->removeFromParent();
    guest.reset();
    EXPECT_EQ(chair.item->sitPeople(), nullptr); // a guest who ended is no dangling occupant
    chair.item->peopleLeave();
    EXPECT_FALSE(chair.item->isLocked());

    // The 40 x 60 picture stands centred on the tile's bottom corner.
    pel::Vec2 at = chair.item->getPosition();
    EXPECT_EQ(chair.item->getHitArea(), pel::Rect(at.x - 20, at.y, 40, 60));
}

TEST_F(StaticItemTest, SelectionMarks) {
    Piece a = place(eStaticItemType::Table, 501, 2), b = place(eStaticItemType::Table, 501, 4, 20, 20);
    a.item->highLight(true);
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kFootTag), HXStaticItemHighLight::getGreenPeace());
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kShadowTag), HXStaticItemHighLight::getShadowPeace());
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kDirectionTag), HXStaticItemHighLight::getDirectionPeace(eDirection::UpRight));
    // 18 frames are enough for the lift to end 16 px up and for the scale to be back at 1.
    run(0.3f);
    EXPECT_EQ(a.item->getContainer()->getPosition(), pel::Vec2(0, 16));
    EXPECT_FLOAT_EQ(a.item->getScaleY(), 1.0f);

    // Red while the placement is invalid: the foot swaps, the lift stays as it is.
    a.item->setHighLightColor(false);
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kFootTag), HXStaticItemHighLight::getRedPeace());
    // No running action on either node shows that the colour change did not start the lift again.
    EXPECT_EQ(a.item->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a.item->getNumberOfRunningActions(), 0u);
    a.item->setDirection(eDirection::DownLeft);
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kDirectionTag), HXStaticItemHighLight::getDirectionPeace(eDirection::DownLeft));

    // The marks exist once: selecting another piece takes them over.
    a.item->highLight(false);
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kFootTag), nullptr);
    EXPECT_EQ(a.item->getChildByTag(HXStaticItem::kShadowTag), nullptr);
    EXPECT_EQ(a.item->getContainer()->getPosition(), pel::Vec2(0, 0));
    b.item->highLight(true);
    EXPECT_EQ(b.item->getChildByTag(HXStaticItem::kFootTag), HXStaticItemHighLight::getGreenPeace());
    EXPECT_EQ(HXStaticItemHighLight::getShadowPeace()->getParent(), b.item.get());
}

TEST_F(StaticItemTest, PlayerCheckoutQueueTakesCustomersInTurn) {
    Piece counter = place(eStaticItemType::Guitai, 701, 3);
    watchProgress(counter.item.get());
    counter.item->playerJieZhang(); // nobody waiting: nothing happens
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(counter.item->isPlayerJieZhangLock());

    auto first = customer(19, 20, eDirection::UpLeft), second = customer(19, 21, eDirection::UpLeft);
    auto gone = customer(19, 22, eDirection::UpLeft);
    // The customer who leaves is queued between the other two, so the second tap shows whether an
    // ended entry would use up a turn.
    counter.item->callPlayerJieZhang(first.get());
    counter.item->callPlayerJieZhang(gone.get());
    counter.item->callPlayerJieZhang(second.get());
    gone->removeFromParent();
    gone.reset(); // walked off while queued

    counter.item->playerJieZhang();
    EXPECT_TRUE(counter.item->isPlayerJieZhangLock());
    EXPECT_EQ(shown, std::vector<float>{2});
    // 114 frames stay short of the 2 s bar; the 9 that follow bring the total to 2.05 s, and
    // checkout settles exactly once.
    run(1.9f);
    EXPECT_EQ(first->settled, 0);
    run(0.15f);
    EXPECT_EQ(first->settled, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(counter.item->isPlayerJieZhangLock());
    EXPECT_TRUE(counter.item->hasClientForPlayerToJieZhang());
    run(3.0f);
    EXPECT_EQ(second->settled, 0); // waits for the player's next tap

    counter.item->playerJieZhang();
    // One bar of 2 s is enough to reach the second customer, so the one who ended got no turn of
    // his own.
    run(2.05f);
    EXPECT_EQ(second->settled, 1);
    EXPECT_FALSE(counter.item->hasClientForPlayerToJieZhang());
}

TEST_F(StaticItemTest, PlayerCookingAndClearingAndDestroying) {
    Piece stove = place(eStaticItemType::Chufang, 601, 3);
    // Kept for the comparisons with what the host and the listeners report.
    HXStaticItem* raw = stove.item.get();
    watchProgress(raw);
    stove.item->playerCook(7);
    EXPECT_EQ(shown, std::vector<float>{7});
    // Just past the 7 s of cooking: the host gets the stove once and the bar is hidden.
    run(7.05f);
    EXPECT_EQ(host.cooked, std::vector<HXStaticItem*>{raw});
    EXPECT_EQ(hidden, 1);

    // End of the day: cooking and checkout stop, the bar goes.
    auto waiting = customer(19, 20, eDirection::UpLeft);
    stove.item->setDeliveryClaimed(true);
    stove.item->playerCook(7);
    stove.item->callPlayerJieZhang(waiting.get());
    // One call has to undo three things set up above: the running cook, the queued customer and
    // the delivery claim.
    stove.item->clearPlayerOptions();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(stove.item->isDeliveryClaimed());
    EXPECT_FALSE(stove.item->hasClientForPlayerToJieZhang());
    // Longer than the 7 s the cancelled cook had left, so a timer still running would add a second
    // entry to host.cooked.
    run(8);
    EXPECT_EQ(host.cooked.size(), 1u);

    stove.item->removeFromParent();
    stove.item.reset();
    // The bar was already hidden by clearPlayerOptions, yet the end of the piece posts another
    // hide, which makes the third.
    EXPECT_EQ(hidden, 3); // no bar follows a piece that is gone
}
