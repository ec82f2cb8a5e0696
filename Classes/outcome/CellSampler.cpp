/*
 * Turns twelve probabilities into an alias table and can read them back from it. build() fills
 * thresholds and picks, then packs both into the words sample() reads, so the three arrays must
 * change together.
 */
#include "outcome/CellSampler.h"

#include <cmath>

void CellSampler::build(const double* p) {
    double sum = 0;
    for (int k = 0; k < kKinds; ++k) sum += p[k] > 0 ? p[k] : 0;
    double q[kKinds];
    // Scales the shares so that their mean is 1, with negative entries read as 0. If nothing is
    // positive, kind 0 gets the whole mass.
    for (int k = 0; k < kKinds; ++k) q[k] = sum > 0 ? (p[k] > 0 ? p[k] : 0) * kKinds / sum : (k == 0 ? kKinds : 0);
    // Vose's method: pair every column below 1 with one above.
    int small[kKinds], large[kKinds];
    int ns = 0, nl = 0;
    for (int k = 0; k < kKinds; ++k) (q[k] < 1.0 ? small[ns++] : large[nl++]) = k;
    while (ns > 0 && nl > 0) {
        const int s = small[--ns];
        const int l = large[--nl];
        m_threshold[s] = static_cast<uint64_t>(std::llround(q[s] * 4294967296.0));
        m_pick[s][0] = static_cast<uint8_t>(s);
        m_pick[s][1] = static_cast<uint8_t>(l);
        // Column s is filled up with 1 - q[s] from l. With q[s] = 0.25 and q[l] = 1.5, l keeps
        // 0.75 and moves to the small list.
        q[l] = (q[l] + q[s]) - 1.0;
        (q[l] < 1.0 ? small[ns++] : large[nl++]) = l;
    }
    // What is left is 1 up to rounding.
    while (nl > 0) {
        const int l = large[--nl];
        m_threshold[l] = uint64_t{1} << 32;
        m_pick[l][0] = m_pick[l][1] = static_cast<uint8_t>(l);
    }
    while (ns > 0) {
        const int s = small[--ns];
        m_threshold[s] = uint64_t{1} << 32;
        m_pick[s][0] = m_pick[s][1] = static_cast<uint8_t>(s);
    }
    for (int c = 0; c < kKinds; ++c) {
        // 2^32 needs a 33rd bit, which would spill into the kind field of the packed word.
        const bool never = m_threshold[c] > 0xFFFFFFFFull;
        const uint64_t threshold = never ? 0xFFFFFFFFull : m_threshold[c];
        const uint64_t alias = never ? m_pick[c][0] : m_pick[c][1];
        m_packed[c] = threshold | uint64_t{m_pick[c][0]} << 32 | alias << 40;
    }
}

// Adds the kind's own column and what other columns pass to it as alias, then divides by the
// twelve equally likely columns.
double CellSampler::probability(int kind) const {
    if (kind < 0 || kind >= kKinds) return 0;
    double p = 0;
    for (int c = 0; c < kKinds; ++c) {
        const double own = static_cast<double>(m_threshold[c]) / 4294967296.0;
        if (c == kind) p += own;
        if (m_pick[c][1] == kind && c != kind) p += 1.0 - own;
    }
    return p / kKinds;
}
