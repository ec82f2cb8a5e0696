/*
 * Builds a Zeus card from its picture names, autoreleased, or null when initCard fails.
 */
#include "bonus/CardInGame.h"

CardInGame* CardInGame::create() {
    auto* n = new CardInGame();
    if (!n->initCard("card_back.png", "card%d.png")) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}
