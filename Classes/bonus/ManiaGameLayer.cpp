/*
 * Gives the shared card deal its Jungle look, scene and card type, with makeCard supplying
 * CardInMania cards to CardDealLayer.
 */
#include "bonus/ManiaGameLayer.h"

#include "bonus/CardInMania.h"

const BonusTapGameLayer::Look& ManiaGameLayer::look() {
    static const Look l = {"Jungle", "ManiaGameLayer", "ManiaGameLayer.ccbi", "sound_mania_bonus.mp3", "coin_parent"};
    return l;
}

eng::Scene* ManiaGameLayer::scene(const BonusContext& services) { return wrap(new ManiaGameLayer(services)); }

BonusCardNode* ManiaGameLayer::makeCard() { return CardInMania::create(); }
