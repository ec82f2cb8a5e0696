// The Arab bonus game: eight lamps in the bazaar; two are dark.
#pragma once
#include "bonus/BonusBombPickLayer.h"

class BonusArabGame : public BonusBombPickLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit BonusArabGame(const BonusContext& services) : BonusBombPickLayer(look(), services) {}
};
