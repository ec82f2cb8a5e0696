// The law of one result cell on one reel (a uniform kind, then the weight
// filter) as an alias table over kinds 0..11, sampled with one 32-bit draw
// and no data-dependent branch. Built from the exact probabilities of the
// two-step draw; a statistical test keeps it equal to the literal form.
#pragma once
#include <cstdint>

class CellSampler {
public:
    static constexpr int kKinds = 12;

    // p[k]: probability of kind k (need not sum exactly to 1).
    void build(const double* p);
    // draw: a uniform 32-bit value.
    int sample(uint32_t draw) const {
        const uint64_t m = static_cast<uint64_t>(draw) * kKinds;
        const uint64_t e = m_packed[m >> 32];
        // A shift, not a branch: the outcome is random by design.
        const unsigned alias = static_cast<uint32_t>(m) >= static_cast<uint32_t>(e);
        return static_cast<int>((e >> (32 + 8 * alias)) & 0xFFu);
    }
    double probability(int kind) const;  // of the table, for tests

private:
    uint64_t m_threshold[kKinds] = {};  // 2^32 means always the column itself
    uint8_t m_pick[kKinds][2] = {};  // the column itself, its alias
    // What sample() reads, one word per column: the threshold in the low 32
    // bits, the column's kind in bits 32-39 and its alias in 40-47. A column
    // that never takes its alias has the threshold 2^32 - 1 and itself as
    // alias, which draws the same kinds.
    uint64_t m_packed[kKinds] = {};
};
