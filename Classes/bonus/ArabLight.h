// One piece of the bonus game: a lamp of the Arab game.
#pragma once
#include "bonus/BonusPiece.h"

class ArabLight : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<ArabLight>(layout, index); }
    const char* getClassName() const override { return "ArabLight"; }
};
