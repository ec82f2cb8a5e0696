// The Japan bonus game: the temple climb. It ends on its own "gameOver"
// timeline and shares the Egpyt cells.
#pragma once
#include "bonus/BonusPickGameLayer.h"

class BonusJapanGame : public BonusPickGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "BonusJapanGame"; }

private:
    explicit BonusJapanGame(const BonusContext& services) : BonusPickGameLayer(look(), services) {}
};
