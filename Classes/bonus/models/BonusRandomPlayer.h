// Plays a theme's bonus game from deal to prize with a player who taps at
// random (the game's random source), for the simulator and the tests: the
// same models the screens play, paid as the games pay.
#pragma once
#include <cstdint>
#include <string>

class BonusRandomPlayer {
public:
    explicit BonusRandomPlayer(const std::string& theme);

    // False for a theme whose game is not built (its stand-in pays nothing,
    // which the simulator reports as not simulated, never as 0).
    bool simulated() const { return m_family != Family::None; }
    // One whole game at `lines` lines and `betPerLine`; the prize in coins
    // (saturating, never negative).
    int64_t play(int lines, int64_t betPerLine);

private:
    enum class Family { None, PickPrize, FishClimb, BombPick, ThirdOfAKind, CoinFlip, CardDeal, PairsBoard, Race, Escape };
    Family m_family = Family::None;
    int m_bombKind = 0;
    int m_kind = 0;  // the race or escape game's kind
    bool m_zeusCards = false;
};
