#pragma once
// The beggar: asked in its turn every story day, it never takes place.

#include "story/JQVisitorPack.h"

class JQQiGai : public JQVisitorPack {
public:
    using JQVisitorPack::JQVisitorPack;
    bool willHappen() override { return false; }
    void start() override {}
};
