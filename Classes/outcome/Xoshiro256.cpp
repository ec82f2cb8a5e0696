/*
 * Spreads one seed over the four state words and leaps the generator ahead along its own sequence.
 */
#include "outcome/Xoshiro256.h"

#include <cstring>

void Xoshiro256::seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& v : s) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = z ^ (z >> 31);
    }
}

void Xoshiro256::jump() {
    static const uint64_t kJump[] = {0x180ec6d33cfd0abaull, 0xd5a61266f0c9392cull, 0xa9582618e03fc9aaull,
                                     0x39abdc4529b1661cull};
    uint64_t t[4] = {0, 0, 0, 0};
    for (uint64_t j : kJump) {
        for (int b = 0; b < 64; ++b) {
            // Sums by XOR the states met at the set bits; next() must run for clear bits too, to
            // keep step.
            if (j & (uint64_t{1} << b)) {
                for (int i = 0; i < 4; ++i) t[i] ^= s[i];
            }
            next();
        }
    }
    std::memcpy(s, t, sizeof s);
}
