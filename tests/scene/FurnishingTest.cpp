// Furnishing mode played with a finger: taps select pieces and move them, drags carry the selected
// piece tile by tile, turns, sales and purchases; every refused placement shows red with its
// reason and is not kept, and whatever the player does the restaurant stays workable and the save
// holds what the map shows.

#include "SceneFixture.h"

#include "app/PostEvent.h"
#include "support/RecordingRenderer.h"
#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"
#include "world/UTMathGeometry.h"

#include <sqlite3.h>

#include <deque>
#include <random>
#include <set>
#include <tuple>

namespace {

using pel::Vec2;
using pel::test::SceneFixture;
using Type = eStaticItemType;

constexpr int kTable = 11001, kSeat = 12001, kStove = 13001, kCounter = 14001, kPot = 17002;
constexpr int kUpLeft = 1, kUpRight = 2, kDownRight = 3, kDownLeft = 4;

struct Piece {
    Type type;
    int direction;
    int x, y;
};

int resIdOf(Type type) {
    switch (type) {
    case Type::Table: return kTable;
    case Type::Seat: return kSeat;
    case Type::Chufang: return kStove;
    case Type::Guitai: return kCounter;
    case Type::Decoration: return kPot;
    }
    return kPot;
}

class FurnishingTest : public SceneFixture {
protected:
    static pel::EventDispatcher& input() { return pel::Director::get().events(); }

    void SetUp() override {
        SceneFixture::SetUp();
        finishGuide();
        start();
        input().listen(notify::N_ALERT_LABEL, [this](const pel::EventData& d) { notices.push_back(d.asText()); });
        input().listen(notify::N_ALERT_BOX, [this](const pel::EventData& d) { boxes.push_back(d.asText()); });
        notify::post(notify::N_GOTO_GONGJIANGPU);
    }

    // Replaces the restaurant's furniture by `pieces` at `level`.
    void layout(int level, const std::vector<Piece>& pieces) {
        scene->deselectStaticItems(false);
        gd->setLevel(level);
        std::vector<int> ids;
        for (const auto& record : gd->getStaticItems()) ids.push_back(record->id);
        for (int id : ids) {
            scene->delStaticItem(scene->restaurant().getStaticItem(id)->getRecord(), true);
            gd->delStaticItem(id);
        }
        for (const Piece& p : pieces)
            gd->addStaticItem(HXStaticItemVO::create(p.type, resIdOf(p.type), p.direction, static_cast<float>(p.x),
                                                     static_cast<float>(p.y)));
        scene->restaurant().addStaticItems();
    }

    // Where a tile's middle shows on the screen.
    Vec2 tileOnScreen(Vec2 tile) const {
        return scene->getWorldLayer()->convertToWorldSpace(utmath::calcPxPosCenter(tile) + Vec2{0, 32});
    }
    void tapTile(Vec2 tile) {
        const Vec2 at = tileOnScreen(tile);
        input().touchesBegan({{0, at}});
        input().touchesEnded({{0, at}});
    }
    // A finger put down on the selected piece's picture, drawn over `tiles` and lifted.
    void drag(std::initializer_list<Vec2> tiles) { drag(std::vector<Vec2>(tiles)); }
    void drag(const std::vector<Vec2>& tiles) {
        const pel::Rect area = scene->getSelectedItem()->getHitArea();
        const Vec2 from = scene->getWorldLayer()->convertToWorldSpace({area.midX(), area.midY()});
        input().touchesBegan({{0, from}});
        Vec2 at = from;
        for (Vec2 tile : tiles) input().touchesMoved({{0, at = tileOnScreen(tile)}});
        input().touchesEnded({{0, at}});
    }

