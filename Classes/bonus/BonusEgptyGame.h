// The Egpyt bonus game: the pyramid climb.
#pragma once
#include "bonus/BonusPickGameLayer.h"

// Adds a look and a name to the pick-game base; the constructor is private, so scene() is how
// outside code gets one.
class BonusEgptyGame : public BonusPickGameLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "BonusEgptyGame"; }

private:
    explicit BonusEgptyGame(const BonusContext& services) : BonusPickGameLayer(look(), services) {}
};
