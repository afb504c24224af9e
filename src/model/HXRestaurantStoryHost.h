#pragma once
// What the restaurant asks of the newbie guide and the stories, which live in the layers above
// it: the guide's drive at the day's start and its first customer, a story's chance at minute 180,
// and the end of both at the day's end, on game over and on restart. The game hands the restaurant
// its host; this base has no guide and no story (tools, and the restaurant's own tests).

class HXRestaurantStoryHost {
public:
    // Seconds between the guided customer's checkout and the guide's next phrase.
    static constexpr float kFirstClientFinishDelay = 3.5f;

    virtual ~HXRestaurantStoryHost() = default;

    // The guide takes up its phrase at the start of a day.
    virtual void startDrive() {}
    // The guide's first customer is on the map.
    virtual bool isShowingFirstClient() const { return false; }
    virtual void firstClientWillEnter() {}
    virtual void finishFirstClient() {}
    // The day's story may begin.
    virtual void happen() {}
    // The running story and the guide's open talk end.
    virtual void forceFinish() {}
};
