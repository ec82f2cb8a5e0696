/*
 * Hands the shared race layer its kangaroo settings, with RaceGame::Kind::Kangaroo choosing the
 * race, and wraps a new layer in a scene; the settings are built once and shared by reference.
 */
#include "bonus/KangarooGameLayer.h"

const BonusRaceGameLayer::Look& KangarooGameLayer::look() {
    static const Look l = {"Australia",
                           "KangarooGameLayer", "KangarooGameLayer.ccbi",
                           RaceGame::Kind::Kangaroo,
                           "sound_australian_bonus_bgm.mp3",
                           "bonus_bg_australia.png",
                           "race_kangaroo.png",
                           "KANGAROO RACE"};
    return l;
}

eng::Scene* KangarooGameLayer::scene(const BonusContext& services) { return wrap(new KangarooGameLayer(services)); }
