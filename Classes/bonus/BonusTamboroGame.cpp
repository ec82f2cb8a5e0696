/*
 * Supplies the fixed settings of one pick game and wraps a new layer in a scene; the base class,
 * given look() by the constructor, runs the play.
 */
#include "bonus/BonusTamboroGame.h"

const BonusPickGameLayer::Look& BonusTamboroGame::look() {
    static const Look l = {"Tamboro",
                           "TamboroBonusGame.ccbi",
                           "tamboro_game_bg.mp3",
                           "tamboro_no_coin.png",
                           "cion_tamboro.png",
                           "tamboro_coin_all.png",
                           false};
    return l;
}

eng::Scene* BonusTamboroGame::scene(const BonusContext& services) { return wrap(new BonusTamboroGame(services)); }
