// One quota cycle: in every cycle of L spins, outcome k happens on exactly
// n_k spins, whose positions are drawn when the cycle starts. Outcomes that
// share one pool never fall on the same spin (earlier kinds win when the
// counts exceed L); outcomes with pools of their own may coincide.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class ProbCtrlDataTag {
public:
    static constexpr int kMaxKinds = 5;
    // Longer cycles are clamped (logged): the schedule holds a byte per spin.
    static constexpr int kMaxLength = 1 << 20;

    // Length and per-kind counts (negative counts read as 0). Keeps the
    // position; restart() starts the cycle anew.
    void configure(int length, const int* counts, int kinds, bool sharedPool);
    void restart() { m_position = -1; }

    // One spin: redraws the schedule when the position is -1 or past the
    // end, then returns the outcomes scheduled here as bits (bit k-1 for
    // outcome k, the entry is used up) and advances the position.
    unsigned step() {
        if (m_length == 0) {
            // Nothing to schedule: the redraw would only set the position.
            m_position = 1;
            return 0;
        }
        if (m_position < 0 || m_position >= m_length) redraw();
        unsigned hit = 0;
        if (m_position < m_length) {
            hit = m_slot[static_cast<size_t>(m_position)];
            m_slot[static_cast<size_t>(m_position)] = 0;
        }
        ++m_position;
        return hit;
    }

    // The schedule redraw in the steps the generator names: refill the
    // shared pool, then each kind's draw (its list emptied, position 0, its
    // count of picks), in list order.
    bool due() const { return m_position < 0 || m_position >= m_length; }
    void refillPool() { m_taken = 0; }
    void drawKind(int kind);  // 1-based
    void redraw();

    int position() const { return m_position; }
    int length() const { return m_length; }
    int count(int kind) const { return (kind >= 1 && kind <= m_kinds) ? m_counts[kind - 1] : 0; }
    int kinds() const { return m_kinds; }
    // Positions still scheduled for an outcome (1-based kind), in draw order.
    std::vector<int> list(int kind) const;

private:
    int m_length = 0;
    int m_counts[kMaxKinds] = {};
    int m_kinds = 0;
    bool m_sharedPool = true;
    int m_position = -1;
    // Bits of the outcomes scheduled at each position.
    std::vector<uint8_t> m_slot;
    // Always a permutation of 0..L-1; the first m_taken entries are this
    // cycle's picks (a partial shuffle, so no refill is needed).
    std::vector<int> m_pool;
    int m_taken = 0;
    std::vector<int> m_picks[kMaxKinds];
};
