// xoshiro256** (Blackman and Vigna): the fast seedable generator of tests,
// the simulator and --seed play.
#pragma once
#include <cstdint>

struct Xoshiro256 {
    uint64_t s[4] = {1, 2, 3, 4};

    // splitmix64 spreads any seed (0 included) over the whole state.
    void seed(uint64_t seed);
    // Advances 2^128 draws: sub-streams that never overlap.
    void jump();
    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
    uint32_t next32() { return static_cast<uint32_t>(next() >> 32); }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};
