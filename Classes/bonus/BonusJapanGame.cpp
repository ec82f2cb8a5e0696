/*
 * Hands the shared pick game the Japan layout, music and pictures, and switches on its own ending.
 */
#include "bonus/BonusJapanGame.h"

const BonusPickGameLayer::Look& BonusJapanGame::look() {
    static const Look l = {
        "Japan", "japanBonusGame.ccbi", "sound_japan_bgm.mp3", "japan_bonus_game.png", "coinss.png", "coinAll.png",
        true};
    return l;
}

eng::Scene* BonusJapanGame::scene(const BonusContext& services) { return wrap(new BonusJapanGame(services)); }
