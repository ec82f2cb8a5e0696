#include "bonus/models/BonusRandomPlayer.h"

#include "bonus/models/BombPickGame.h"
#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/PickPrizeGame.h"
#include "bonus/models/ThirdOfAKindGame.h"

BonusRandomPlayer::BonusRandomPlayer(const std::string& theme) {
    BombPickGame::Kind kind;
    if (BonusCatalogue::isPickGame(theme) || theme == "Submarine") {
        // The fish climb plays the pick-a-prize rules on fish.
        m_family = Family::PickPrize;
    } else if (BombPickGame::kindFor(theme, kind)) {
        m_family = Family::BombPick;
        m_bombKind = static_cast<int>(kind);
    } else if (ThirdOfAKindGame::isCollectionTheme(theme)) {
        m_family = Family::ThirdOfAKind;
    }
}

int64_t BonusRandomPlayer::play(int lines, int64_t betPerLine) {
    switch (m_family) {
        case Family::PickPrize: {
            PickPrizeGame game;
            game.playRandom();
            return game.totalPrize(lines, betPerLine);
        }
        case Family::BombPick: {
            BombPickGame game(static_cast<BombPickGame::Kind>(m_bombKind));
            return game.playRandom(lines, betPerLine);
        }
        case Family::ThirdOfAKind: {
            ThirdOfAKindGame game;
            return game.playRandom(lines, betPerLine);
        }
        case Family::None:
            break;
    }
    return 0;
}
