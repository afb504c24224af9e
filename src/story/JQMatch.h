#pragma once
// The cooking contest between the town's restaurants, announced by a food judge. A contest measures
// income, net profit or valid customers over six days against a target set from the player's own
// recent results; the judge reminds the player on the days between and then gives the result, with
// cash and a random prop for a win. A new contest may start six days after a result.

#include "story/HXJuQingPackBase.h"

#include <string>

class JQMatch : public HXJuQingPackBase {
public:
    using HXJuQingPackBase::HXJuQingPackBase;
    enum Measure { kIncome = 1, kNetProfit = 2, kCustomers = 3 };
    static constexpr int kFirstDay = 6;         // no contest before day 6
    static constexpr int kDaysToResult = 6;     // the result is due six days after the start
    static constexpr int kDaysToNextStart = 12; // from a start
    static constexpr int kPauseAfterResult = 6;
    static constexpr int kResultOption = 80, kWonOption = 91, kLostOption = 92;

    bool willHappen() override;
    void start() override;
    void onNext() override;
    void onChosen(int optionId) override;

    // The sum of a measure over the days today - 5 to today; a day without statistics adds 0.
    static int sixDayTotal(const HXGameData& state, int matchType, int today);
    // What a new contest asks for: a tenth more than the total so far, at least the measure's minimum.
    static int winTarget(int matchType, int total);
    // Cash for a win: 500 for every whole hundred of the average net profit, at least 2000.
    static int prizeFor(int averageChunlirun);

    int getDayIndex() const { return dayIndex; }
    int getMatchType() const { return matchType; }
    bool isWon() const { return won; }
    int getPrizeCash() const { return prizeCash; }
    int getPrizePropId() const { return prizePropId; }

private:
    void say(const std::string& text, int option = 0);
    // The line naming the contest's measure.
    static std::string measureLine(int type);
    void closeContest();

    int headId = 350, bodyId = 301;
    std::string npcName;
    int dayIndex = 0;
    int matchType = kIncome;
    bool won = false;
    int prizeCash = 0;
    int prizePropId = 0;
};
