/*
 * Gives the pick-game base its constant look, built on first use, and wraps a new game in a scene.
 */
#include "bonus/BonusEgptyGame.h"

const BonusPickGameLayer::Look& BonusEgptyGame::look() {
    static const Look l = {
        "Egpyt", "smallGameOne.ccbi", "sound_engpy_bgm1_bgm.mp3", "close_game.png", "coinss.png", "coinAll.png", false};
    return l;
}

eng::Scene* BonusEgptyGame::scene(const BonusContext& services) { return wrap(new BonusEgptyGame(services)); }
