// The Submarine bonus game: the deep-sea catch, four rows of seven fish
// climbed from the bottom up on the pick-a-prize rules.
#pragma once
#include "bonus/BonusPickGameLayer.h"

class BonusFishGame : public BonusPickGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "BonusFishGame"; }

private:
    explicit BonusFishGame(const BonusContext& services) : BonusPickGameLayer(look(), services) {}
};
