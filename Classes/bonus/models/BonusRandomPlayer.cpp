#include "bonus/models/BonusRandomPlayer.h"

#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/PickPrizeGame.h"

BonusRandomPlayer::BonusRandomPlayer(const std::string& theme) {
    if (BonusCatalogue::isPickGame(theme)) m_family = Family::PickPrize;
}

int64_t BonusRandomPlayer::play(int lines, int64_t betPerLine) {
    switch (m_family) {
        case Family::PickPrize: {
            PickPrizeGame game;
            game.playRandom();
            return game.totalPrize(lines, betPerLine);
        }
        case Family::None:
            break;
    }
    return 0;
}
