// The Cat bonus game: ten sleeping cats, two of them hiding nothing but a hiss.
#pragma once
#include "bonus/BonusBombPickLayer.h"

class CatGameLayer : public BonusBombPickLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);

private:
    explicit CatGameLayer(const BonusContext& services) : BonusBombPickLayer(look(), services) {}
};
