#pragma once
// The one scene of the game: the restaurant map with the premises for the restaurant's level, the
// furniture, staff, customers and dishes on it, and the business day — opening, the game clock,
// spawning customers, the evening tint, closing, the day change. Actors meet through its queries;
// the player's taps during business become work here.
//
// HXResturantScene.cpp: creation, initialisation, listeners, game over and restart;
// HXResturantSceneDay.cpp: premises and day flow; HXResturantSceneService.cpp: queries and taps;
// HXResturantSceneView.cpp: the map view — scrolling, pinch zoom, centring — and the touches on it;
// HXResturantSceneFurnish.cpp: furnishing mode — selecting, moving, turning, buying and selling pieces;
// HXResturantSceneStory.cpp: what the guide and the stories do on the map.

#include "actors/HXActorHost.h"
#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/TileMapNode.h"
#include "engine/Touch.h"
#include "scene/HXSceneHud.h"
#include "scene/HXSceneOverlay.h"
#include "scene/HXSceneStoryHost.h"
#include "scene/HXSceneWorldHost.h"
#include "scene/HXWorldLayer.h"
#include "state/HXEmployeeVO.h"
#include "world/HXRule.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <algorithm>
#include <vector>

class HXBaixing;
class HXDetailedStaticItemVO;
class HXStaticItemVO;
class HXCaiYao;
class HXChuShi;
class HXEmployee;
class HXGameData;
class HXPeople;
class HXStaticItem;
class HXZhangGui;

class HXResturantScene : public pel::Node, public HXActorHost {
public:
    static constexpr int kWallFrame = 16001;
    static constexpr int kFloorGid = 2;
    // The layers in the map, in drawing order: the walls, the world (furniture, characters, dishes),
    // then the overlay over it; in the scene layer, the day change's curtain over everything.
    static constexpr int kWallsZ = 9, kWorldZ = 10, kOverlayZ = 11;
    static constexpr int kCurtainZ = 1000;
    static constexpr float kMinuteSeconds = 0.5f, kTurboMinuteSeconds = kMinuteSeconds / HXRule::kTurboSpeedUp;

    // The scene, created and initialised on the first call.
    static HXResturantScene* getInstance();
    // Ends the scene (tests and the end of the process); the next getInstance builds a new one.
    static void destroyInstance();
    // Whether the scene has been created (the game state also runs alone, in tools and tests).
    static bool exists();
    ~HXResturantScene() override;

    bool init() override;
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

    // ---------------------------------------------------------------- premises and day flow

    void setLevel(int level, bool refresh);
    void makeWalls(int wall, int minX, int maxX, int minY, int maxY);
    void addStaticItems();
    void addBaixing(const pel::Ptr<HXBaixing>& baixing);
    void removeBaixing(HXBaixing* baixing) override;
    HXEmployee* addEmployee(HXEmployeeVO* vo);

    void recoverDay();
    void startDayCelue();
    void startDay();
    void startOrRestartShuaBaixing();
    void stopShuaBaixing();
    void shuaClient();
    void shuaGuoke();
    void tickMinute();
    void assignQuit();
    void endDay();
    void nextDay();
    // The day change's interstitial, from day 3 on.
    void showInterAd();
    void setTurboMode(bool on);
    // The game time (the clock and spawning) runs while business is open and nothing holds it. The
    // guide's frame holds it through setTimePaused, each line waiting for its answer and the
    // question whether to leave by their own holds; turbo mode and the day's end wait with the clock.
    void setTimePaused(bool paused);
    void holdTime(const void* holder);
    void releaseTime(const void* holder);
    bool isTimePaused() const { return !timeHolds_.empty(); }
    // From the opening until the day's end; not during the day change that follows.
    bool isOpenForBusiness() const { return openForBusiness_; }

    // Seconds between two customers and between two passers-by, for today's handymen and the mode.
    static float clientInterval(int meiliSum, bool turbo);
    static float guokeInterval(bool turbo);
    // The patience (ticks) a spawned customer starts with.
    static int startingNaixin(int meiliSum);
    // Opacity of the evening tint at a minute of the business day; 0 while it is hidden.
    static int nightOpacity(int minute);

    // ---------------------------------------------------------------- queries and taps

    // The actors' queries (HXActorHost).
    HXStaticItem* getAvailableSeat() const override;
    HXZhangGui* getZhangGui() const override;
    HXChuShi* getNeedDeliverChuShi() const override;
    HXBaixing* getNeedOrderClient() const override;
    HXStaticItem* getNeedDeliverChuFang() const override;
    HXStaticItem* getAvailableChufang() const override;
    HXStaticItem* getAvailableGuitai() const override;
    std::vector<HXBaixing*> takePlayerCheckoutQueue(HXStaticItem* counter) const override;

    pel::Ptr<HXCaiYao> addCaiYao(int pictureId, HXPeople* chef) override;
    pel::Ptr<HXCaiYao> addCaiYao(int pictureId, HXStaticItem* stove);
    void removeCaiYao(HXCaiYao* dish) override;