    HXStaticItem* pieceAt(int x, int y) const {
        for (const auto& [id, piece] : scene->restaurant().getStaticItems())
            if (piece->getRecord()->x == static_cast<float>(x) && piece->getRecord()->y == static_cast<float>(y))
                return piece.get();
        return nullptr;
    }
    static Vec2 recordTile(const HXStaticItem* piece) { return {piece->getRecord()->x, piece->getRecord()->y}; }
    const HXDetailedStaticItemVO* catalogue(int resId) const {
        for (const auto& entry : gd->getDetailedStaticItems())
            if (entry->resId == resId) return entry.get();
        return nullptr;
    }
    void buy(int resId) { notify::post(notify::N_UI_BUY_ITEM, pel::EventData::object(catalogue(resId))); }
    std::string text(const char* key) const { return UTLanguage::getLocalizedString(key); }

    // Rows of the save's furniture table: id, type, resId, direction, x, y, place.
    using Row = std::tuple<int, int, int, int, int, int, int>;
    std::set<Row> savedRows() const {
        std::set<Row> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((data / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, type, resId, direction, x, y, place FROM staticitem", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.insert({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3),
                         sqlite3_column_int(st, 4), sqlite3_column_int(st, 5), sqlite3_column_int(st, 6)});
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    std::vector<std::string> notices, boxes;
};

// ---------------------------------------------------------------- placement

TEST_F(FurnishingTest, ATapSelectsAPieceAndADragCarriesItGreenToAFreeTile) {
    layout(1, {{Type::Table, kDownLeft, 20, 20}, {Type::Seat, kDownRight, 19, 20}});
    HXStaticItem* table = pieceAt(20, 20);
    tapTile({20, 20});
    ASSERT_EQ(scene->getSelectedItem(), table);
    EXPECT_TRUE(table->isHighLighted());

    drag({{21, 20}, {22, 20}, {22, 21}});
    EXPECT_EQ(table->getTilePos(), (Vec2{22, 21}));
    EXPECT_EQ(recordTile(table), (Vec2{22, 21}));
    EXPECT_TRUE(table->isHighLightGreen());
    EXPECT_TRUE(notices.empty());
    HXTrackFinder& finder = HXWorldHost::get().trackFinder();
    EXPECT_TRUE(finder.isObstruct(22, 21));
    EXPECT_FALSE(finder.isObstruct(20, 20)) << "the old tile is free again";
    EXPECT_EQ(scene->getSelectedItem(), table) << "a drag is no tap: the piece stays selected";

    // A finger put down on the piece and lifted without moving is no tap either; one put down
    // beside it scrolls the map and leaves the piece alone.
    const pel::Rect area = table->getHitArea();
    const Vec2 onPiece = scene->getWorldLayer()->convertToWorldSpace({area.midX(), area.minY() + 4});
    input().touchesBegan({{0, onPiece}});
    input().touchesEnded({{0, onPiece}});
    EXPECT_EQ(scene->getSelectedItem(), table);
    EXPECT_EQ(recordTile(table), (Vec2{22, 21}));
    scene->getMap()->setScale(1); // close enough that the map covers the screen and scrolls both ways
    scene->focusAtCenter(false);
    const Vec2 mapWas = scene->getMap()->getPosition(), beside = tileOnScreen({18, 18});
    input().touchesBegan({{0, beside}});
    input().touchesMoved({{0, beside + Vec2{40, 20}}});
    input().touchesEnded({{0, beside + Vec2{40, 20}}});
    EXPECT_EQ(scene->getMap()->getPosition(), mapWas + Vec2(40, 20));
    EXPECT_EQ(recordTile(table), (Vec2{22, 21}));
    EXPECT_EQ(table->getTilePos(), (Vec2{22, 21}));

    // A tap on a free tile moves it as well; a tap on another piece confirms this one and takes that.
    tapTile({21, 22});
    EXPECT_EQ(recordTile(table), (Vec2{21, 22}));
    tapTile({19, 20});
    EXPECT_EQ(scene->getSelectedItem(), pieceAt(19, 20));
    EXPECT_FALSE(table->isHighLighted());
    EXPECT_TRUE(savedRows().count({table->getRecord()->id, 1, kTable, kDownLeft, 21, 22, 1}));
}

TEST_F(FurnishingTest, RefusedPlacesShowRedWithTheirReasonAndTheRecordKeepsTheLastGoodOne) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        Vec2 select;
        std::vector<Vec2> path; // dragged over, the last tile is where the finger lifts
        const char* message;    // nullptr: accepted
    };
    const Case cases[] = {
        // Level 1: the floor is tiles 16..23; the wall stands behind row 16 and column 16.
        {"a stove along the wall", {{Type::Chufang, kDownRight, 19, 18}}, {19, 18}, {{19, 17}, {19, 16}}, nullptr},
        {"a stove with the wall right behind it", {{Type::Chufang, kDownLeft, 19, 18}}, {19, 18}, {{19, 17}, {19, 16}}, "炉灶前后都必须有过道"},
        {"a stove facing the wall", {{Type::Chufang, kUpRight, 19, 18}}, {19, 18}, {{19, 17}, {19, 16}}, "炉灶前后都必须有过道"},
        {"a stove whose back is shut in", {{Type::Chufang, kDownRight, 20, 20}, {Type::Decoration, kDownRight, 16, 20},
                                           {Type::Decoration, kDownRight, 17, 19}, {Type::Decoration, kDownRight, 17, 21}},
         {20, 20}, {{19, 20}, {18, 20}}, "炉灶必须可抵达"},
        {"a counter against the wall", {{Type::Guitai, kDownRight, 20, 18}}, {20, 18}, {{20, 17}, {17, 16}, {16, 16}}, "收银台前后必须有过道"},
        {"the door tile", {{Type::Decoration, kDownRight, 20, 22}}, {20, 22}, {{20, 23}, {20, 24}}, "挡住了"},
        {"the street column", {{Type::Decoration, kDownRight, 23, 20}}, {23, 20}, {{25, 20}}, "挡住了"},
        {"the street row", {{Type::Decoration, kDownRight, 20, 23}}, {20, 23}, {{20, 25}}, "挡住了"},
        {"another piece's tile", {{Type::Decoration, kDownRight, 20, 20}, {Type::Seat, kDownRight, 21, 20}}, {20, 20}, {{21, 20}}, "挡住了"},
        {"back onto its own tile after a refusal", {{Type::Decoration, kDownRight, 20, 20}, {Type::Seat, kDownRight, 21, 20}},
         {20, 20}, {{21, 20}, {20, 20}}, nullptr},
        // A table ringed by chairs: with all four sides taken the table fails first...
        {"a table ringed by its chairs", {{Type::Table, kDownRight, 20, 20}, {Type::Seat, kDownRight, 19, 20},
                                           {Type::Seat, kDownRight, 21, 20}, {Type::Seat, kDownRight, 20, 19},
                                           {Type::Seat, kDownRight, 22, 22}},
         {22, 22}, {{21, 21}, {20, 21}}, "所有桌子四周必须有一格过道且可以抵达"},
        // ...and a chair cut off in a corner fails as a chair.
        {"a chair shut in a corner", {{Type::Seat, kDownRight, 16, 16}, {Type::Decoration, kDownRight, 17, 16},
                                       {Type::Decoration, kDownRight, 18, 18}},
         {18, 18}, {{17, 17}, {16, 17}}, "某些椅子被挡住了，所有凳子必须都可抵达"},
    };
    for (const Case& c : cases) {
        layout(1, c.pieces);
        notices.clear();
        HXStaticItem* piece = pieceAt(static_cast<int>(c.select.x), static_cast<int>(c.select.y));
        tapTile(c.select);
        ASSERT_EQ(scene->getSelectedItem(), piece) << c.what;
        drag(c.path);
        const Vec2 to = c.path.back();
        EXPECT_EQ(piece->getTilePos(), to) << c.what << ": the piece is shown where the finger lifted";
        if (!c.message) {
            EXPECT_TRUE(piece->isHighLightGreen()) << c.what;
            EXPECT_EQ(recordTile(piece), to) << c.what;
            EXPECT_EQ(scene->restaurant().getPlacementMessage(), "") << c.what;
            EXPECT_TRUE(notices.empty()) << c.what << ": tiles crossed on the way tell nothing";
            continue;
        }
        EXPECT_FALSE(piece->isHighLightGreen()) << c.what;
        EXPECT_EQ(notices, std::vector<std::string>{text(c.message)}) << c.what << ": told once, where the finger lifted";
        const Vec2 kept = recordTile(piece);
        EXPECT_NE(kept, to) << c.what << ": the record keeps the last valid tile";
        EXPECT_TRUE(HXWorldHost::get().trackFinder().isObstruct(static_cast<int>(kept.x), static_cast<int>(kept.y))) << c.what;
        // Saving puts it back there.
        scene->deselectStaticItems(true);
        EXPECT_EQ(piece->getTilePos(), kept) << c.what;
        EXPECT_FALSE(piece->isHighLighted()) << c.what;
    }
}

