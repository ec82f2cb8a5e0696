// The Zeus bonus game: the card deals on Olympus' tables. It ends on its
// own layout's "gameover" timeline, whose OK button leaves the game.
#pragma once
#include "bonus/CardDealLayer.h"

class CardGameLayer : public CardDealLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "CardGameLayer"; }

private:
    explicit CardGameLayer(const BonusContext& services) : CardDealLayer(look(), CardDealGame::Kind::Zeus, services) {}
    BonusCardNode* makeCard() override;
    bool ownEnding() override { return true; }
};
