#pragma once
// The one scene of the game, the restaurant's view: the town map with the premises for the
// restaurant's level and the world layer on which its furniture, staff, customers and dishes stand,
// the HUD and the overlay over it, the evening tint and the day change's curtain. The fingers on the
// map scroll and zoom it; a tap goes to the restaurant (HXRestaurant), or in furnishing mode to the
// editor here.
//
// HXResturantScene.cpp: creation, initialisation, listeners, restart, and what the restaurant shows;
// HXResturantSceneView.cpp: the map view — scrolling, pinch zoom, centring — and the touches on it;
// HXResturantSceneFurnish.cpp: furnishing mode — selecting, moving, turning, buying and selling pieces;
// HXResturantSceneStory.cpp: what the guide and the stories do on the map.

#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/TileMapNode.h"
#include "engine/Touch.h"
#include "scene/HXSceneHud.h"
#include "scene/HXSceneOverlay.h"
#include "model/HXRestaurantView.h"
#include "scene/HXWorldLayer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class HXDetailedStaticItemVO;
class HXStaticItemVO;
class HXGameData;
class HXRestaurant;
class HXStaticItem;

class HXResturantScene : public pel::Node, public HXRestaurantView {
public:
    static constexpr int kWallFrame = 16001;
    static constexpr int kFloorGid = 2;
    // The layers in the map, in drawing order: the walls, the world (furniture, characters, dishes),
    // then the overlay over it; in the scene layer, the day change's curtain over everything.
    static constexpr int kWallsZ = 9, kWorldZ = 10, kOverlayZ = 11;
    static constexpr int kCurtainZ = 1000;

    // The view of `restaurant`, whose game state is `gameData`; init() builds it and resumes the day.
    HXResturantScene(HXGameData& gameData, HXRestaurant& restaurant);
    ~HXResturantScene() override;

    bool init() override;
    // Every actor leaves the map and the scene leaves the engine (the game's end).
    void end();
    virtual void initNotify();
    // What the engine runs: the scene layer is its only child.
    pel::Node* getContainer() const { return container_.get(); }

    // The game leaves the screen: the come-back reminder is scheduled; back again, it is cancelled.
    void goBackground();
    void goForeground();

    void onGameOver(const pel::EventData& event);
    // Rebuilds everything from the save after a rewind has replaced it.
    void restart();
    // Leaves the game: the player confirmed the HUD's exit question. Input from then on reaches
    // nothing, as the host may take a while to close the window.
    void exitGame();
    // The main HUD over the map; nullptr when the scene runs without one.
    HXSceneHud* getHud() const { return hud_.get(); }
    // The overlay over the world layer (bars, emojis, bubbles, popularity tokens), when there is one.
    HXSceneOverlay* getOverlay() const { return overlay_.get(); }

    // The restaurant it shows.
    HXRestaurant& restaurant() const { return *restaurant_; }

    // The premises' walls, one picture a tile along the two back edges.
    void makeWalls(int wall, int minX, int maxX, int minY, int maxY);
    // Opacity of the evening tint at a minute of the business day; 0 while it is hidden.
    static int nightOpacity(int minute);

    // What the restaurant shows (HXRestaurantView).
    void place(const pel::Ptr<HXVWorldObj>& obj) override;
    void clearMap() override;
    void showPremises(int level, bool refresh) override;
    void showNightTint(int minute) override;
    void dayResumed() override;
    void morningStarted() override;
    void businessOpened() override;
    void businessClosing() override;
    void businessClosed() override;
    void darken(std::function<void()> dark) override;
    void lighten(std::function<void()> light) override;
    void showGuideFrame(pel::Rect area) override;
    void hideGuideFrame() override;
    bool hintsWelcome() const override;

    // What is on the map.
    pel::Node* getMap() const { return map_.get(); }
    pel::Node* getWorldLayer() const { return worldLayer_.get(); }
    pel::Node* getWallsLayer() const { return wallsLayer_.get(); }
    pel::ColorLayer* getNightLayer() const { return night_.get(); }
    // The black over the whole picture that the day change fades in and out.
    pel::ColorLayer* getDayCurtain() const { return curtain_.get(); }
    pel::TileMapNode* getTileMap() const { return tileMap_.get(); }

    // ---------------------------------------------------------------- furnishing mode

    void onGotoGongJiangPu(const pel::EventData& event);
    void onLeaveGongJiangPu(const pel::EventData& event);
    // Starts placing a piece bought from the furniture shop (payload: its catalogue entry).
    void onUIBuyItem(const pel::EventData& event);
    // A tap in furnishing mode at `p` in the world layer's coordinates.
    void onEditModeClick(pel::Vec2 p);
    // Moves the selected piece to a tile; green (and true) when the restaurant stays workable, else
    // red. A refused move is told unless `tell` is false (a drag tells only where the finger lifts).
    bool zxMoveItem(pel::Vec2 tile, bool tell = true);
    void rotateSelectedItem();
    // Ends the selection: a stored piece goes back to its last valid place and is saved; the
    // purchase sample is paid for and stored when `confirm`, dropped otherwise.
    void deselectStaticItems(bool confirm);
    void delStaticItemSample(bool removeObstacle);
    void sellSelectedItem();
    void delStaticItem(HXStaticItemVO* record, bool removeObstacle);
    bool hasSelectedItem() const { return gongJiangPu_ && selectedItem_ != nullptr; }
    bool isGongJiangPu() const { return gongJiangPu_; }
    HXStaticItem* getSelectedItem() const { return selectedItem_.get(); }
    pel::Vec2 getLastPlacedPos() const { return lastPlacedPos_; }

