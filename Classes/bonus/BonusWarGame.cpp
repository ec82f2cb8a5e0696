/*
 * Supplies the fixed settings of one bomb pick game, among them AirPlaneGameSubLayer's create
 * function, and wraps a new layer in a scene.
 */
#include "bonus/BonusWarGame.h"

#include "bonus/AirPlaneGameSubLayer.h"

const BonusBombPickLayer::Look& BonusWarGame::look() {
    // The values match the Look's fields by position alone, so a reordered field needs the same
    // change here; two swapped bools would still compile.
    static const Look l = {"War",
                           "BonusWarGame",
                           BombPickGame::Kind::War,
                           "AirPlaneGameLayer.ccbi",
                           "sound_pirates_bonus.mp3",
                           "AirPlane.ccbi",
                           nullptr,
                           0,
                           nullptr,
                           "fadeout",
                           true,
                           "plane_action_down",
                           0.0f,
                           2.0f,
                           false,
                           true,
                           true,
                           false,
                           &AirPlaneGameSubLayer::create};
    return l;
}

eng::Scene* BonusWarGame::scene(const BonusContext& services) { return wrap(new BonusWarGame(services)); }
