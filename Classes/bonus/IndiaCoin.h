// One piece of the bonus game: a temple coin of the India game.
#pragma once
#include "bonus/BonusPiece.h"

class IndiaCoin : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) { return make<IndiaCoin>(layout, index); }
    const char* getClassName() const override { return "IndiaCoin"; }
};
