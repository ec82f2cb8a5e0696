/*
 * Supplies the fixed settings of one collect game, including WolfCoin's create function, and wraps
 * a new layer in a scene.
 */
#include "bonus/BonusWolfGame.h"

#include "bonus/WolfCoin.h"

const BonusCollectLayer::Look& BonusWolfGame::look() {
    static const Look l = {"Wolf",          "BonusWolfGame",    "WolfBonusGame.ccbi", "wolf_game_bg.mp3",
                           "WolfCoin.ccbi", "coin_wolf_%d.png", &WolfCoin::create};
    return l;
}

eng::Scene* BonusWolfGame::scene(const BonusContext& services) { return wrap(new BonusWolfGame(services)); }
