// The coin flip: twelve coins turned one at a time, each gold (+50) or
// stone (+25) at even odds. Two stones in a row, or the twelfth coin, end
// the game; the sum times the bet is paid. The China screen and the
// simulator play this model.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CoinFlipGame {
public:
    static constexpr int kCoins = 12;
    static constexpr int kGold = 1;
    static constexpr int kStone = 2;
    static constexpr int kMaxSum = kCoins * 50;
    static int worth(int kind) { return kind == kGold ? 50 : kind == kStone ? 25 : 0; }

    enum class Status { Ignored, Continue, Ended };
    struct Flip {
        Status status = Status::Ignored;
        int coin = -1;
        int kind = 0;
        bool twelfth = false;    // ended as the last coin
        bool twoStones = false;  // ended on a stone after a stone
    };

    // Turns coin `coin` (0-11); its side is drawn from the game's random
    // source. A coin already turned, out of range or after the end is
    // ignored (logged).
    Flip flip(int coin);
    // Tests and replays: the side given (gold or stone; anything else is
    // logged and drawn).
    Flip flipAs(int coin, int kind);

    int sum() const { return m_sum; }
    int turned() const { return static_cast<int>(m_kinds.size()); }
    bool ended() const { return m_ended; }
    bool isTurned(int coin) const { return coin >= 0 && coin < kCoins && m_turned[static_cast<size_t>(coin)]; }
    // Sides in reveal order.
    const std::vector<int>& kinds() const { return m_kinds; }
    // sum x bet, saturating; never negative.
    int64_t prize(int64_t bet) const;

    // The rule on its own: the sum these sides (reveal order) pay, stopping
    // where the game would.
    static int sumFor(const std::vector<int>& kinds);
    // A whole game with a player who turns coins at random; returns the sum.
    int playRandom();

private:
    std::array<bool, kCoins> m_turned{};
    std::vector<int> m_kinds;
    int m_sum = 0;
    bool m_ended = false;
};
