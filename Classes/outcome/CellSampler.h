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
        const uint32_t col = static_cast<uint32_t>(m >> 32);
        const uint32_t frac = static_cast<uint32_t>(m);
        // An index, not a branch: the outcome is random by design.
        return m_pick[col][static_cast<uint64_t>(frac) >= m_threshold[col]];
    }
    double probability(int kind) const;  // of the table, for tests

private:
    uint64_t m_threshold[kKinds] = {};  // 2^32 means always the column itself
    uint8_t m_pick[kKinds][2] = {};  // the column itself, its alias
};
