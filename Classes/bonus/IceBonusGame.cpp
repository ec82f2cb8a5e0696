/*
 * Hands the shared race layer its penguin settings, with RaceGame::Kind::Penguin choosing the
 * race, and wraps a new layer in a scene.
 */
#include "bonus/IceBonusGame.h"

const BonusRaceGameLayer::Look& IceBonusGame::look() {
    static const Look l = {"Eskimo",          "IceBonusGame", "IceBonusGame.ccbi",   RaceGame::Kind::Penguin, "sound_ice_bgm.mp3",
                           "bonus_bg_eskimo.png", "race_penguin.png", "PENGUIN RACE"};
    return l;
}

eng::Scene* IceBonusGame::scene(const BonusContext& services) { return wrap(new IceBonusGame(services)); }
