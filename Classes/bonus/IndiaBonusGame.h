// The India bonus game: fifteen temple coins; the first jewel shown three times wins.
#pragma once
#include "bonus/BonusCollectLayer.h"

class IndiaBonusGame : public BonusCollectLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit IndiaBonusGame(const BonusContext& services) : BonusCollectLayer(look(), services) {}
};
