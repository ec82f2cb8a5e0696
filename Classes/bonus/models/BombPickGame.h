// The bomb pick: a row of covered pieces, each dealt one value of the
// game's list in random order. Every tap opens one piece and adds its value;
// the second empty piece ends the game. The sum (the line count when it is
// still 0) times the bet is paid. Cat, War, Pirates, Panda and Arab play
// this model, each with its own list; so does the simulator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class BombPickGame {
public:
    enum class Kind { Cat, War, Pirates, Panda, Arab };
    static constexpr int kEmptiesToEnd = 2;

    // The theme's kind; false for a theme that plays another game.
    static bool kindFor(const std::string& theme, Kind& out);
    static const std::vector<int>& valuesOf(Kind kind);
    // The largest sum a game can reach: every value but the two empties.
    static int64_t maxSum(Kind kind);

    explicit BombPickGame(Kind kind = Kind::Cat) : m_kind(kind) {}

    // Deals the list in random order through the game's random source: a
    // slot is drawn (Panda and Arab mask the draw to 0-7, the rest take it
    // modulo the list's size) and drawn again while it was taken.
    void deal();
    // Tests and replays: the values as given (must be the list in some
    // order; logged and dealt afresh otherwise). False when refused.
    bool dealFixed(const std::vector<int>& values);

    struct Reveal {
        bool taken = false;  // false: not a closed piece, or the game is over
        int value = 0;
        bool ended = false;
    };
    Reveal reveal(int piece);

    Kind kind() const { return m_kind; }
    int pieces() const { return static_cast<int>(valuesOf(m_kind).size()); }
    const std::vector<int>& dealt() const { return m_dealt; }
    bool isOpen(int piece) const;
    bool ended() const { return m_ended; }
    int empties() const { return m_empties; }
    // The open empty pieces, in reveal order (they play "bomb" at the end).
    const std::vector<int>& emptyPieces() const { return m_emptyPieces; }
    const std::vector<int>& revealed() const { return m_revealedValues; }
    int64_t rawSum() const { return m_sum; }
    // The sum paid: the line count when nothing was gathered.
    int64_t paidSum(int lineCount) const;
    // paidSum x bet, saturating; never negative.
    int64_t prize(int lineCount, int64_t bet) const;

    // The rule on its own: what the values revealed in this order pay (the
    // values after the second empty count for nothing).
    static int64_t sumFor(const std::vector<int>& revealedValues, int lineCount);

    // Deals and plays a whole game, tapping a closed piece at random.
    int64_t playRandom(int lineCount, int64_t bet);

private:
    Kind m_kind;
    std::vector<int> m_dealt;
    std::vector<bool> m_open;
    std::vector<int> m_emptyPieces;
    std::vector<int> m_revealedValues;
    int64_t m_sum = 0;
    int m_empties = 0;
    bool m_ended = false;
};
