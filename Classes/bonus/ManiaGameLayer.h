// The Jungle bonus game: the card deals on the jungle's tables, ending on
// the shared result layer.
#pragma once
#include "bonus/CardDealLayer.h"

class ManiaGameLayer : public CardDealLayer {
public:
    static const Look& look();
    static eng::Scene* scene(const BonusContext& services);
    const char* getClassName() const override { return "ManiaGameLayer"; }

private:
    explicit ManiaGameLayer(const BonusContext& services)
        : CardDealLayer(look(), CardDealGame::Kind::Jungle, services) {}
    BonusCardNode* makeCard() override;
};
