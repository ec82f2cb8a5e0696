/*
 * Maps a theme to a family of game models once, in the constructor, and then plays whole rounds of
 * it. Each call to play builds a fresh model, lets it play itself at random and returns its prize,
 * so no model object outlives a round. A theme that matches no branch keeps the family None, for
 * which play returns 0 and simulated() is false.
 */
#include "bonus/models/BonusRandomPlayer.h"

#include "bonus/models/BombPickGame.h"
#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/CardDealGame.h"
#include "bonus/models/CoinFlipGame.h"
#include "bonus/models/EscapeGame.h"
#include "bonus/models/FishClimbGame.h"
#include "bonus/models/PairsBoardGame.h"
#include "bonus/models/PickPrizeGame.h"
#include "bonus/models/RaceGame.h"
#include "bonus/models/ThirdOfAKindGame.h"

BonusRandomPlayer::BonusRandomPlayer(const std::string& theme) {
    // Has no starting value: kindFor writes it only when it returns true, and it is read only in
    // that branch.
    BombPickGame::Kind kind;
    if (BonusCatalogue::isPickGame(theme)) {
        m_family = Family::PickPrize;
    } else if (theme == "Submarine") {
        m_family = Family::FishClimb;
    } else if (BombPickGame::kindFor(theme, kind)) {
        m_family = Family::BombPick;
        // The header includes no model, so the kind is kept as an int and play casts it back to
        // the same enum.
        m_bombKind = static_cast<int>(kind);
    } else if (ThirdOfAKindGame::isCollectionTheme(theme)) {
        m_family = Family::ThirdOfAKind;
    } else if (theme == "China") {
        m_family = Family::CoinFlip;
    } else if (theme == "Jungle" || theme == "Zeus") {
        m_family = Family::CardDeal;
    } else if (theme == "Europe") {
        m_family = Family::PairsBoard;
    } else if (theme == "Eskimo" || theme == "Australia") {
        m_family = Family::Race;
        m_kind = static_cast<int>(theme == "Eskimo" ? RaceGame::Kind::Penguin : RaceGame::Kind::Kangaroo);
    } else if (theme == "Sparta" || theme == "Vampire") {
        m_family = Family::Escape;
        m_kind = static_cast<int>(theme == "Sparta" ? EscapeGame::Kind::Sparta : EscapeGame::Kind::Vampire);
    }
    // Only the CardDeal family reads this flag; Jungle and Zeus share that model and differ by
    // their tables.
    m_zeusCards = theme == "Zeus";
}

int64_t BonusRandomPlayer::play(int lines, int64_t betPerLine) {
    switch (m_family) {
        case Family::PickPrize: {
            PickPrizeGame game;
            game.playRandom();
            return game.totalPrize(lines, betPerLine);
        }
        case Family::FishClimb: {
            FishClimbGame game;
            game.playRandom();
            return game.prize(lines, betPerLine);
        }
        // The coin game's prize takes no line count, so lines has no effect here.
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
        case Family::BombPick: {
            BombPickGame game(static_cast<BombPickGame::Kind>(m_bombKind));
            return game.playRandom(lines, betPerLine);
        }
        case Family::ThirdOfAKind: {
            ThirdOfAKindGame game;
            return game.playRandom(lines, betPerLine);
        }
        // The race takes the lines when it is built, so its prize needs only the bet.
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
