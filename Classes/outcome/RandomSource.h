// The one source of random draws for the game's outcomes. By default it is
// the system's generator (arc4random, and lrand48 for uniform fractions);
// a fast seedable generator replays a run exactly (tests, the simulator,
// --seed demos), and tests may plug in any sequence of their own.
#pragma once
#include <cstdint>
#include <functional>

#include "outcome/Xoshiro256.h"

class RandomSource {
public:
    enum class Mode { System, Seeded, Custom };
    using Next32 = std::function<uint32_t()>;

    // arc4random(); lrand48() seeded once from system entropy.
    static void useSystem();
    // xoshiro256** seeded from `seed`; `stream` picks one of 2^64
    // non-overlapping sub-streams (each 2^128 draws long), so parallel
    // workers with the same seed never share draws.
    static void useSeed(uint64_t seed, uint64_t stream = 0);
    // Every 32-bit draw comes from fn; fractions are built from it.
    static void useCustom(Next32 fn);
    static Mode mode() { return s_mode; }

    // A full 32-bit draw.
    static uint32_t next32() {
        if (s_mode == Mode::Seeded) [[likely]]
            return s_xo.next32();
        return slowNext32();
    }
    // next32() % n; 0 when n is 0 (callers never ask for an empty range,
    // but a bad table must not divide by zero).
    static uint32_t below(uint32_t n) { return n ? next32() % n : 0; }
    // Uniform in [0, 1): lrand48() / 2^31 with the system source.
    static double uniform01();

    // A burst of draws from the same source: with the seeded generator it
    // works on a local copy of the state (kept in registers) and writes it
    // back when it ends, so the stream is the same as with next32(). Do not
    // draw through RandomSource itself while a burst is alive.
    class Burst {
    public:
        Burst() : m_seeded(s_mode == Mode::Seeded) {
            if (m_seeded) m_x = s_xo;
        }
        ~Burst() {
            if (m_seeded) s_xo = m_x;
        }
        Burst(const Burst&) = delete;
        Burst& operator=(const Burst&) = delete;
        uint32_t next32() { return m_seeded ? m_x.next32() : slowNext32(); }
        uint32_t below(uint32_t n) { return n ? next32() % n : 0; }
        // 64 bits: one seeded draw, or two of the other source.
        uint64_t next64() {
            if (m_seeded) return m_x.next();
            const uint64_t hi = slowNext32();
            return (hi << 32) | slowNext32();
        }

    private:
        bool m_seeded;
        Xoshiro256 m_x;
    };

    // Saves and restores the whole source (tests switch sources locally).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Mode m_mode;
        uint64_t m_state[4];
        Next32 m_custom;
    };

private:
    static uint32_t slowNext32();
    static void seedLrand48FromSystem();

    static inline Mode s_mode = Mode::System;
    static inline Xoshiro256 s_xo;
    static inline Next32 s_custom;
    static inline bool s_lrandSeeded = false;
};

// x % d for a divisor fixed in advance, with two multiplications instead of
// a division (Lemire's method); exact for every 32-bit x. d = 0 gives 0.
class FastDivisor {
public:
    FastDivisor() = default;
    explicit FastDivisor(uint32_t d) : m_d(d), m_m(d ? UINT64_MAX / d + 1 : 0) {}
    uint32_t divisor() const { return m_d; }
    uint32_t mod(uint32_t x) const {
        const uint64_t low = m_m * x;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * m_d) >> 64);
    }

private:
    uint32_t m_d = 0;
    uint64_t m_m = 0;
};
