// A card of the Zeus card deals (back "card_back.png", faces "card%d.png").
#pragma once
#include "bonus/BonusCardNode.h"

class CardInGame : public BonusCardNode {
public:
    static CardInGame* create();
    const char* getClassName() const override { return "CardInGame"; }
};
