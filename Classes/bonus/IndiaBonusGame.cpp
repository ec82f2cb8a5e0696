/*
 * Hands the shared collect layer its India settings, with IndiaCoin::create as the piece factory,
 * and wraps a new layer in a scene.
 */
#include "bonus/IndiaBonusGame.h"

#include "bonus/IndiaCoin.h"

const BonusCollectLayer::Look& IndiaBonusGame::look() {
    static const Look l = {"India",          "IndiaBonusGame",     "IndiaBonusGame.ccbi", "sound_india_bgm.mp3",
                           "IndiaCoin.ccbi", "level%d_bright.png", &IndiaCoin::create};
    return l;
}

eng::Scene* IndiaBonusGame::scene(const BonusContext& services) { return wrap(new IndiaBonusGame(services)); }
