// A card of the Jungle card deals (back "card_13_back.png", faces "card_13_%d.png").
#pragma once
#include "bonus/BonusCardNode.h"

class CardInMania : public BonusCardNode {
public:
    static CardInMania* create();
    const char* getClassName() const override { return "CardInMania"; }
};
