// The Tamboro bonus game: the fiesta climb.
#pragma once
#include "bonus/BonusPickGameLayer.h"

// Ties the shared pick game to one fixed Look; the constructor is private, so outside code gets
// the game through scene().
class BonusTamboroGame : public BonusPickGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "BonusTamboroGame"; }

private:
    explicit BonusTamboroGame(const BonusContext& services) : BonusPickGameLayer(look(), services) {}
};