TEST_F(FurnishingTest, APieceShownOnARefusedTileIsSelectedByATapOnIt) {
    pel::test::addRestaurantFrames(); // a pot's picture narrower than its tile, so the tile shows beside it
    layout(1, {{Type::Decoration, kDownRight, 20, 20}, {Type::Seat, kDownRight, 21, 20}, {Type::Seat, kDownRight, 18, 18}});
    HXStaticItem* pot = pieceAt(20, 20);
    tapTile({20, 20});
    drag({{20, 21}, {21, 20}});
    ASSERT_EQ(pot->getTilePos(), (Vec2{21, 20}));
    ASSERT_FALSE(pot->isHighLightGreen());

    // A finger on the pot's picture would carry it: the tap lands on its tile beside the picture.
    auto tapBesidePicture = [this, pot](Vec2 tile) {
        for (Vec2 offset : {Vec2{-58, 0}, Vec2{58, 0}, Vec2{0, -28}}) {
            const Vec2 p = utmath::calcPxPosCenter(tile) + Vec2{0, 32} + offset;
            const Vec2 under = utmath::calcTilePosCenter(p.x, p.y);
            if (pot->getHitArea().containsPoint(p) || Vec2{std::floor(under.x), std::floor(under.y)} != tile) continue;
            const Vec2 at = scene->getWorldLayer()->convertToWorldSpace(p);
            input().touchesBegan({{0, at}});
            input().touchesEnded({{0, at}});
            return;
        }
        ADD_FAILURE() << "no point of the tile lies beside the picture";
    };
    // The pot is drawn over the chair's tile; a tap there goes to the pot, which goes back to its tile.
    tapBesidePicture({21, 20});
    EXPECT_EQ(scene->getSelectedItem(), pot);
    EXPECT_TRUE(pot->isHighLighted());
    EXPECT_EQ(pot->getTilePos(), (Vec2{20, 21})) << "the last tile it was accepted on";
    // Shown on the door tile, where nothing else stands.
    drag({{20, 22}, {20, 23}, {20, 24}});
    ASSERT_EQ(pot->getTilePos(), (Vec2{20, 24}));
    tapBesidePicture({20, 24});
    EXPECT_EQ(scene->getSelectedItem(), pot);
    EXPECT_EQ(pot->getTilePos(), (Vec2{20, 22})) << "in front of the door it would shut the seats in";
    // Another piece: the pot is saved and that one taken.
    tapTile({18, 18});
    EXPECT_EQ(scene->getSelectedItem(), pieceAt(18, 18));
    EXPECT_FALSE(pot->isHighLighted());
}

