/*
 * Plays a coin game in which each accepted turn goes through flipAs: it records the side, adds its
 * worth and decides whether the game ends. flip draws the side and hands it on, and playRandom
 * calls flip from a fresh state until m_ended is set. sumFor applies the same stopping rule to a
 * plain list without touching a game's state.
 */
#include "bonus/models/CoinFlipGame.h"

#include "base/Log.h"
#include "outcome/RandomSource.h"

CoinFlipGame::Flip CoinFlipGame::flip(int coin) {
    // flipAs turns such a coin away before it looks at the side, so the gold passed here has no
    // effect and no random number is used up.
    if (m_ended || coin < 0 || coin >= kCoins || isTurned(coin)) return flipAs(coin, kGold);
    return flipAs(coin, static_cast<int>(RandomSource::next32() & 1u) + 1);
}

CoinFlipGame::Flip CoinFlipGame::flipAs(int coin, int kind) {
    Flip f;
    f.coin = coin;
    if (m_ended || coin < 0 || coin >= kCoins || isTurned(coin)) {
        eng::log::warning("CoinFlipGame: coin %d ignored (%s)", coin + 1,
                          m_ended ? "the game is over" : "no such coin or already turned");
        return f;
    }
    if (kind != kGold && kind != kStone) {
        eng::log::error("CoinFlipGame: side %d is neither gold nor stone; drawn instead", kind);
        kind = static_cast<int>(RandomSource::next32() & 1u) + 1;
    }
    // Must be read before the push below, after which back() would be this coin itself.
    const bool stoneBefore = !m_kinds.empty() && m_kinds.back() == kStone;
    m_turned[static_cast<size_t>(coin)] = true;
    m_kinds.push_back(kind);
    m_sum += worth(kind);
    f.kind = kind;
    // The twelfth coin's rule comes first: a stone there is one ending.
    f.twelfth = turned() == kCoins;
    f.twoStones = !f.twelfth && stoneBefore && kind == kStone;
    m_ended = f.twelfth || f.twoStones;
    f.status = m_ended ? Status::Ended : Status::Continue;
    return f;
}

int64_t CoinFlipGame::prize(int64_t bet) const {
    if (bet <= 0) return 0;
    return bet > INT64_MAX / kMaxSum ? INT64_MAX : bet * m_sum;
}

int CoinFlipGame::sumFor(const std::vector<int>& kinds) {
    int sum = 0;
    for (size_t i = 0; i < kinds.size() && i < static_cast<size_t>(kCoins); ++i) {
        sum += worth(kinds[i]);
        // The second stone is added before the stop: gold, stone, stone, gold gives 50 + 25 + 25 =
        // 100.
        if (i > 0 && kinds[i] == kStone && kinds[i - 1] == kStone) break;
    }
    return sum;
}

int CoinFlipGame::playRandom() {
    *this = CoinFlipGame();
    while (!m_ended) {
        // Any coin left: the side is independent of which one is tapped.
        const int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(kCoins - turned())));
        // Finds the coin at position pick among those still unturned: with coins 0 and 2 turned,
        // pick 1 gives coin 3.
        int coin = 0;
        for (int seen = -1; coin < kCoins; ++coin)
            if (!isTurned(coin) && ++seen == pick) break;
        flip(coin);
    }
    return m_sum;
}
