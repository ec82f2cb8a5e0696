/*
 * Builds a Jungle card from its picture names, autoreleased, or null when initCard fails.
 */
#include "bonus/CardInMania.h"

CardInMania* CardInMania::create() {
    auto* n = new CardInMania();
    if (!n->initCard("card_13_back.png", "card_13_%d.png")) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}