    // ---------------------------------------------------------------- the guide and the stories

    // Hides the floor, the walls and everything on the premises until the guide reveals them.
    void hideResturant();
    // Shows the premises again, building them up: the floor tile by tile, the walls, then the pieces.
    void createResturant();
    bool isResturantHidden() const { return premisesHidden_; }
    void setTileGIDToFloor(int x, int y);

    // ---------------------------------------------------------------- map view and touch

    static constexpr float kMaxMapScale = 2.0f;
    static constexpr float kScrollThreshold = 5;     // scene units a finger moves before the map follows
    static constexpr float kFocusSeconds = 0.4f;
    // Map pixels of ground shown around the premises when framing them; more before the door.
    static constexpr float kFrameMargin = 32, kFrameMarginFront = 64;
    // Map pixels of lawn beyond each edge of the map: a whole number of grass pictures.
    static constexpr float kGroundBeyondMap = 1024;

    // The fingers on the map: one scrolls it, two pinch-zoom it, a short tap acts on the tile.
    virtual void onTouchesBegan(const std::vector<pel::Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<pel::Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<pel::Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<pel::Touch*>& touches);
    void toggleMultiTouch(bool on);
    // Sets the map's position, clamped so that the map covers the whole visible area.
    void verifyAndSetMapPosition(float x, float y);
    // Centres the view on a tile; animated, the map glides there.
    void focusAtTile(float x, float y, bool animated);
    // Centres the view on the premises of the restaurant's level.
    void focusAtCenter(bool animated);
    // Shows the whole premises of the restaurant's level, walls and door step included, as large as
    // the screen allows (within the scale limits), in the middle of the screen: the first view, and
    // the view after a rewind, an expansion or a change of the window's shape.
    void frameResturant();
    // The part of the map that frameResturant shows, in the map's coordinates.
    pel::Rect getResturantArea() const;
    // A zoom by `factor` about the screen point `at` (the mouse wheel): the map point under it stays
    // put, the scale stays within its limits. A finger on the map leads: then nothing happens.
    void zoomAbout(pel::Vec2 at, float factor);
    float getMinMapScale() const { return minMapScale_; }

    void update(float dt) override;

private:
    static constexpr int kRestartTag = 101;   // the restart's spin of the scene layer
    static constexpr int kDayChangeTag = 102; // the day change's fade of the curtain
    static constexpr int kFocusTag = 103;                         // the map's glide to a tile
    static constexpr int kRevealTag = 104;                        // the premises being built up

    void addBackground();
    pel::Vec2 clampMapPosition(pel::Vec2 p) const;
    // The part of the screen the premises are framed in: what the HUD's bars leave free.
    pel::Rect framingView() const;
    // The scale at which the premises just fit that part.
    float framingScale() const;
    // Sets the smallest scale for the screen's shape and the level, and keeps the map within it.
    void fitMapToScreen();
    pel::Vec2 toSceneSpace(const pel::Touch& touch) const;
    // Where the current gesture's scroll begins: at `touch`, with the map where it stands now.
    void beginScroll(const pel::Touch& touch);
    // Furnishing: the pieces drawn on a tile; the tile under a point.
    HXStaticItem* staticItemDrawnOn(pel::Vec2 tile) const;
    static pel::Vec2 tileUnder(pel::Vec2 p);
    void selectStaticItem(HXStaticItem* piece);
    void leaveFurnishing();
    void showFurnishingMenu(HXSceneHud::FurnishingMenu menu);

    HXGameData* gameData_;
    pel::Ptr<HXRestaurant> restaurant_;
    pel::Ptr<pel::Node> container_;
    pel::Ptr<pel::Node> map_;
    pel::Ptr<pel::TileMapNode> tileMap_; // the map, when "scene.tmx" could be read
    pel::TmxMap untouchedMap_;           // its tiles as read, before any premises were built
    pel::Ptr<pel::ColorLayer> night_;
    pel::Ptr<pel::ColorLayer> curtain_;
    pel::Ptr<pel::Node> wallsLayer_;
    pel::Ptr<HXWorldLayer> worldLayer_;
    pel::Ptr<HXSceneHud> hud_;
    pel::Ptr<HXSceneOverlay> overlay_;
    std::vector<pel::Subscription> subscriptions_;
    std::shared_ptr<pel::TouchListener> touchSound_;
    bool premisesHidden_ = false;

    // Furnishing mode.
    bool gongJiangPu_ = false;
    pel::Ptr<HXStaticItem> selectedItem_;
    const HXDetailedStaticItemVO* buyingItem_ = nullptr;
    pel::Vec2 lastPlacedPos_;

    // The view and the gesture on it.
    float minMapScale_ = 0.5f;
    pel::Size fittedTo_; // the visible size the smallest scale was set for
    std::shared_ptr<pel::MultiTouchListener> multiTouch_;
    bool multiTouchOn_ = false;
    std::map<int, pel::Touch> touches_; // fingers down, by id, as last seen
    bool zoomed_ = false, scrolled_ = false, dragging_ = false, dragged_ = false;
    bool dragRefused_ = false; // the dragged piece stands on a tile that was refused
    pel::Vec2 zoomAnchor_;  // map point under the screen centre when the pinch began
    float pinchDistance_ = 0, pinchScale_ = 1;
    pel::Vec2 scrollStart_; // scene point of the finger when the scroll began
    pel::Vec2 mapStart_;    // map position then
};
