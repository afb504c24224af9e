#pragma once
// Nine visitors, one after another, each asking to look around the restaurant. Let in, a visitor
// strolls about for 300 game minutes and the next one comes next time; sent away, the same visitor
// comes back. The ninth leaves a reward. The story runs at most every second day.

#include "story/JQVisitorPack.h"

class JQJustLookAround : public JQVisitorPack {
public:
    using JQVisitorPack::JQVisitorPack;
    static constexpr int kVisitors = 9;
    static constexpr int kLetIn = 101, kLetInLast = 109, kSendAway = 102;
    static constexpr int kStrollOver = 99;
    static constexpr int kStrollMinutes = 300;
    static constexpr int kRewardProp = 2;

    bool willHappen() override;
    void start() override;
    void onArrive(int code) override;
    void onChosen(int optionId) override;
    void onNext() override;

    // The visitor who comes next: the number let in so far, within the nine.
    static int nextVisitor(int allowCount);
};
