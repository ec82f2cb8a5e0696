// The Australia bonus game: the kangaroo race across the outback.
#pragma once
#include "bonus/BonusRaceGameLayer.h"

class KangarooGameLayer : public BonusRaceGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit KangarooGameLayer(const BonusContext& services) : BonusRaceGameLayer(look(), services) {}
};