// A stove pushed against the back wall stands in front of it, its mark on the floor with it: every wall
// piece as far back as the stove is drawn before the stove's picture.
TEST_F(FurnishingTest, APiecePushedAgainstTheWallIsDrawnInFrontOfIt) {
    layout(1, {{Type::Chufang, kDownRight, 19, 18}});
    HXStaticItem* stove = pieceAt(19, 18);
    tapTile({19, 18});
    drag({{19, 17}, {19, 16}});
    ASSERT_EQ(recordTile(stove), (Vec2{19, 16}));
    const int stoveDepth = utmath::calcWorldZOrder(stove->getPositionY());
    std::size_t wallsBehind = 0;
    for (const auto& wall : scene->getWallsLayer()->getChildren())
        if (utmath::calcWorldZOrder(wall->getPositionY()) <= stoveDepth) ++wallsBehind;
    ASSERT_GT(wallsBehind, 0u);

    pel::test::RecordingRenderer recorder;
    recorder.drawTree(*scene->getMap());
    const std::string wallFrame = std::to_string(HXResturantScene::kWallFrame) + ".png";
    std::size_t wallsBefore = 0;
    bool stoveDrawn = false;
    for (const auto& call : recorder.calls()) {
        if (call.kind != pel::test::RecordingRenderer::Kind::Frame) continue;
        if (call.name.rfind(std::to_string(kStove), 0) == 0) {
            stoveDrawn = true;
            break;
        }
        if (call.name == wallFrame) ++wallsBefore;
    }
    ASSERT_TRUE(stoveDrawn);
    EXPECT_EQ(wallsBefore, wallsBehind);
}

