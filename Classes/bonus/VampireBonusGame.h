// The Vampire bonus game: a coffin's gold, then three ways out of the castle.
#pragma once
#include "bonus/BonusEscapeGameLayer.h"

class VampireBonusGame : public BonusEscapeGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit VampireBonusGame(const BonusContext& services) : BonusEscapeGameLayer(look(), services) {}
};
