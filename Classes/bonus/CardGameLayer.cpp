/*
 * Gives the shared card deal its Zeus look, scene and card type; CardDealLayer runs the deal and
 * gets its cards through makeCard.
 */
#include "bonus/CardGameLayer.h"

#include "bonus/CardInGame.h"

const BonusTapGameLayer::Look& CardGameLayer::look() {
    static const Look l = {"Zeus", "CardGameLayer", "CardGameLayer.ccbi", "sound_zeus_bonus_game_bgm.mp3",
                           "coin_parent"};
    return l;
}

eng::Scene* CardGameLayer::scene(const BonusContext& services) { return wrap(new CardGameLayer(services)); }

BonusCardNode* CardGameLayer::makeCard() { return CardInGame::create(); }