TEST_F(FurnishingTest, ACounterTurnedToFaceTheWallIsRefusedAndTurnsBackWhenSaved) {
    layout(1, {{Type::Guitai, kDownRight, 18, 16}});
    HXStaticItem* counter = pieceAt(18, 16);
    tapTile({18, 16});
    scene->rotateSelectedItem(); // facing down-left: its back to the wall behind row 16
    EXPECT_EQ(counter->getDirection(), eDirection::DownLeft);
    EXPECT_EQ(counter->getRecord()->direction, kDownRight);
    EXPECT_FALSE(counter->isHighLightGreen());
    EXPECT_EQ(notices.back(), text("收银台前后必须有过道"));

    scene->rotateSelectedItem(); // up-left: along the wall, fine
    EXPECT_EQ(counter->getRecord()->direction, kUpLeft);
    EXPECT_TRUE(counter->isHighLightGreen());
    scene->rotateSelectedItem(); // up-right: facing the wall
    EXPECT_EQ(counter->getRecord()->direction, kUpLeft);
    scene->deselectStaticItems(true);
    EXPECT_EQ(counter->getDirection(), eDirection::UpLeft);
    EXPECT_TRUE(savedRows().count({counter->getRecord()->id, 4, kCounter, kUpLeft, 18, 16, 1}));
}

// ---------------------------------------------------------------- buying and selling

TEST_F(FurnishingTest, APurchaseIsPlacedFromTheFarCornerAndPaidOnceWhenConfirmed) {
    layout(1, {});
    gd->setCash(1000);
    const int price = catalogue(kSeat)->price;
    buy(kSeat);
    HXStaticItem* sample = scene->getSelectedItem();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->getRecord()->id, 0);
    EXPECT_EQ(sample->getTilePos(), (Vec2{23, 23}));
    EXPECT_EQ(sample->getDirection(), eDirection::DownRight);
    EXPECT_EQ(gd->getCash(), 1000) << "nothing is paid before the purchase is confirmed";

    // Cancelled: nothing paid, nothing stored, the tile free again.
    scene->deselectStaticItems(false);
    EXPECT_EQ(gd->getCash(), 1000);
    EXPECT_TRUE(gd->getStaticItems().empty());
    EXPECT_TRUE(savedRows().empty());
    EXPECT_FALSE(HXWorldHost::get().trackFinder().isObstruct(23, 23));

    // Confirmed: paid once, stored, and the next purchase lands beside it.
    buy(kSeat);
    scene->deselectStaticItems(true);
    scene->deselectStaticItems(true);
    EXPECT_EQ(gd->getCash(), 1000 - price);
    ASSERT_EQ(gd->getSeatItems().size(), 1u);
    const HXStaticItemVO* stored = gd->getSeatItems().front();
    EXPECT_EQ(savedRows(), (std::set<Row>{{stored->id, 2, kSeat, kDownRight, 23, 23, 1}}));
    EXPECT_EQ(scene->restaurant().getStaticItem(stored->id)->getTilePos(), (Vec2{23, 23}));
    buy(kPot);
    EXPECT_EQ(scene->getSelectedItem()->getTilePos(), (Vec2{22, 22}));

    // Leaving the workshop with a purchase on show confirms and pays for it.
    notify::post(notify::N_LEAVE_GONGJIANGPU);
    EXPECT_EQ(gd->getCash(), 1000 - price - catalogue(kPot)->price);
    EXPECT_EQ(savedRows().size(), 2u);
    EXPECT_FALSE(scene->isGongJiangPu());
}

