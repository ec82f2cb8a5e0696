/*
 * Describes one look of the shared bomb-pick screen as a constant table and wraps a new layer
 * built from it in a scene; the play itself runs in the base layer.
 */
#include "bonus/BonusArabGame.h"

#include "bonus/ArabLight.h"

// With downNotification null the base judges a reveal on the 0.5 s timer, and sumInCoins makes the
// sum label show sum times bet.
const BonusBombPickLayer::Look& BonusArabGame::look() {
    static const Look l = {"Arab",
                           "BonusArabGame",
                           BombPickGame::Kind::Arab,
                           "ArabGameLayer.ccbi",
                           "arab_bonus_bg.mp3",
                           "Arab.ccbi",
                           nullptr,
                           0,
                           nullptr,
                           "fail",
                           true,
                           nullptr,
                           0.5f,
                           1.0f,
                           true,
                           false,
                           false,
                           true,
                           &ArabLight::create};
    return l;
}

eng::Scene* BonusArabGame::scene(const BonusContext& services) { return wrap(new BonusArabGame(services)); }
