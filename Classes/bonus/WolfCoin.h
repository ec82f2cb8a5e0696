// One piece of the bonus game: a moon coin of the Wolf game.
#pragma once
#include "bonus/BonusPiece.h"

class WolfCoin : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<WolfCoin>(layout, index); }
    const char* getClassName() const override { return "WolfCoin"; }
};
