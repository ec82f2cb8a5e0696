/*
 * Keeps the state of a coin game in which a symbol's third showing fixes the winner. A tap draws
 * in reveal() and is checked, recorded and counted in revealAs(). Setting m_winner is what ends
 * the game, and the prize methods read it, so they give 0 until then.
 */
#include "bonus/models/ThirdOfAKindGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

int ThirdOfAKindGame::multiplier(int symbol) {
    static const int kMultipliers[kSymbols] = {2, 4, 6, 7, 10};
    return symbol >= 1 && symbol <= kSymbols ? kMultipliers[symbol - 1] : 0;
}

int ThirdOfAKindGame::seen(int symbol) const {
    return symbol >= 1 && symbol <= kSymbols ? m_seen[static_cast<size_t>(symbol)] : 0;
}

ThirdOfAKindGame::Reveal ThirdOfAKindGame::reveal(int coin) {
    // A bad tap is passed on with symbol 0, which revealAs() refuses and logs, so no random draw
    // is used up.
    if (ended() || coin < 0 || coin >= kCoins || m_turned[static_cast<size_t>(coin)]) return revealAs(coin, 0);
    return revealAs(coin, static_cast<int>(RandomSource::below(kSymbols)) + 1);
}

ThirdOfAKindGame::Reveal ThirdOfAKindGame::revealAs(int coin, int symbol) {
    Reveal r;
    if (ended() || coin < 0 || coin >= kCoins || m_turned[static_cast<size_t>(coin)] || multiplier(symbol) == 0) {
        eng::log::warning("ThirdOfAKindGame: coin %d not turned (%s)", coin + 1,
                          ended() ? "the game is over" : "no such closed coin or symbol");
        return r;
    }
    m_turned[static_cast<size_t>(coin)] = true;
    m_symbols.push_back(symbol);
    r.taken = true;
    r.symbol = symbol;
    r.seen = ++m_seen[static_cast<size_t>(symbol)];
    if (r.seen >= kToWin) m_winner = symbol;
    // Read after m_winner is set, so the winning tap itself reports the end.
    r.ended = ended();
    return r;
}

int64_t ThirdOfAKindGame::linePrize(int lineCount) const {
    return static_cast<int64_t>(multiplier(m_winner)) * std::max(0, lineCount);
}

int64_t ThirdOfAKindGame::prize(int lineCount, int64_t bet) const {
    const int64_t line = linePrize(lineCount);
    if (line <= 0 || bet <= 0) return 0;
    return line > INT64_MAX / bet ? INT64_MAX : line * bet;
}

int ThirdOfAKindGame::winnerFor(const std::vector<int>& symbols) {
    int seen[kSymbols + 1] = {};
    for (int s : symbols) {
        if (s < 1 || s > kSymbols) continue;
        // The order of the list matters: the first symbol to reach three wins, and later entries
        // are not looked at.
        if (++seen[s] >= kToWin) return s;
    }
    return 0;
}

int64_t ThirdOfAKindGame::playRandom(int lineCount, int64_t bet) {
    *this = ThirdOfAKindGame();
    std::vector<int> closed;
    for (int i = 0; i < kCoins; ++i) closed.push_back(i);
    // Eleven taps decide the game at the latest, so the fifteen coins cannot run out first.
    while (!ended() && !closed.empty()) {
        const size_t k = RandomSource::below(static_cast<uint32_t>(closed.size()));
        reveal(closed[k]);
        closed.erase(closed.begin() + static_cast<long>(k));
    }
    return prize(lineCount, bet);
}
