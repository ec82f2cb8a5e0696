// The Eskimo bonus game: the penguin race over the ice.
#pragma once
#include "bonus/BonusRaceGameLayer.h"

class IceBonusGame : public BonusRaceGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit IceBonusGame(const BonusContext& services) : BonusRaceGameLayer(look(), services) {}
};
