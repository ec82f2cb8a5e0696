/*
 * Plays up to three boards on which barrels are opened until two show the same value. start deals
 * board 0 through dealBoard, and open compares each new value with m_seen: a match either ends the
 * game with m_pair set or moves on to a freshly dealt board. prize pays from m_pair, so it gives 0
 * until a pair has ended the game. pairFor follows the same rule over a plain list of reveals.
 */
#include "bonus/models/PairsBoardGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

const std::vector<int>& PairsBoardGame::values(int board) {
    static const std::vector<int> v[kBoards] = {
        {0, 0, 3, 5, 7, 10},
        {0, 7, 9, 11, 13, 15, 17, 20},
        {13, 15, 17, 23, 25, 27, 33, 35, 37, 40},
    };
    // An index outside 0 to 2 gets the nearest board's values instead of reading past the array.
    return v[std::clamp(board, 0, kBoards - 1)];
}

// A layout waiting from setNextBoard is not dropped here, so one given before start is used for
// board 0.
void PairsBoardGame::start() {
    m_board = 0;
    m_pair = 0;
    m_ended = false;
    m_started = true;
    dealBoard();
}

void PairsBoardGame::setNextBoard(const std::vector<int>& barrelValues) {
    m_fixed = barrelValues;
    m_hasFixed = true;
}

bool PairsBoardGame::holdsBoard(const std::vector<int>& v) const {
    std::vector<int> want;
    // Each listed value is wanted twice; board 0 lists 0 two times, so it needs four zeros.
    for (int x : values(m_board)) want.insert(want.end(), 2, x);
    std::vector<int> got = v;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    return want == got;
}

void PairsBoardGame::dealBoard() {
    const int n = barrels(m_board);
    m_open.assign(static_cast<size_t>(n), false);
    m_seen.clear();
    if (m_hasFixed) {
        // Cleared before the check, so a given layout is tried once, whether it fits or not.
        m_hasFixed = false;
        if (holdsBoard(m_fixed)) {
            m_values = m_fixed;
            return;
        }
        eng::log::error("PairsBoardGame: board %d given does not hold its pairs; dealt instead", m_board + 1);
    }
    // Identifiers drawn one by one; one that would lie a third time is dropped.
    const std::vector<int>& v = values(m_board);
    const int ids = static_cast<int>(v.size());
    std::vector<int> count(static_cast<size_t>(ids), 0);
    m_values.clear();
    while (static_cast<int>(m_values.size()) < n) {
        const int k = static_cast<int>(RandomSource::below(static_cast<uint32_t>(ids)));
        // n is twice ids (12 barrels for 6 identifiers on board 0), so the loop can end only when
        // each identifier lies exactly twice.
        if (count[static_cast<size_t>(k)] == 2) continue;
        ++count[static_cast<size_t>(k)];
        m_values.push_back(v[static_cast<size_t>(k)]);
    }
}

PairsBoardGame::Open PairsBoardGame::open(int barrel) {
    if (!m_started) start();
    Open o;
    o.board = m_board;
    o.barrel = barrel;
    if (m_ended || barrel < 0 || barrel >= static_cast<int>(m_values.size()) || isOpen(barrel)) {
        eng::log::warning("PairsBoardGame: barrel %d ignored (%s)", barrel + 1,
                          m_ended ? "the game is over" : "no such barrel or open already");
        return o;
    }
    m_open[static_cast<size_t>(barrel)] = true;
    // Copied into the result now, because a zero pair replaces m_values with the next board's
    // layout further down. o.board likewise keeps the board the barrel was on.
    o.value = m_values[static_cast<size_t>(barrel)];
    if (std::find(m_seen.begin(), m_seen.end(), o.value) == m_seen.end()) {
        m_seen.push_back(o.value);
        o.status = Status::Continue;
    } else if (o.value != 0 || m_board + 1 >= kBoards) {
        m_pair = o.value;
        m_ended = true;
        o.status = Status::Ended;
    } else {
        // dealBoard takes its size and values from m_board, so the index must move first.
        ++m_board;
        dealBoard();
        o.status = Status::NextBoard;
    }
    return o;
}

int64_t PairsBoardGame::prize(int lineCount, int64_t bet) const {
    const int64_t lineValue = static_cast<int64_t>(m_pair) * std::max(0, lineCount);
    if (lineValue <= 0 || bet <= 0) return 0;
    return lineValue > INT64_MAX / bet ? INT64_MAX : lineValue * bet;
}

// For 0, 3, 0, 7, 9, 7 the second 0 clears the list and starts the next board, and the second 7 is
// then returned.
int PairsBoardGame::pairFor(const std::vector<int>& revealed) {
    std::vector<int> seen;
    int board = 0;
    for (int v : revealed) {
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) {
            seen.push_back(v);
        } else if (v != 0 || board + 1 >= kBoards) {
            return v;
        } else {
            ++board;
            seen.clear();
        }
    }
    return 0;
}

int64_t PairsBoardGame::playRandom(int lineCount, int64_t bet) {
    start();
    while (!m_ended) {
        int left = 0;
        for (bool o : m_open) left += o ? 0 : 1;
        // left is never 0 here: a board has fewer distinct values than barrels, so a pair comes
        // before the last barrel is opened.
        int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(left)));
        for (size_t b = 0; b < m_open.size(); ++b)
            if (!m_open[b] && pick-- == 0) {
                // The loop must stop after this call, since a zero pair refills m_open for a new
                // board.
                open(static_cast<int>(b));
                break;
            }
    }
    return prize(lineCount, bet);
}
