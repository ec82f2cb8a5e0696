/*
 * Keeps a climb of one catch per row, where m_picks is both the number of catches and the index of
 * the open row. deal or dealFixed fills the rows, pick reveals a value, updates m_sum and may end
 * the climb, and the prize methods work from m_sum. The table, the shuffle and the test for an
 * empty value come from PickPrizeGame.
 */
#include "bonus/models/FishClimbGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

bool FishClimbGame::placeOf(int tag, int& row, int& column) {
    // Tag 900 lies 12 past the first tag, 888, so it is row 12 / 7 = 1 and column 12 % 7 = 5. For
    // a tag outside the range, row and column are left as they were.
    if (tag < kFirstTag || tag > kLastTag) return false;
    row = (tag - kFirstTag) / kColumns;
    column = (tag - kFirstTag) % kColumns;
    return true;
}

void FishClimbGame::deal() {
    // The pick-a-prize shuffle, draw for draw, so a seed deals the same rows.
    PickPrizeGame shuffle;
    shuffle.deal();
    for (int r = 0; r < kRows; ++r) m_rows[static_cast<size_t>(r)] = shuffle.row(r);
    m_caught.clear();
    m_picks = 0;
    m_sum = 0;
    m_ended = false;
    m_dealt = true;
}

void FishClimbGame::dealFixed(const std::array<Row, kRows>& rows) {
    for (int r = 0; r < kRows; ++r) {
        Row a = rows[static_cast<size_t>(r)];
        Row b = PickPrizeGame::table()[static_cast<size_t>(r)];
        // Sorted copies are compared, so the order is free but each value must occur as often as
        // in the table.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) {
            eng::log::error("FishClimbGame: row %d does not hold the row's prize values; dealing afresh", r + 1);
            deal();
            return;
        }
    }
    // Called for its reset of the climb; the rows it shuffles are overwritten next, though its
    // random draws are still used up.
    deal();
    m_rows = rows;
}

FishClimbGame::Catch FishClimbGame::pick(int row, int column) {
    Catch c;
    c.row = row;
    c.column = column;
    if (!m_dealt) deal();
    if (m_ended || row != m_picks || column < 0 || column >= kColumns) {
        eng::log::warning("FishClimbGame: catch in row %d column %d ignored (%s)", row + 1, column + 1,
                          m_ended ? "the climb is over" : "not the open row or no such column");
        return c;
    }
    c.value = value(row, column);
    m_caught.push_back(c.value);
    // Only the first catch can leave the sum at 0, because a climb that goes on has already gained
    // at least 1.
    m_sum += c.value;
    // An empty first fish still pays one multiplier.
    if (m_sum == 0) m_sum = 1;
    ++m_picks;
    m_ended = PickPrizeGame::isFail(c.value) || m_picks >= kRows;
    c.status = m_ended ? Status::Ended : Status::Continue;
    return c;
}

int64_t FishClimbGame::linePrize(int lineCount) const { return static_cast<int64_t>(m_sum) * std::max(0, lineCount); }

int64_t FishClimbGame::prize(int lineCount, int64_t bet) const {
    const int64_t line = linePrize(lineCount);
    if (line <= 0 || bet <= 0) return 0;
    return line > INT64_MAX / bet ? INT64_MAX : line * bet;
}

int FishClimbGame::playRandom() {
    deal();
    while (!m_ended) pick(m_picks, static_cast<int>(RandomSource::below(kColumns)));
    return m_sum;
}