    // A tap at `p` in the world layer's coordinates.
    void onClick(pel::Vec2 p);
    void playerDeliverStart(HXStaticItem* stove);
    void playerDeliverStart(HXChuShi* chef);
    void playerDeliverFinish(HXCaiYao* dish, HXBaixing* customer);
    void playerCookFinish(HXStaticItem* stove);
    // The guided first customer waits at this counter for the player's checkout.
    void playerNeedJieZhang(HXStaticItem* counter) override;
    // The guide's frame, with "tap me", around a place in the world layer (the game time stands
    // while it shows); nothing without an overlay.
    void showGuideFrame(pel::Rect area) override;
    void hideGuideFrame() override;
    // The guided customer is about to come in: the guide hears of it.
    void firstClientWillEnter() override { HXSceneStoryHost::get().firstClientWillEnter(); }

    // What is on the map.
    pel::Node* getMap() const { return map_.get(); }
    pel::Node* getWorldLayer() const { return worldLayer_.get(); }
    pel::Node* getWallsLayer() const { return wallsLayer_.get(); }
    pel::ColorLayer* getNightLayer() const { return night_.get(); }
    // The black over the whole picture that the day change fades in and out.
    pel::ColorLayer* getDayCurtain() const { return curtain_.get(); }
    pel::TileMapNode* getTileMap() const { return tileMap_.get(); }
    const std::vector<pel::Ptr<HXBaixing>>& getBaixings() const { return baixings_; }
    const std::vector<pel::Ptr<HXCaiYao>>& getCaiYaos() const { return caiYaos_; }
    const std::map<int, pel::Ptr<HXEmployee>>& getEmployees() const { return employees_; }
    const std::map<int, pel::Ptr<HXStaticItem>>& getStaticItems() const { return staticItems_; }
    HXStaticItem* getStaticItem(int recordId) const;
    HXEmployee* getEmployee(int recordId) const;

    // ---------------------------------------------------------------- furnishing mode

    // The street row and column and the door: walkable, but never a place for a piece.
    static constexpr int kStreet = 25;
    static constexpr float kDoorX = 20, kDoorY = 24;

    void onGotoGongJiangPu(const pel::EventData& event);
    void onLeaveGongJiangPu(const pel::EventData& event);
    // Starts placing a piece bought from the furniture shop (payload: its catalogue entry).
    void onUIBuyItem(const pel::EventData& event);
    // A tap in furnishing mode at `p` in the world layer's coordinates.
    void onEditModeClick(pel::Vec2 p);
    // Moves the selected piece to a tile; green (and true) when the restaurant stays workable, else
    // red. A refused move is told unless `tell` is false (a drag tells only where the finger lifts).
    bool zxMoveItem(pel::Vec2 tile, bool tell = true);
    // Is the tile free for the selected piece (its drawn tile)? Accepting moves its record there.
    bool zxTryMoveItem(pel::Vec2 tile);
    // Can every stove, counter, table and seat still be used?
    bool zxIsValid();
    void rotateSelectedItem();
    // Ends the selection: a stored piece goes back to its last valid place and is saved; the
    // purchase sample is paid for and stored when `confirm`, dropped otherwise.
    void deselectStaticItems(bool confirm);
    void delStaticItemSample(bool removeObstacle);
    void sellSelectedItem();
    void delStaticItem(HXStaticItemVO* record, bool removeObstacle);
    // A free tile for a piece just bought: the far corner first, then rings around the last placed piece.
    pel::Vec2 zxSuggestItemPos(HXStaticItem* piece);
    bool hasSelectedItem() const { return gongJiangPu_ && selectedItem_ != nullptr; }
    bool isGongJiangPu() const { return gongJiangPu_; }
    HXStaticItem* getSelectedItem() const { return selectedItem_.get(); }
    // Why the last placement test failed; empty after a success.
    const std::string& getPlacementMessage() const { return placementMessage_; }
    bool isSuggestionFound() const { return suggestionFound_; }
    pel::Vec2 getLastPlacedPos() const { return lastPlacedPos_; }

    // ---------------------------------------------------------------- the guide and the stories

    // Hides the floor, the walls and everything on the premises until the guide reveals them.
    void hideResturant();
    // Shows the premises again, building them up: the floor tile by tile, the walls, then the pieces.
    void createResturant();
    bool isResturantHidden() const { return premisesHidden_; }
    void setTileGIDToFloor(int x, int y);
    // A chair's tile for a strolling visitor (a placed one, when one of five draws finds it).
    pel::Vec2 getRandomAvaiPos() const;
    // Story visitors (the story layer's HXJuqingNpc) on the map.
    void addJuqingNpc(const pel::Ptr<HXPeople>& npc);
    void removeJuqingNpc(HXPeople* npc);
    const std::vector<pel::Ptr<HXPeople>>& getJuqingNpcs() const { return juqingNpcs_; }
    // The guide's first customer, served by hand.
    void shuaFirstClient();
    void onFirstClientFinish();

