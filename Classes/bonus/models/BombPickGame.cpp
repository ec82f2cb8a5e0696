/*
 * Plays a pick game over a shuffled list of values: deal lays the list out and clears the round,
 * reveal opens pieces one by one, and the prize is worked out from the running sum. The second
 * zero closes the round, after which reveal refuses every piece. Values sit in m_dealt and their
 * open flags in m_open under the same index, so the two must keep the same length.
 */
#include "bonus/models/BombPickGame.h"

#include <algorithm>

#include "base/Log.h"
#include "outcome/RandomSource.h"

bool BombPickGame::kindFor(const std::string& theme, Kind& out) {
    static const struct {
        const char* theme;
        Kind kind;
    } kThemes[] = {{"Cat", Kind::Cat},
                   {"War", Kind::War},
                   {"Pirates", Kind::Pirates},
                   {"Panda", Kind::Panda},
                   {"Arab", Kind::Arab}};
    for (const auto& t : kThemes)
        if (theme == t.theme) {
            out = t.kind;
            return true;
        }
    return false;
}

const std::vector<int>& BombPickGame::valuesOf(Kind kind) {
    static const std::vector<int> cat = {0, 0, 0, 0, 50, 60, 70, 80, 90, 90};
    static const std::vector<int> war = {0, 0, 0, 0, 50, 60, 70, 80, 90, 100};
    static const std::vector<int> pirates = {0, 0, 0, 50, 60, 70, 80, 90, 100};
    // Eight pandas: three of them empty, as many as the planes have of ten.
    static const std::vector<int> panda = {0, 0, 50, 60, 70, 80, 90, 0};
    static const std::vector<int> arab = {0, 0, 30, 50, 60, 70, 80, 90};
    switch (kind) {
        case Kind::Cat:
            return cat;
        case Kind::War:
            return war;
        case Kind::Pirates:
            return pirates;
        case Kind::Panda:
            return panda;
        case Kind::Arab:
            return arab;
    }
    return cat;
}

// Zeros add nothing, so summing the whole list gives the best case, reached when every paying
// piece opens before the second zero. Cat: 50 + 60 + 70 + 80 + 90 + 90 = 440.
int64_t BombPickGame::maxSum(Kind kind) {
    int64_t s = 0;
    for (int v : valuesOf(kind)) s += v;
    return s;
}

void BombPickGame::deal() {
    const std::vector<int>& list = valuesOf(m_kind);
    const size_t n = list.size();
    const bool masked = m_kind == Kind::Panda || m_kind == Kind::Arab;
    std::vector<bool> drawn(n, false);
    m_dealt.clear();
    while (m_dealt.size() < n) {
        const uint32_t r = RandomSource::next32();
        // The mask gives 0 to 7, which fits because the Panda and Arab lists hold eight values;
        // with a longer list the slots past 7 would never be drawn and the loop would not end.
        const size_t k = masked ? (r & 7u) : r % n;
        if (k >= n || drawn[k]) continue;
        drawn[k] = true;
        m_dealt.push_back(list[k]);
    }
    m_open.assign(n, false);
    m_emptyPieces.clear();
    m_revealedValues.clear();
    m_sum = 0;
    m_empties = 0;
    m_ended = false;
}

bool BombPickGame::dealFixed(const std::vector<int>& values) {
    std::vector<int> a = values, b = valuesOf(m_kind);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // Runs before the verdict so the round is reset either way; accepted values then replace only
    // m_dealt, and every piece stays closed.
    deal();
    if (a != b) {
        eng::log::error("BombPickGame: the values given are not the game's list; dealt afresh");
        return false;
    }
    m_dealt = values;
    return true;
}

bool BombPickGame::isOpen(int piece) const {
    return piece >= 0 && piece < static_cast<int>(m_open.size()) && m_open[static_cast<size_t>(piece)];
}

BombPickGame::Reveal BombPickGame::reveal(int piece) {
    Reveal r;
    // A tap before any deal starts the round. The range check below cannot catch this case, since
    // pieces() counts the kind's list and not what was dealt.
    if (m_dealt.empty()) deal();
    if (m_ended || piece < 0 || piece >= pieces() || m_open[static_cast<size_t>(piece)]) {
        eng::log::warning("BombPickGame: piece %d not taken (%s)", piece + 1,
                          m_ended ? "the game is over" : "no such closed piece");
        return r;
    }
    m_open[static_cast<size_t>(piece)] = true;
    r.taken = true;
    r.value = m_dealt[static_cast<size_t>(piece)];
    m_revealedValues.push_back(r.value);
    m_sum += r.value;
    if (r.value == 0) {
        m_emptyPieces.push_back(piece);
        ++m_empties;
    }
    m_ended = m_empties >= kEmptiesToEnd;
    r.ended = m_ended;
    return r;
}

// Two zeros opened first leave the sum at 0, so 20 lines at a bet of 5 pay 100.
int64_t BombPickGame::paidSum(int lineCount) const { return m_sum == 0 ? std::max(0, lineCount) : m_sum; }

int64_t BombPickGame::prize(int lineCount, int64_t bet) const {
    const int64_t s = paidSum(lineCount);
    if (s <= 0 || bet <= 0) return 0;
    // Dividing first detects an overflow without causing one.
    return s > INT64_MAX / bet ? INT64_MAX : s * bet;
}

int64_t BombPickGame::sumFor(const std::vector<int>& revealedValues, int lineCount) {
    int64_t sum = 0;
    int empties = 0;
    for (int v : revealedValues) {
        if (empties >= kEmptiesToEnd) break;
        sum += v;
        if (v == 0) ++empties;
    }
    return sum == 0 ? std::max(0, lineCount) : sum;
}

int64_t BombPickGame::playRandom(int lineCount, int64_t bet) {
    deal();
    std::vector<int> closed;
    for (int i = 0; i < pieces(); ++i) closed.push_back(i);
    // Every list holds at least two zeros, so the round has ended by the time the last piece is
    // opened.
    while (!m_ended && !closed.empty()) {
        const size_t k = RandomSource::below(static_cast<uint32_t>(closed.size()));
        reveal(closed[k]);
        closed.erase(closed.begin() + static_cast<long>(k));
    }
    return prize(lineCount, bet);
}
