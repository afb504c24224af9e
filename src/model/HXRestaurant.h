#pragma once
// The restaurant at work, without its picture: the furniture, staff, customers, dishes and story
// visitors on the premises, the business day — opening, the game clock and what holds it, spawning
// customers, closing, the day change — and the player's taps during business. Actors meet through
// its queries (it is their host and the world's). What it shows goes to its view (the scene), which
// draws the map, the evening tint and the curtain; without a view it shows nothing.
//
// HXRestaurant.cpp: start-up, restart, the actor lists and the premises; HXRestaurantDay.cpp:
// spawning, the clock and the day flow; HXRestaurantTaps.cpp: the actors' queries, the player's
// taps, the guide's first customer and the story visitors; HXRestaurantHints.cpp: the hints for
// waits nobody serves; HXRestaurantLayout.cpp: the layout's rules for furnishing.

#include "actors/HXActorHost.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "state/HXEmployeeVO.h"
#include "world/HXRule.h"
#include "world/HXWorldHost.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

class HXBaixing;
class HXCaiYao;
class HXChuShi;
class HXEmployee;
class HXGameData;
class HXPeople;
class HXRestaurantStoryHost;
class HXRestaurantView;
class HXStaticItem;
class HXZhangGui;

// A node only for its timers: they run while the view that holds it runs.
class HXRestaurant : public pel::Node, public HXActorHost, public HXWorldHost {
public:
    static constexpr float kMinuteSeconds = 0.5f, kTurboMinuteSeconds = kMinuteSeconds / HXRule::kTurboSpeedUp;

    explicit HXRestaurant(HXGameData& gameData);
    ~HXRestaurant() override;
    HXRestaurant(const HXRestaurant&) = delete;
    HXRestaurant& operator=(const HXRestaurant&) = delete;

    // The view that shows the restaurant and the guide and stories that visit it (not owned); null
    // for none.
    void setView(HXRestaurantView* view);
    void setStoryHost(HXRestaurantStoryHost* stories);
    // Builds the premises from the game state, listens to it and resumes its day.
    void start();
    // Every actor and piece leaves, the save is read again and the premises are built anew; the day
    // resumes with recoverDay.
    void restart();
    HXGameData& gameData() const { return gameData_; }
    // Every actor and piece leaves the map and the lists; the cook queue empties.
    void clearActors();

    // ---------------------------------------------------------------- premises and actors

    void setLevel(int level, bool refresh);
    void addStaticItems();
    void addBaixing(const pel::Ptr<HXBaixing>& baixing);
    void removeBaixing(HXBaixing* baixing) override;
    HXEmployee* addEmployee(HXEmployeeVO* vo);
    // A piece joins or leaves the premises' list (furnishing: id 0 is the purchase sample).
    void putStaticItem(int recordId, const pel::Ptr<HXStaticItem>& piece);
    pel::Ptr<HXStaticItem> takeStaticItem(int recordId);

    const std::vector<pel::Ptr<HXBaixing>>& getBaixings() const { return baixings_; }
    const std::vector<pel::Ptr<HXCaiYao>>& getCaiYaos() const { return caiYaos_; }
    const std::map<int, pel::Ptr<HXEmployee>>& getEmployees() const { return employees_; }
    const std::map<int, pel::Ptr<HXStaticItem>>& getStaticItems() const { return staticItems_; }
    HXStaticItem* getStaticItem(int recordId) const;
    HXEmployee* getEmployee(int recordId) const;
    // Keeps a node removed during its own call-back alive until a later frame (the next one, unless
    // more than kEndedPerFrame wait).
    void bury(pel::Ptr<pel::Node> node);

    // ---------------------------------------------------------------- the day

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
    // Game over: business stops where it stands.
    void stopBusiness();

    // Seconds between two customers and between two passers-by, for today's handymen and the mode.
    static float clientInterval(int meiliSum, bool turbo);
    static float guokeInterval(bool turbo);
    // The patience (ticks) a spawned customer starts with.
    static int startingNaixin(int meiliSum);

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

    // The world's host: the game state's turbo flag and stock, the player's cooking and throws.
    bool isTurbo() const override;
    ShiCaiVO* findShiCai(int id) override;
    void useShiCai(ShiCaiVO& shicai, int count) override;
    void playerCookFinish(HXStaticItem* stove) override;
    void playerDeliverFinish(HXCaiYao* dish, HXPeople* customer) override;

    // A tap at `p` in the world layer's coordinates.
    void onClick(pel::Vec2 p);
    void playerDeliverStart(HXStaticItem* stove);
    void playerDeliverStart(HXChuShi* chef);
    void playerDeliverFinish(HXCaiYao* dish, HXBaixing* customer);
    // The guided first customer waits at this counter for the player's checkout.
    void playerNeedJieZhang(HXStaticItem* counter) override;
    // The guide's frame, with "tap me", around a place in the world layer (the game time stands
    // while it shows); nothing without a view.
    void showGuideFrame(pel::Rect area) override;
    void hideGuideFrame() override;
    // The guided customer is about to come in: the guide hears of it.
    void firstClientWillEnter() override;
    // What the actors ask of the game state.
    HXWorldHost& world() override { return *this; }
    int activeZaYiCount() const override;
    CaiYaoVO* getRandomCaiYao() override;
    void saveDayTime() override;
    void recordSale(int bill, pel::Vec2 from) override;

    // ---------------------------------------------------------------- the guide and the stories

