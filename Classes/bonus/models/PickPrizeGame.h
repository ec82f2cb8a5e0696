// The pick-a-prize climb: four rows of seven hidden multipliers, one pick a
// row from the bottom up. An empty cell ends the climb; the multipliers
// picked so far (1 when the very first pick is empty) times the line count
// times the bet are paid. The screens of Tamboro, Egpyt and Japan and the
// simulator play this same model.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class PickPrizeGame {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 7;
    using Row = std::array<int, kColumns>;
    // The values of each row before shuffling; the last is the row's top.
    static const std::array<Row, kRows>& table();
    static int topValue(int row) { return table()[static_cast<size_t>(row)][kColumns - 1]; }
    static bool isFail(int value) { return value == 0; }
    // Multiplier sum of four top picks.
    static constexpr int kMaxSum = 29;

    enum class PickStatus { Ignored, Continue, Ended };
    struct Pick {
        PickStatus status = PickStatus::Ignored;
        int row = -1;
        int column = -1;
        int value = 0;
    };

    // Shuffles every row (bottom row first) through the game's random source.
    void deal();
    // Tests and replays: rows given as they are (each must hold its table
    // row's values in some order; logged and dealt afresh otherwise).
    void dealFixed(const std::array<Row, kRows>& rows);

    // Picks `column` (0-6) of the open row. A pick after the end, a column
    // out of range or a row that is not the open one is ignored (logged).
    Pick pick(int row, int column);
    Pick pick(int column) { return pick(m_picks, column); }

    int openRow() const { return ended() ? -1 : m_picks; }
    bool ended() const { return m_ended; }
    int picks() const { return m_picks; }
    bool firstPickWon() const { return m_firstPickWon; }
    const std::vector<int>& gained() const { return m_gained; }
    const Row& row(int r) const { return m_rows[static_cast<size_t>(r)]; }
    int value(int r, int c) const { return m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }

    // 1 for an empty first pick, plus every value gained.
    int multiplierSum() const;
    int64_t linePrize(int lineCount) const;
    // Saturates at INT64_MAX; never negative.
    int64_t totalPrize(int lineCount, int64_t bet) const;

    // The rule on its own: the sum a climb over these picked values pays
    // (values in pick order, stopping at the first 0).
    static int sumFor(const std::vector<int>& pickedValues);

    // Deals and plays a whole climb with a player who picks a column
    // uniformly at random from the game's random source; returns the sum.
    int playRandom();

private:
    std::array<Row, kRows> m_rows{};
    std::vector<int> m_gained;
    int m_picks = 0;
    bool m_firstPickWon = true;
    bool m_ended = false;
    bool m_dealt = false;
};
