/*
 * Sets up the shared bomb-pick layer for the Panda game. Panda::create is passed as the piece
 * factory, so the pandas also get their size from their index there: index 3, for example, is
 * scaled to 0.6.
 */
#include "bonus/PandaGameLayer.h"

#include "bonus/Panda.h"

const BonusBombPickLayer::Look& PandaGameLayer::look() {
    // Matched to Look by position; the nullptr and 0 after "Panda.ccbi" fill the places where the
    // Cat game names a second layout.
    static const Look l = {"Panda",
                           "PandaGameLayer",
                           BombPickGame::Kind::Panda,
                           "PandaGameLayer.ccbi",
                           "sound_china_panda_bonus.mp3",
                           "Panda.ccbi",
                           nullptr,
                           0,
                           "panda_reward_%d.png",
                           "fail",
                           true,
                           "panda_action_down",
                           0.0f,
                           2.0f,
                           false,
                           true,
                           false,
                           false,
                           &Panda::create};
    return l;
}

eng::Scene* PandaGameLayer::scene(const BonusContext& services) { return wrap(new PandaGameLayer(services)); }
