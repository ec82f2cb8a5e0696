// One piece of the bonus game: a panda of the Panda game.
#pragma once
#include "bonus/BonusPiece.h"

class Panda : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<Panda>(layout, index); }
    const char* getClassName() const override { return "Panda"; }
};
