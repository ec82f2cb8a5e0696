// One piece of the bonus game: a ship of the Pirates game.
#pragma once
#include "bonus/BonusPiece.h"

class Ship : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<Ship>(layout, index); }
    const char* getClassName() const override { return "Ship"; }
};
