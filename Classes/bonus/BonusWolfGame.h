// The Wolf bonus game: fifteen moon coins; the first track shown three times wins.
#pragma once
#include "bonus/BonusCollectLayer.h"

class BonusWolfGame : public BonusCollectLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit BonusWolfGame(const BonusContext& services) : BonusCollectLayer(look(), services) {}
};