TEST_F(FurnishingTest, ARestaurantWithNoRoomLeftRefusesThePurchaseAndChargesNothing) {
    // Level 1: every tile a purchase may be tried on holds a decoration.
    std::vector<Piece> full;
    for (int x = 17; x <= 23; ++x)
        for (int y = 17; y <= 23; ++y) full.push_back({Type::Decoration, kDownRight, x, y});
    layout(1, full);
    gd->setCash(1000);
    buy(kTable);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), text("工匠铺没有能够放的位置"));
    EXPECT_FALSE(scene->restaurant().isSuggestionFound());
    EXPECT_EQ(scene->getSelectedItem(), nullptr);
    EXPECT_EQ(gd->getStaticItems().size(), full.size());
    EXPECT_EQ(scene->restaurant().getStaticItem(0), nullptr);
    EXPECT_EQ(gd->getCash(), 1000);
    EXPECT_TRUE(HXWorldHost::get().trackFinder().isObstruct(0, 0)) << "the sample's first tile, off the floor, stays shut";
}

TEST_F(FurnishingTest, SellingRefundsHalfThePriceAndFreesTheTile) {
    layout(1, {{Type::Table, kDownRight, 20, 20}});
    gd->setCash(100);
    HXStaticItem* table = pieceAt(20, 20);
    const int id = table->getRecord()->id;
    tapTile({20, 20});
    scene->sellSelectedItem();
    EXPECT_EQ(gd->getCash(), 100 + catalogue(kTable)->price / 2);
    EXPECT_EQ(scene->restaurant().getStaticItem(id), nullptr);
    EXPECT_EQ(scene->getSelectedItem(), nullptr);
    EXPECT_TRUE(gd->getTableItems().empty());
    EXPECT_TRUE(savedRows().empty());
    EXPECT_FALSE(HXWorldHost::get().trackFinder().isObstruct(20, 20));
}

// ---------------------------------------------------------------- the next day

TEST_F(FurnishingTest, TheNextDaySeatsCustomersByTheNewLayout) {
    // The starter restaurant: seat (16, 18) beside table (17, 18); the table goes to (16, 17), still
    // beside that seat; table (17, 20) goes where no seat touches it, so seat (16, 20) is not offered.
    HXStaticItem* moved = pieceAt(17, 18);
    HXStaticItem* seat = pieceAt(16, 18);
    HXStaticItem* lonelySeat = pieceAt(16, 20);
    tapTile({17, 18});
    drag({{17, 17}, {16, 17}});
    tapTile({17, 20});
    drag({{18, 21}});
    ASSERT_TRUE(scene->getSelectedItem()->isHighLightGreen());
    notify::post(notify::N_LEAVE_GONGJIANGPU);
    EXPECT_EQ(seat->getRecord()->paired, moved->getRecord());
    EXPECT_EQ(lonelySeat->getRecord()->paired, nullptr);

    hire(eEmployeeType::ZaYi, 60); // lets the customers in
    scene->restaurant().startDay();
    ASSERT_TRUE(runUntil([&] { return seat->sitPeople() != nullptr; }, 400)) << "a customer sits at the moved table";
    EXPECT_NE(dynamic_cast<HXBaixing*>(seat->sitPeople()), nullptr);
    EXPECT_EQ(lonelySeat->sitPeople(), nullptr);
}