    // A chair's tile for a strolling visitor (a placed one, when one of five draws finds it).
    pel::Vec2 getRandomAvaiPos() const;
    // Story visitors (the story layer's HXJuqingNpc) on the map.
    void addJuqingNpc(const pel::Ptr<HXPeople>& npc);
    void removeJuqingNpc(HXPeople* npc);
    const std::vector<pel::Ptr<HXPeople>>& getJuqingNpcs() const { return juqingNpcs_; }
    // The guide's first customer, served by hand.
    void shuaFirstClient();
    void onFirstClientFinish();
    // The running story and the guide's open talk end (the day's end, game over, restart).
    void endStoryAndGuideTalk();

    // ---------------------------------------------------------------- the layout's rules

    // The street row and column and the door: walkable, but never a place for a piece.
    static constexpr int kStreet = 25;
    static constexpr float kDoorX = 20, kDoorY = 24;

    // Is the tile free for `piece` (its drawn tile)? Accepting moves its record and obstacle there;
    // zxUndoMove puts them back where they were.
    bool zxTryMoveItem(HXStaticItem& piece, pel::Vec2 tile);
    void zxUndoMove(HXStaticItem& piece, pel::Vec2 tile);
    // Can every stove, counter, table and seat still be used?
    bool zxIsValid();
    // A free tile for a piece just bought: the far corner first, then rings around the last placed piece.
    pel::Vec2 zxSuggestItemPos(HXStaticItem* piece, pel::Vec2 lastPlacedPos);
    // Why the last placement test failed; empty after a success.
    const std::string& getPlacementMessage() const { return placementMessage_; }
    bool isSuggestionFound() const { return suggestionFound_; }

    // ---------------------------------------------------------------- the hints of the first days

    // While guests wait with nobody to serve them, the first wait of each kind in a game frames what
    // the player should tap, with the guide's frame, and the guest says why; the frame goes when the
    // wait is over. Checked every half second of business.
    void checkWaitHints();
    // The kind of wait framed now ("door", "order", "cook", "deliver", "pay"), or empty.
    const std::string& getWaitHint() const { return hint_.kind; }

    void update(float dt) override;

private:
    static constexpr const char* kFirstClientKey = "F"; // the guided customer's finish, after the checkout
    static constexpr const char* kHintKey = "waitHints"; // the half-second check of the waits nobody serves
    static constexpr std::size_t kEndedPerFrame = 8;

    // The wait framed now: its kind, what it waits at, and the guest who speaks of it.
    struct WaitHint {
        std::string kind;
        pel::Weak<pel::Node> place;
        pel::Weak<pel::Node> guest;
    };
    // Frames `area` for a wait of `kind` at `place` when no such wait has been framed in this game.
    bool offerWaitHint(const char* kind, pel::Node* place, pel::Rect area, HXPeople* guest);
    bool hintStillWaits();
    void endWaitHint();
    // The stove a chef works at, or nullptr.
    HXStaticItem* stoveOf(const HXChuShi* chef) const;

    void removeAllJuqingNpcs();
    // A guided customer who paid in the day's last seconds still completes the guide's phrase.
    void finishServedFirstClient();
    void scheduleClock(float interval);
    // The clock at the day's pace and, before the last spawning minute, spawning: when business is
    // open and nothing holds the time.
    void runGameTime();
    void stopGameTime();
    void refreshObsByStaticItems();
    // Puts a new dish on the map and into the dish list; nullptr passes through.
    pel::Ptr<HXCaiYao> placeCaiYao(pel::Ptr<HXCaiYao> dish);
    // The player's finished dish flies to its customer, or leaves the map when the customer has gone.
    void throwDish(HXCaiYao* dish, HXPeople* customer);
    // Characters of today's working staff in a job, in roster order.
    template <class T> std::vector<T*> workingStaffOf(eEmployeeType type) const;
    // Takes `node` out of `list`; nullptr when the list does not hold it.
    template <class T> static pel::Ptr<T> takeOut(std::vector<pel::Ptr<T>>& list, T* node) {
        auto it = std::find_if(list.begin(), list.end(), [node](const pel::Ptr<T>& held) { return held.get() == node; });
        if (it == list.end()) return nullptr;
        pel::Ptr<T> taken = std::move(*it);
        list.erase(it);
        return taken;
    }

    // A tile a piece may stand on.
    bool isPlaceable(int x, int y);
    // The purchase sample tried on a tile facing each way the rules allow; true when it fits.
    bool trySuggestion(HXStaticItem* piece, int x, int y);

    void onGameDataRemoveEmployeeVO(const pel::EventData& event);
    void onGameDataInstantAddEmployee(const pel::EventData& event);
    void onGameDataLevelChanged(const pel::EventData&);
    void onGameOver(const pel::EventData&);

    HXGameData& gameData_;
    HXRestaurantStoryHost* storyHost_;
    HXRestaurantView* view_;
    std::vector<pel::Ptr<HXBaixing>> baixings_;
    std::vector<pel::Ptr<HXCaiYao>> caiYaos_;
    std::vector<pel::Ptr<HXPeople>> juqingNpcs_;
    std::map<int, pel::Ptr<HXEmployee>> employees_;
    std::map<int, pel::Ptr<HXStaticItem>> staticItems_;
    std::vector<pel::Ptr<pel::Node>> ended_;
    std::vector<pel::Subscription> subscriptions_;
    std::set<const void*> timeHolds_;
    bool openForBusiness_ = false;
    WaitHint hint_;
    std::string placementMessage_;
    pel::Vec2 rollbackPos_;
    int rollbackDirection_ = 0;
    bool suggestionFound_ = false;
};
