// The Sparta bonus game: a chest of the treasury, then three gates.
#pragma once
#include "bonus/BonusEscapeGameLayer.h"

class BonusSpartaGame : public BonusEscapeGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit BonusSpartaGame(const BonusContext& services) : BonusEscapeGameLayer(look(), services) {}
};
