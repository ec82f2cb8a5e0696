// One piece of the bonus game: a panda of the Panda game.
#pragma once
#include "bonus/BonusPiece.h"

class Panda : public BonusPiece {
public:
    // Pandas 1-3 stand far off (half size), 4-5 halfway (0.6), the rest in front.
    static float scaleAt(int index) { return index < 3 ? 0.5f : index < 5 ? 0.6f : 1.0f; }
    static BonusPiece* create(const std::string& layout, int index) {
        Panda* p = make<Panda>(layout, index);
        if (p) p->setScale(scaleAt(index));
        return p;
    }
    const char* getClassName() const override { return "Panda"; }
};
