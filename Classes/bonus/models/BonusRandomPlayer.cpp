#include "bonus/models/BonusRandomPlayer.h"

#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/EscapeGame.h"
#include "bonus/models/PickPrizeGame.h"
#include "bonus/models/RaceGame.h"

BonusRandomPlayer::BonusRandomPlayer(const std::string& theme) {
    if (BonusCatalogue::isPickGame(theme)) m_family = Family::PickPrize;
    if (theme == "Eskimo" || theme == "Australia") {
        m_family = Family::Race;
        m_kind = static_cast<int>(theme == "Eskimo" ? RaceGame::Kind::Penguin : RaceGame::Kind::Kangaroo);
    }
    if (theme == "Sparta" || theme == "Vampire") {
        m_family = Family::Escape;
        m_kind = static_cast<int>(theme == "Sparta" ? EscapeGame::Kind::Sparta : EscapeGame::Kind::Vampire);
    }
}

int64_t BonusRandomPlayer::play(int lines, int64_t betPerLine) {
    switch (m_family) {
        case Family::PickPrize: {
            PickPrizeGame game;
            game.playRandom();
            return game.totalPrize(lines, betPerLine);
        }
        case Family::Race: {
            RaceGame game(static_cast<RaceGame::Kind>(m_kind), lines);
            game.playRandom();
            return game.prize(betPerLine);
        }
        case Family::Escape: {
            EscapeGame game(static_cast<EscapeGame::Kind>(m_kind));
            game.playRandom();
            return game.prize(betPerLine);
        }
        case Family::None:
            break;
    }
    return 0;
}
