#include "bonus/BonusFishGame.h"

const BonusPickGameLayer::Look& BonusFishGame::look() {
    static const Look l = {
        "Submarine", "BonusFishGame.ccbi", "sound_fish_bgm2.mp3", "fish_fail.png", "coinss.png", "coinAll.png", false};
    return l;
}

eng::Scene* BonusFishGame::scene(const BonusContext& services) { return wrap(new BonusFishGame(services)); }
