#pragma once
// A story for trying out the dialogue panel: lines with two and three answers that echo the choice.
// It brings nobody and is never offered a day; its texts are plain, not keys.

#include "story/HXJuQingPackBase.h"

class HXTestJuQing : public HXJuQingPackBase {
public:
    using HXJuQingPackBase::HXJuQingPackBase;
    bool willHappen() override { return true; }
    void start() override;
    void onArrive(int code) override;
    void onChosen(int optionId) override;
};