TEST_F(FurnishingTest, GameOverInTheWorkshopDropsAnUnpaidPurchaseAndPutsAMovedPieceBack) {
    HXStaticItem* table = pieceAt(17, 18);
    tapTile({17, 18});
    drag({{16, 16}}); // refused: a decoration stands there
    const int cash = gd->getCash();
    notify::post(notify::N_GAME_OVER);
    EXPECT_FALSE(scene->isGongJiangPu());
    EXPECT_EQ(scene->getSelectedItem(), nullptr);
    EXPECT_EQ(table->getTilePos(), (Vec2{17, 18}));

    notify::post(notify::N_GOTO_GONGJIANGPU);
    buy(kSeat);
    notify::post(notify::N_GAME_OVER);
    EXPECT_EQ(scene->restaurant().getStaticItem(0), nullptr);
    EXPECT_EQ(gd->getCash(), cash);
}

// ---------------------------------------------------------------- whatever the player does

// Usable by the restaurant's own rules, judged on a grid of its own (walls, pieces, streets, door)
// and a walk from the door: every stove has aisles both sides and its back is reachable, every
// counter has aisles both sides, every table a free side and a way to it, every seat a way to it.
void expectWorkable(const HXGameData& gd, const std::string& when) {
    const int low = 17 - std::min(gd.getLevel(), HXGameData::kMaxLevel);
    std::set<std::pair<int, int>> taken;
    for (const auto& r : gd.getStaticItems()) taken.insert({static_cast<int>(r->x), static_cast<int>(r->y)});
    auto open = [&](int x, int y) {
        if (taken.count({x, y})) return false;
        const bool inside = x >= low && x <= 23 && y >= low && y <= 23;
        return inside || (x == 20 && y == 24) || (x == 25 && y >= 0 && y < 32) || (y == 25 && x >= 0 && x < 32);
    };
    std::set<std::pair<int, int>> reached{{20, 24}};
    std::deque<std::pair<int, int>> todo{{20, 24}};
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        for (const auto& s : steps)
            if (open(x + s[0], y + s[1]) && reached.insert({x + s[0], y + s[1]}).second) todo.push_back({x + s[0], y + s[1]});
    }
    auto reachable = [&](int x, int y) {
        if (reached.count({x, y})) return true;
        for (const auto& s : steps)
            if (reached.count({x + s[0], y + s[1]})) return true;
        return false;
    };
    for (const auto& r : gd.getStaticItems()) {
        const int x = static_cast<int>(r->x), y = static_cast<int>(r->y);
        const Vec2 front = utmath::calcTileStep({r->x, r->y}, static_cast<eDirection>(r->direction), 1);
        const Vec2 back = utmath::calcTileStep({r->x, r->y}, static_cast<eDirection>(r->direction), -1);
        const bool aisles = open(int(front.x), int(front.y)) && open(int(back.x), int(back.y));
        switch (r->type) {
        case Type::Chufang:
            EXPECT_TRUE(aisles && reached.count({int(back.x), int(back.y)})) << when << ": stove " << x << "," << y;
            break;
        case Type::Guitai: EXPECT_TRUE(aisles) << when << ": counter " << x << "," << y; break;
        case Type::Table:
            EXPECT_TRUE(reachable(x, y) && (open(x + 1, y) || open(x - 1, y) || open(x, y + 1) || open(x, y - 1)))
                << when << ": table " << x << "," << y;
            break;
        case Type::Seat: EXPECT_TRUE(reachable(x, y)) << when << ": seat " << x << "," << y; break;
        case Type::Decoration: break;
        }
    }
}

