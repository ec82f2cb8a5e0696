// The Pirates bonus game: nine ships on the bay, each with a hold of gold or nothing.
#pragma once
#include "bonus/BonusBombPickLayer.h"

class ShipGameLayer : public BonusBombPickLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit ShipGameLayer(const BonusContext& services) : BonusBombPickLayer(look(), services) {}
};
