/*
 * Supplies the fixed table of names, sounds and pictures that sets up the shared escape layer as
 * the Vampire game, and wraps a new layer built from that table in a scene.
 */
#include "bonus/VampireBonusGame.h"

const BonusEscapeGameLayer::Look& VampireBonusGame::look() {
    static const Look l = {"Vampire",
                           "VampireBonusGame",
                           "VampireBonusGame.ccbi",
                           EscapeGame::Kind::Vampire,
                           "sound_vimpire_bg.mp3",
                           "bonus_bg_vampire.png",
                           "vampire_coffin.png",
                           "vampire_game_way1.png",
                           "ESCAPE FROM THE CASTLE",
                           false};
    return l;
}

eng::Scene* VampireBonusGame::scene(const BonusContext& services) { return wrap(new VampireBonusGame(services)); }
