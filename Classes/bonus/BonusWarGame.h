// The War bonus game: ten planes over the front; two are decoys.
#pragma once
#include "bonus/BonusBombPickLayer.h"

class BonusWarGame : public BonusBombPickLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit BonusWarGame(const BonusContext& services) : BonusBombPickLayer(look(), services) {}
};
