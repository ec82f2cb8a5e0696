/*
 * Holds four shuffled rows and lets one column be picked in each, with m_picks as both the pick
 * count and the open row. deal resets the game and shuffles, and pick collects values in m_gained
 * until a 0 or the last row ends it. The sum is worked out from m_gained and m_firstPickWon when
 * asked for, and the prize methods build on it.
 */
#include "bonus/models/PickPrizeGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

const std::array<PickPrizeGame::Row, PickPrizeGame::kRows>& PickPrizeGame::table() {
    static const std::array<Row, kRows> t = {{
        {0, 1, 1, 1, 1, 2, 6},
        {0, 0, 1, 1, 2, 3, 7},
        {0, 0, 0, 2, 3, 3, 8},
        {0, 0, 0, 0, 4, 4, 8},
    }};
    return t;
}

void PickPrizeGame::deal() {
    m_gained.clear();
    m_picks = 0;
    m_firstPickWon = true;
    m_ended = false;
    m_dealt = true;
    for (int r = 0; r < kRows; ++r) {
        // Draw a candidate column among those left, take its table value.
        int candidates[kColumns];
        // candidates[0] to candidates[left - 1] are the table columns not yet dealt. If the first
        // k is 2, column 2 is dealt and 0, 1, 3, 4, 5, 6 remain, so a value comes up as often as
        // the table holds it.
        int left = kColumns;
        for (int i = 0; i < kColumns; ++i) candidates[i] = i;
        for (int i = 0; i < kColumns; ++i) {
            const int k = static_cast<int>(RandomSource::below(static_cast<uint32_t>(left)));
            m_rows[static_cast<size_t>(r)][static_cast<size_t>(i)] =
                table()[static_cast<size_t>(r)][static_cast<size_t>(candidates[k])];
            // Closes the gap and keeps the order of the rest; swapping in the last candidate would
            // deal other rows from the same draws.
            for (int j = k; j + 1 < left; ++j) candidates[j] = candidates[j + 1];
            --left;
        }
    }
}

void PickPrizeGame::dealFixed(const std::array<Row, kRows>& rows) {
    for (int r = 0; r < kRows; ++r) {
        Row a = rows[static_cast<size_t>(r)];
        Row b = table()[static_cast<size_t>(r)];
        // Both sides are sorted copies, so the check ignores order and the caller's rows stay as
        // given.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) {
            eng::log::error("PickPrizeGame: row %d does not hold the row's prize values; dealing afresh", r + 1);
            deal();
            return;
        }
    }
    // Resets the game first; the given rows must be stored afterwards or the shuffle would
    // overwrite them.
    deal();
    m_rows = rows;
}

PickPrizeGame::Pick PickPrizeGame::pick(int row, int column) {
    Pick p;
    p.row = row;
    p.column = column;
    // A first pick without a deal shuffles the rows itself, so value below never reads the initial
    // zeros.
    if (!m_dealt) deal();
    if (m_ended || row != m_picks || column < 0 || column >= kColumns) {
        eng::log::warning("PickPrizeGame: pick of row %d column %d ignored (%s)", row + 1, column + 1,
                          m_ended ? "the game is over" : "not the open row or no such column");
        return p;
    }
    p.value = value(row, column);
    if (isFail(p.value)) {
        // Only a 0 in the bottom row earns the consolation 1; a later 0 just ends the climb with
        // what was gained.
        if (row == 0) m_firstPickWon = false;
    } else {
        m_gained.push_back(p.value);
    }
    ++m_picks;
    m_ended = isFail(p.value) || m_picks >= kRows;
    p.status = m_ended ? PickStatus::Ended : PickStatus::Continue;
    return p;
}

int PickPrizeGame::multiplierSum() const {
    // The 1 stands alone, since a failed first pick leaves m_gained empty. Before a pick is made
    // the sum is 0.
    int sum = m_firstPickWon ? 0 : 1;
    for (int v : m_gained) sum += v;
    return sum;
}

int64_t PickPrizeGame::linePrize(int lineCount) const {
    return static_cast<int64_t>(multiplierSum()) * std::max(0, lineCount);
}

int64_t PickPrizeGame::totalPrize(int lineCount, int64_t bet) const {
    const int64_t line = linePrize(lineCount);
    if (line <= 0 || bet <= 0) return 0;
    // The test divides so that the product is formed only when it fits.
    return line > INT64_MAX / bet ? INT64_MAX : line * bet;
}

int PickPrizeGame::sumFor(const std::vector<int>& pickedValues) {
    int sum = 0;
    for (size_t i = 0; i < pickedValues.size() && i < static_cast<size_t>(kRows); ++i) {
        // The values 1, 3, 0, 4 give 4, and a leading 0 gives 1. An empty list gives 0.
        if (isFail(pickedValues[i])) return i == 0 ? 1 : sum;
        sum += pickedValues[i];
    }
    return sum;
}

int PickPrizeGame::playRandom() {
    deal();
    while (!m_ended) pick(static_cast<int>(RandomSource::below(kColumns)));
    return multiplierSum();
}
