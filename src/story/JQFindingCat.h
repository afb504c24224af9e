#pragma once
// The girl who lost her cat, told over two visits. On the first she asks to search the restaurant;
// the player lets her, she calls for the cat three times and leaves without it. On the second she
// has found it and stays in town for work: she becomes a special hire. Sent away, she never returns.

#include "story/JQVisitorPack.h"

class JQFindingCat : public JQVisitorPack {
public:
    using JQVisitorPack::JQVisitorPack;
    // "state": how far the story has come.
    static constexpr int kNotMet = 0, kFinished = 1, kSearchedOnce = 2;
    static constexpr int kSpecialHire = 101;
    static constexpr float kStepSeconds = 0.2631579f; // she hurries
    static constexpr int kSearchMinutes = 2;
    // Her answers (ids of the options she is given) and the arrivals she announces.
    enum : int { kLetHerSearch = 1, kSendAway = 2, kAsked = 101, kToldStory = 102 };
    enum : int { kArrivedFirst = 1, kArrivedSecond = 21 };

    bool willHappen() override;
    void start() override;
    void onArrive(int code) override;
    void onChosen(int optionId) override;
    void onNext() override;

    static int state(const HXJuQingVO& record);

private:
    void setState(int value);
};
