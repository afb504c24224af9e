#pragma once
// Base of every character on the map: a body animation with a head on top, facing one of four
// directions and showing one act. It walks tile by tile along the path finder's routes, one timed
// move per tile, announces where it arrived, speaks through bubbles over its head and follows
// turbo mode.

#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "world/HXVWorldObj.h"
#include "app/ePeopleAct.h"

#include <string>
#include <vector>

class HXCaiYao;

class HXWorldHost;

class HXPeople : public HXVWorldObj {
public:
    // Action tags on the body, the node and the head.
    static constexpr int kBodyAnimTag = 1;
    static constexpr int kStepTag = 2;
    static constexpr int kHeadYoyoTag = 3;
    static constexpr int kHeadSmileTag = 4;

    // Loads the characters' sprite sheet "roles.plist" (once per run).
    static void prepareSpriteFrame();
    static pel::Ptr<HXPeople> create(int headId, int bodyId, eDirection d, float x, float y);
    ~HXPeople() override;

    virtual bool initFromData(int headId, int bodyId, eDirection d, float x, float y);
    virtual std::string getPeopleName() const;
    virtual void setDirection(eDirection d);
    virtual void setAct(ePeopleAct act);
    virtual void onTurboActive(const pel::EventData& event);
    virtual void initNotify();
    virtual void removeNotify();
    virtual void onArrive();
    // Seconds per tile.
    virtual float moveDuration();
    // The world the character walks in: its pace and path finder (by default the installed host).
    virtual HXWorldHost& world() const;
    void setPos(float x, float y) override;

    static std::string getHeadFrame(int headId, eDirection d);
    // The cap of a body's uniform, from the front or, facing away, from behind (staff bodies only).
    static std::string getCapFrame(int bodyId, eDirection d);
    void setDirAct(eDirection d, ePeopleAct act);
    ePeopleAct getAct() const { return act_; }
    ePeopleAct getWalkingAct() const { return walkingAct_; }
    void setWalkingAct(ePeopleAct act) { walkingAct_ = act; }
    int getHeadId() const { return headId_; }
    int getBodyId() const { return bodyId_; }

    // Walks to (x, y), or until within `near` tiles of it; false (standing, nothing announced)
    // when no route exists. `arriveCode` >= 1 is posted with "PEOPLE_MOVE_ARRIVE_TARGET" on arrival.
    bool moveTo(int x, int y) { return moveTo(x, y, 0, 0); }
    bool moveTo(int x, int y, int arriveCode) { return moveTo(x, y, arriveCode, 0); }
    bool moveTo(int x, int y, int arriveCode, int near);
    // The same towards the tile holding a tile point (a seat's or a stove's spot).
    bool moveTo(pel::Vec2 tile, int arriveCode = 0, int near = 0) {
        return moveTo(static_cast<int>(tile.x), static_cast<int>(tile.y), arriveCode, near);
    }
    void stopMove();
    bool isWalking() const { return walking_; }
    const std::vector<pel::Vec2>& getPath() const { return path_; }
    // The facing that looks from the current tile towards (x, y).
    eDirection directFaceTo(int x, int y) const;
    eDirection directFaceTo(pel::Vec2 tile) const { return directFaceTo(static_cast<int>(tile.x), static_cast<int>(tile.y)); }

    // Speech bubble over the head: gone after 2 s, or staying until hideChat.
    void headChat(const std::string& text, bool stays);
    void hideChat();
    void setHeadYoyoEnable(bool on);

    // p in the world layer's coordinates, against the body's and the head's boxes.
    bool hitTest(pel::Vec2 p) const;
    pel::Rect getGuideBoundingBox() const;
    void flyTo(float, float) {}

    // The dish this character carries or was served (it may have ended).
    HXCaiYao* getCaiYao() const { return caiYao_.lock().get(); }
    void setCaiYao(const pel::Ptr<HXCaiYao>& dish) { caiYao_ = dish; }

    pel::Node* getContainer() const { return container_.get(); }
    pel::Sprite* getBody() const { return body_.get(); }
    pel::Sprite* getHead() const { return head_.get(); }
    // The cap or hat of a staff uniform, worn on the head; null for bodies without one.
    pel::Sprite* getCap() const { return cap_.get(); }

private:
    void moveOneStep();
    void endWalk();
    // The body's and the head's boxes in this node's parent space.
    pel::Rect partBox(const pel::Node& part) const;

    pel::Ptr<pel::Node> container_;
    pel::Ptr<pel::Sprite> body_;
    pel::Ptr<pel::Sprite> head_;
    pel::Ptr<pel::Sprite> cap_;
    int headId_ = 0;
    int bodyId_ = 0;
    ePeopleAct walkingAct_ = ePeopleAct::Moving;
    ePeopleAct act_ = ePeopleAct::Stop;
    bool headYoyo_ = false;
    pel::Subscription turboListener_;
    bool walking_ = false;
    int arriveCode_ = 0;
    std::vector<pel::Vec2> path_;
    std::size_t stepIndex_ = 0;
    pel::Weak<HXCaiYao> caiYao_;
};
