/*
 * Draws and keeps the schedule of one quota cycle. configure() sets length and counts, drawKind()
 * picks positions for one outcome from the pool, and step() in the header reads the resulting bits
 * spin by spin. m_slot, m_pool, m_taken and m_picks describe the same schedule and must stay in
 * step.
 */
#include "outcome/ProbCtrlDataTag.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"
#include "outcome/RandomSource.h"

void ProbCtrlDataTag::configure(int length, const int* counts, int kinds, bool sharedPool) {
    if (length > kMaxLength) {
        eng::log::error("quota cycle length %d above %d; clamped", length, kMaxLength);
        length = kMaxLength;
    }
    if (length < 0) length = 0;
    m_kinds = std::clamp(kinds, 0, kMaxKinds);
    m_sharedPool = sharedPool;
    for (int k = 0; k < kMaxKinds; ++k) {
        // Kinds past the given number get count 0, so no counts of an earlier, longer list remain.
        m_counts[k] = (k < m_kinds && counts) ? std::max(0, counts[k]) : 0;
        m_picks[k].clear();
        m_picks[k].reserve(static_cast<size_t>(std::min(m_counts[k], length)));
    }
    // With an unchanged length the pool is kept as it is: any permutation serves as the start of
    // the next shuffle.
    if (length != m_length || m_pool.size() != static_cast<size_t>(length)) {
        m_length = length;
        m_pool.resize(static_cast<size_t>(length));
        std::iota(m_pool.begin(), m_pool.end(), 0);
        m_slot.assign(static_cast<size_t>(length), 0);
    } else {
        std::fill(m_slot.begin(), m_slot.end(), 0);
    }
    m_taken = 0;
}

void ProbCtrlDataTag::drawKind(int kind) {
    if (kind < 1 || kind > m_kinds) return;
    if (m_length == 0) {
        m_position = 0;  // an empty cycle schedules nothing
        return;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << (kind - 1));
    std::vector<int>& picks = m_picks[kind - 1];
    // Takes back only this outcome's bits from its last draw; bits of other outcomes at the same
    // positions stay.
    for (int p : picks) m_slot[static_cast<size_t>(p)] &= static_cast<uint8_t>(~bit);
    picks.clear();
    m_position = 0;
    // An outcome with a pool of its own may use every position again, whatever the others took.
    if (!m_sharedPool) m_taken = 0;
    for (int c = 0; c < m_counts[kind - 1]; ++c) {
        if (m_taken >= m_length) break;  // pool empty: the surplus is dropped
        const int remaining = m_length - m_taken;
        // One step of a partial shuffle. With L = 10 and 3 taken, j falls in 3..9 and is swapped
        // to place 3, so no position is picked twice.
        const int j = m_taken + static_cast<int>(RandomSource::below(static_cast<uint32_t>(remaining)));
        std::swap(m_pool[static_cast<size_t>(m_taken)], m_pool[static_cast<size_t>(j)]);
        const int p = m_pool[static_cast<size_t>(m_taken++)];
        m_slot[static_cast<size_t>(p)] |= bit;
        picks.push_back(p);
    }
}

void ProbCtrlDataTag::redraw() {
    refillPool();
    m_position = 0;
    // Ascending order gives the lower kinds first claim on a shared pool.
    for (int k = 1; k <= m_kinds; ++k) drawKind(k);
}

std::vector<int> ProbCtrlDataTag::list(int kind) const {
    std::vector<int> out;
    if (kind < 1 || kind > m_kinds) return out;
    const uint8_t bit = static_cast<uint8_t>(1u << (kind - 1));
    // step() clears the bits of a played position but leaves m_picks alone, so the bit tells which
    // picks are still to come.
    for (int p : m_picks[kind - 1])
        if (m_slot[static_cast<size_t>(p)] & bit) out.push_back(p);
    return out;
}