TEST_F(FurnishingTest, ThousandsOfRandomChangesLeaveTheRestaurantWorkableAndTheSaveAsTheMapShowsIt) {
    std::vector<Piece> starter;
    for (const auto& r : gd->getStaticItems())
        starter.push_back({r->type, r->direction, static_cast<int>(r->x), static_cast<int>(r->y)});
    std::mt19937 random(20161);
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int resIds[] = {kTable, kSeat, kStove, kCounter, kPot, 11002, 12002, 17006};
    HXTrackFinder& finder = HXWorldHost::get().trackFinder();

    // Restaurants only grow: the levels of the rounds are drawn and then taken in order.
    std::vector<int> levels;
    for (int round = 0; round < 6; ++round) levels.push_back(roll(1, 11));
    std::sort(levels.begin(), levels.end());
    for (int round = 0; round < 6; ++round) {
        const int level = levels[static_cast<std::size_t>(round)];
        layout(level, starter);
        gd->setCash(1000000);
        const int low = 17 - level;
        auto randomTile = [&] { return Vec2{float(roll(low - 1, 25)), float(roll(low - 1, 25))}; };
        for (int step = 0; step < 600; ++step) {
            const std::string when = "round " + std::to_string(round) + " (level " + std::to_string(level) + "), step " +
                                     std::to_string(step);
            const int op = roll(0, 9);
            if (op <= 2) {
                // Taps on pieces more often than on the floor, so pieces get selected and moved.
                const auto& all = gd->getStaticItems();
                if (op == 0 && !all.empty()) {
                    const auto& r = all[static_cast<std::size_t>(roll(0, int(all.size()) - 1))];
                    tapTile({r->x, r->y});
                } else {
                    tapTile(randomTile());
                }
            } else if (op <= 4 && scene->getSelectedItem()) {
                drag({randomTile(), randomTile()});
            } else if (op == 5) {
                scene->rotateSelectedItem();
            } else if (op == 6) {
                scene->deselectStaticItems(roll(0, 1) == 1);
            } else if (op == 7) {
                scene->sellSelectedItem();
            } else if (op == 8) {
                buy(resIds[roll(0, 7)]);
            } else if (roll(0, 3) == 0) {
                notify::post(notify::N_LEAVE_GONGJIANGPU);
                notify::post(notify::N_GOTO_GONGJIANGPU);
            }

            // The rules and the path finder agree that everything can be used.
            expectWorkable(*gd, when);
            ASSERT_TRUE(scene->restaurant().zxIsValid()) << when << ": " << scene->restaurant().getPlacementMessage();
            // The obstacles are exactly the pieces' records on the floor.
            std::set<std::pair<int, int>> taken;
            for (const auto& r : gd->getStaticItems()) taken.insert({int(r->x), int(r->y)});
            for (int x = low; x <= 23; ++x)
                for (int y = low; y <= 23; ++y)
                    ASSERT_EQ(finder.isObstruct(x, y), taken.count({x, y}) == 1) << when << ": tile " << x << "," << y;
            // Every record has its piece on the map; the save holds every piece but the one being edited.
            ASSERT_EQ(scene->restaurant().getStaticItems().size(), gd->getStaticItems().size()) << when;
            std::set<Row> expected;
            for (const auto& r : gd->getStaticItems()) {
                HXStaticItem* piece = scene->restaurant().getStaticItem(r->id);
                ASSERT_NE(piece, nullptr) << when;
                if (piece == scene->getSelectedItem() || r->id == 0) continue;
                ASSERT_EQ(piece->getTilePos(), (Vec2{r->x, r->y})) << when;
                expected.insert({r->id, int(r->type), r->resId, r->direction, int(r->x), int(r->y), r->place});
            }
            std::set<Row> saved = savedRows();
            if (HXStaticItem* editing = scene->getSelectedItem(); editing && editing->getRecord()->id != 0)
                std::erase_if(saved, [&](const Row& row) { return std::get<0>(row) == editing->getRecord()->id; });
            ASSERT_EQ(saved, expected) << when;
        }
    }
}

} // namespace
