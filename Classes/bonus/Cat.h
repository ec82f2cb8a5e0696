// One piece of the bonus game: a sleeping cat of the Cat game.
#pragma once
#include "bonus/BonusPiece.h"

class Cat : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<Cat>(layout, index); }
    const char* getClassName() const override { return "Cat"; }
};
