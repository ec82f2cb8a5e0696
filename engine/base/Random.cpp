/*
 * Expands one seed into four state words and derives floats, doubles and ranges from nextU32().
 * Repeating a run takes the same seed and the same sequence of calls, since every draw moves the
 * state on.
 */
#include "base/Random.h"

#include <chrono>

namespace eng {
namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random() {
    setSeed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::setSeed(uint64_t seed) {
    m_seed = seed;
    uint64_t x = seed;
    uint64_t a = splitmix64(x), b = splitmix64(x);
    m_s[0] = static_cast<uint32_t>(a);
    m_s[1] = static_cast<uint32_t>(a >> 32);
    m_s[2] = static_cast<uint32_t>(b);
    m_s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(m_s[1] * 5, 7) * 9;
    // Saved before m_s[1] changes below; the order of these steps is part of the generator.
    const uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 11);
    return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216 and does not round up
// to 1.
float Random::nextFloat() { return static_cast<float>(nextU32() >> 8) * (1.f / 16777216.f); }

double Random::nextDouble() {
    // One draw fills bits 21 to 52 and the other bits 0 to 20.
    uint64_t v = (static_cast<uint64_t>(nextU32()) << 21) ^ (nextU32() >> 11);
    return static_cast<double>(v & ((1ull << 53) - 1)) * (1.0 / 9007199254740992.0);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Multiply-shift keeps the bias below 2^-32 for any span we use.
    uint64_t r = (static_cast<uint64_t>(nextU32()) * span) >> 32;
    // For range(1, 6) the span is 6; a draw of 2^31 gives r = 3 and the result 4.
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r));
}

}  // namespace eng
