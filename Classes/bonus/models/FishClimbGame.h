// The Submarine fish climb: four rows of seven fish, each hiding a
// multiplier of the pick-a-prize table, shuffled per row. One fish a row is
// caught from the bottom row up; an empty fish ends the climb, and so does
// the catch in the top row. The multipliers caught (1 when the very first
// fish is empty) times the line count times the bet are paid. The screen
// and the simulator play this same model; every draw goes through the
// game's random source.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "bonus/models/PickPrizeGame.h"

class FishClimbGame {
public:
    static constexpr int kRows = PickPrizeGame::kRows;
    static constexpr int kColumns = PickPrizeGame::kColumns;
    static constexpr int kFish = kRows * kColumns;
    // Fish are told apart by tag: row by row from the bottom, column by column.
    static constexpr int kFirstTag = 888;
    static constexpr int kLastTag = kFirstTag + kFish - 1;
    using Row = PickPrizeGame::Row;

    static int tagOf(int row, int column) { return kFirstTag + row * kColumns + column; }
    // False for a tag that is no fish's.
    static bool placeOf(int tag, int& row, int& column);

    enum class Status { Ignored, Continue, Ended };
    struct Catch {
        Status status = Status::Ignored;
        int row = -1;
        int column = -1;
        int value = 0;
    };

    // Shuffles the four rows, bottom row first, each a uniform order of its
    // table values.
    void deal();
    // Tests and replays: rows as given (each must hold its table row's
    // values; logged and dealt afresh otherwise).
    void dealFixed(const std::array<Row, kRows>& rows);

    // Catches the fish at `column` (0-6) of `row`. Only the open row counts;
    // anything else (another row, no such column, after the end) is ignored.
    Catch pick(int row, int column);

    // The row whose fish may be caught; -1 once the climb is over.
    int openRow() const { return m_ended ? -1 : m_picks; }
    bool ended() const { return m_ended; }
    int picks() const { return m_picks; }
    const Row& row(int r) const { return m_rows[static_cast<size_t>(r)]; }
    int value(int r, int c) const { return m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    // What was caught, in catch order (an empty fish as 0).
    const std::vector<int>& caught() const { return m_caught; }

    // The multiplier sum so far: the values caught, or 1 after an empty
    // first catch.
    int sum() const { return m_sum; }
    int64_t linePrize(int lineCount) const;
    // sum x line count x bet; saturates at INT64_MAX, never negative.
    int64_t prize(int lineCount, int64_t bet) const;

    // Deals and plays a whole climb, catching a fish of each open row
    // uniformly at random from the game's random source; returns the sum.
    int playRandom();

private:
    std::array<Row, kRows> m_rows{};
    std::vector<int> m_caught;
    int m_picks = 0;
    int m_sum = 0;
    bool m_ended = false;
    bool m_dealt = false;
};
