// The Panda bonus game: eight pandas in the bamboo, three with empty paws.
#pragma once
#include "bonus/BonusBombPickLayer.h"

class PandaGameLayer : public BonusBombPickLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit PandaGameLayer(const BonusContext& services) : BonusBombPickLayer(look(), services) {}
};
