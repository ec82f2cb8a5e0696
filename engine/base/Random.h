// The engine's one source of randomness: a small seedable generator
// (xoshiro128**). Effects and the game draw from shared(); tests seed it
// so every run draws the same numbers.
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    // Seeded from the clock.
    Random();
    explicit Random(uint64_t seed) { setSeed(seed); }

    // The engine-wide instance.
    static Random& shared();

    void setSeed(uint64_t seed);
    uint64_t getSeed() const { return m_seed; }

    uint32_t nextU32();
    // Uniform in [0, 1).
    float nextFloat();
    double nextDouble();
    // Uniform in [-1, 1).
    float minusOneToOne() { return nextFloat() * 2.f - 1.f; }
    // Uniform integer in [lo, hi]; lo when hi < lo.
    int range(int lo, int hi);

private:
    uint64_t m_seed = 0;
    uint32_t m_s[4] = {};
};

}  // namespace eng
