// The third of a kind: fifteen spinning coins. Each tap turns one coin and
// draws its symbol (1-5) at that moment; the first symbol to show a third
// time wins, paying its multiplier (2, 4, 6, 7, 10) times the line count
// times the bet. Five symbols twice each is ten taps, so the eleventh tap
// ends the game at the latest. Wolf and India play this model.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ThirdOfAKindGame {
public:
    static constexpr int kCoins = 15;
    static constexpr int kSymbols = 5;
    static constexpr int kToWin = 3;
    static constexpr int kMostTaps = kSymbols * (kToWin - 1) + 1;

    static bool isCollectionTheme(const std::string& theme) { return theme == "Wolf" || theme == "India"; }
    // The multiplier of symbol 1-5; 0 for anything else.
    static int multiplier(int symbol);

    struct Reveal {
        bool taken = false;  // false: not a closed coin, a bad symbol, or the game is over
        int symbol = 0;
        int seen = 0;  // how often the symbol has shown, this one included
        bool ended = false;
    };
    // Turns `coin` (0-14), drawing its symbol from the game's random source.
    Reveal reveal(int coin);
    // Tests and replays: the coin shows `symbol`.
    Reveal revealAs(int coin, int symbol);

    bool ended() const { return m_winner != 0; }
    int winner() const { return m_winner; }
    int taps() const { return static_cast<int>(m_symbols.size()); }
    int seen(int symbol) const;
    bool isTurned(int coin) const { return coin >= 0 && coin < kCoins && m_turned[static_cast<size_t>(coin)]; }
    const std::vector<int>& symbols() const { return m_symbols; }
    // multiplier(winner) x lines, and that times the bet (saturating); 0 before the end.
    int64_t linePrize(int lineCount) const;
    int64_t prize(int lineCount, int64_t bet) const;

    // The rule on its own: the symbol that wins these reveals (0: none yet).
    static int winnerFor(const std::vector<int>& symbols);

    // Plays a whole game tapping closed coins at random; the prize.
    int64_t playRandom(int lineCount, int64_t bet);

private:
    std::array<bool, kCoins> m_turned{};
    std::array<int, kSymbols + 1> m_seen{};
    std::vector<int> m_symbols;
    int m_winner = 0;
};