    // ---------------------------------------------------------------- the hints of the first days

    // While guests wait with nobody to serve them, the first wait of each kind in a game frames what
    // the player should tap, with the guide's frame, and the guest says why; the frame goes when the
    // wait is over. Checked every half second of business.
    void checkWaitHints();
    // The kind of wait framed now ("door", "order", "cook", "deliver", "pay"), or empty.
    const std::string& getWaitHint() const { return hint_.kind; }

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
    static constexpr const char* kFirstClientKey = "F";           // the guided customer's finish, after the checkout
    static constexpr const char* kHintKey = "waitHints";          // the half-second check of the waits nobody serves

    // The wait framed now: its kind, what it waits at, and the guest who speaks of it.
    struct WaitHint {
        std::string kind;
        pel::Weak<pel::Node> place;
        pel::Weak<pel::Node> guest;
    };
    // Frames `area` for a wait of `kind` at `place` when no such wait has been framed in this game.
    bool offerWaitHint(const char* kind, pel::Node* place, pel::Rect area, HXPeople* guest);
    bool hintStillWaits() const;
    void endWaitHint();
    // The stove a chef works at, or nullptr.
    HXStaticItem* stoveOf(const HXChuShi* chef) const;
    WaitHint hint_;

    HXResturantScene() = default;

    void setNightTint(int minute);
    void clearActors();
    void removeAllJuqingNpcs();
    // The running story and the guide's open talk end (the day's end, game over, restart).
    void endStoryAndGuideTalk();
    // A guided customer who paid in the day's last seconds still completes the guide's phrase.
    void finishServedFirstClient();
    void scheduleClock(float interval);
    // The clock at the day's pace and, before the last spawning minute, spawning: when business is
    // open and nothing holds the time.
    void runGameTime();
    void stopGameTime();
    // Keeps a node removed during its own call-back alive until a later frame (the next one, unless
    // more than kEndedPerFrame wait).
    void bury(pel::Ptr<pel::Node> node);
    static constexpr std::size_t kEndedPerFrame = 8;
    // Takes `node` out of `list`; nullptr when the list does not hold it.
    template <class T> static pel::Ptr<T> takeOut(std::vector<pel::Ptr<T>>& list, T* node) {
        auto it = std::find_if(list.begin(), list.end(), [node](const pel::Ptr<T>& held) { return held.get() == node; });
        if (it == list.end()) return nullptr;
        pel::Ptr<T> taken = std::move(*it);
        list.erase(it);
        return taken;
    }
    // Puts a new dish on the map and into the dish list; nullptr passes through.
    pel::Ptr<HXCaiYao> placeCaiYao(pel::Ptr<HXCaiYao> dish);
    void refreshObsByStaticItems();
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
    // The player's finished dish flies to its customer, or leaves the map when the customer has gone.
    void throwDish(HXCaiYao* dish, HXPeople* customer);
    // Furnishing: a tile a piece may stand on; the pieces drawn on a tile; the tile under a point.
    static bool isPlaceable(int x, int y);
    HXStaticItem* staticItemDrawnOn(pel::Vec2 tile) const;
    static pel::Vec2 tileUnder(pel::Vec2 p);
    // The purchase sample tried on a tile facing each way the rules allow; true when it fits.
    bool trySuggestion(HXStaticItem* piece, int x, int y);
    void selectStaticItem(HXStaticItem* piece);
    void leaveFurnishing();
    void showFurnishingMenu(HXSceneHud::FurnishingMenu menu);
    // Characters of today's working staff in a job, in roster order.
    template <class T> std::vector<T*> workingStaffOf(eEmployeeType type) const;

    void onGameDataRemoveEmployeeVO(const pel::EventData& event);
    void onGameDataInstantAddEmployee(const pel::EventData& event);
    void onGameDataLevelChanged(const pel::EventData& event);

    HXGameData* gameData_ = nullptr;
    HXSceneWorldHost worldHost_;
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
    std::vector<pel::Ptr<HXBaixing>> baixings_;
    std::vector<pel::Ptr<HXCaiYao>> caiYaos_;
    std::vector<pel::Ptr<HXPeople>> juqingNpcs_;
    std::map<int, pel::Ptr<HXEmployee>> employees_;
    std::map<int, pel::Ptr<HXStaticItem>> staticItems_;
    std::vector<pel::Ptr<pel::Node>> ended_;
    std::vector<pel::EventDispatcher::ListenerId> listeners_;
    std::shared_ptr<pel::TouchListener> touchSound_;
    std::set<const void*> timeHolds_;
    bool openForBusiness_ = false;
    bool premisesHidden_ = false;

    // Furnishing mode.
    bool gongJiangPu_ = false;
    pel::Ptr<HXStaticItem> selectedItem_;
    const HXDetailedStaticItemVO* buyingItem_ = nullptr;
    std::string placementMessage_;
    pel::Vec2 rollbackPos_;
    int rollbackDirection_ = 0;
    pel::Vec2 lastPlacedPos_;
    bool suggestionFound_ = false;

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
