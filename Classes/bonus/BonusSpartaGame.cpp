/*
 * Supplies the fixed settings of one escape game and wraps a new layer in a scene; the play itself
 * runs in the base class.
 */
#include "bonus/BonusSpartaGame.h"

const BonusEscapeGameLayer::Look& BonusSpartaGame::look() {
    static const Look l = {"Sparta",           "BonusSpartaGame", "SpartaBonusGame.ccbi",  EscapeGame::Kind::Sparta,
                           "sparta_music_bonus.mp3", "bonus_bg_sparta.png", "sparta_chest.png",
                           "sparta_door.png",  "THE GATES OF SPARTA", true};
    return l;
}

eng::Scene* BonusSpartaGame::scene(const BonusContext& services) { return wrap(new BonusSpartaGame(services)); }
