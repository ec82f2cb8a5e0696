#include "bonus/models/BonusRandomPlayer.h"

#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/CardDealGame.h"
#include "bonus/models/CoinFlipGame.h"
#include "bonus/models/PairsBoardGame.h"
#include "bonus/models/PickPrizeGame.h"

BonusRandomPlayer::BonusRandomPlayer(const std::string& theme) {
    if (BonusCatalogue::isPickGame(theme)) m_family = Family::PickPrize;
    if (theme == "China") m_family = Family::CoinFlip;
    if (theme == "Jungle" || theme == "Zeus") m_family = Family::CardDeal;
    m_zeusCards = theme == "Zeus";
    if (theme == "Europe") m_family = Family::PairsBoard;
}

int64_t BonusRandomPlayer::play(int lines, int64_t betPerLine) {
    switch (m_family) {
        case Family::PickPrize: {
            PickPrizeGame game;
            game.playRandom();
            return game.totalPrize(lines, betPerLine);
        }
        case Family::CoinFlip: {
            CoinFlipGame game;
            game.playRandom();
            return game.prize(betPerLine);
        }
        case Family::CardDeal: {
            CardDealGame game(m_zeusCards ? CardDealGame::Kind::Zeus : CardDealGame::Kind::Jungle);
            return game.playRandom(lines, betPerLine);
        }
        case Family::PairsBoard: {
            PairsBoardGame game;
            return game.playRandom(lines, betPerLine);
        }
        case Family::None:
            break;
    }
    return 0;
}
