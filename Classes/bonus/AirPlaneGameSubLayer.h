// One piece of the bonus game: a plane of the War game.
#pragma once
#include "bonus/BonusPiece.h"

class AirPlaneGameSubLayer : public BonusPiece {
public:
    static BonusPiece* create(const std::string& layout, int index) {
        return make<AirPlaneGameSubLayer>(layout, index);
    }
    const char* getClassName() const override { return "AirPlaneGameSubLayer"; }
};
