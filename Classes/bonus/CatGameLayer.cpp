/*
 * Sets up the shared bomb-pick layer for the Cat game: look() supplies the settings, with
 * Cat::create as the piece factory, and scene() wraps a new layer.
 */
#include "bonus/CatGameLayer.h"

#include "bonus/Cat.h"

const BonusBombPickLayer::Look& CatGameLayer::look() {
    // The values are matched by position, so their order must follow the fields of Look; swapping
    // two neighbouring bools would still compile.
    static const Look l = {"Cat",
                           "CatGameLayer",
                           BombPickGame::Kind::Cat,
                           "CatGameLayer.ccbi",
                           "cat.mp3",
                           "Cat.ccbi",
                           "Cat_2.ccbi",
                           5,
                           "cat_reward_%d.png",
                           "fail",
                           false,
                           nullptr,
                           2.0f,
                           1.0f,
                           false,
                           false,
                           false,
                           true,
                           &Cat::create};
    return l;
}

eng::Scene* CatGameLayer::scene(const BonusContext& services) { return wrap(new CatGameLayer(services)); }
