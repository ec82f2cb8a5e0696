/*
 * Sets up the shared bomb-pick layer for the Pirates game, with Ship::create as the piece factory;
 * the rules are chosen by BombPickGame::Kind::Pirates.
 */
#include "bonus/ShipGameLayer.h"

#include "bonus/Ship.h"

const BonusBombPickLayer::Look& ShipGameLayer::look() {
    // Matched to Look by position. The nullptr before "fadeout" stands where the Cat and Panda
    // games name their reward pictures, so it must stay to keep the later values in place.
    static const Look l = {"Pirates",
                           "ShipGameLayer",
                           BombPickGame::Kind::Pirates,
                           "ShipGameLayer.ccbi",
                           "sound_pirates_bonus.mp3",
                           "Ship.ccbi",
                           nullptr,
                           0,
                           nullptr,
                           "fadeout",
                           true,
                           "ship_action_down",
                           0.0f,
                           2.0f,
                           false,
                           true,
                           true,
                           false,
                           &Ship::create};
    return l;
}

eng::Scene* ShipGameLayer::scene(const BonusContext& services) { return wrap(new ShipGameLayer(services)); }
