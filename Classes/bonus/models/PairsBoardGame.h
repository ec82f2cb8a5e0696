// The pairs board: three boards of 12, 16 and 20 covered barrels, each
// value hidden in pairs. Barrels are opened one at a time; when two open
// barrels show the same value the pair is made: a pair of zeros lays out
// the next board, any other pair ends the game and pays its value times the
// line count times the bet. Matching is by value, so board 0's four zero
// barrels all match each other. Europe's screen and the simulator play it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class PairsBoardGame {
public:
    static constexpr int kBoards = 3;
    static constexpr int kColumns = 4;
    static int rows(int board) { return board + 3; }
    static int barrels(int board) { return kColumns * rows(board); }
    // The value of each pair identifier of a board (two barrels each).
    static const std::vector<int>& values(int board);

    enum class Status { Ignored, Continue, NextBoard, Ended };
    struct Open {
        Status status = Status::Ignored;
        int board = 0;
        int barrel = -1;
        int value = 0;
    };

    // Starts over at board 0, dealt through the game's random source.
    void start();
    // Tests and replays: the current board's values as given (must hold the
    // board's pairs; logged and dealt otherwise). Used by the next deal.
    void setNextBoard(const std::vector<int>& barrelValues);

    // Opens barrel `barrel` of the current board. A zero pair lays out the
    // next board at once. A barrel open already, out of range or after the
    // end is ignored (logged).
    Open open(int barrel);

    int board() const { return m_board; }
    const std::vector<int>& layout() const { return m_values; }
    bool isOpen(int barrel) const {
        return barrel >= 0 && barrel < static_cast<int>(m_open.size()) && m_open[static_cast<size_t>(barrel)];
    }
    bool ended() const { return m_ended; }
    // The value of the winning pair (0 before the end).
    int pairValue() const { return m_pair; }
    int64_t prize(int lineCount, int64_t bet) const;

    // The rule on its own: the value of the first non-zero pair in these
    // reveals (board by board: a zero pair starts the next board's list);
    // 0 when none is made.
    static int pairFor(const std::vector<int>& revealed);
    // A whole game with a player who opens barrels at random.
    int64_t playRandom(int lineCount, int64_t bet);

private:
    void dealBoard();
    bool holdsBoard(const std::vector<int>& v) const;

    std::vector<int> m_values;
    std::vector<bool> m_open;
    std::vector<int> m_seen;  // values open on this board
    std::vector<int> m_fixed;
    int m_board = 0;
    int m_pair = 0;
    bool m_ended = false;
    bool m_started = false;
    bool m_hasFixed = false;
};
