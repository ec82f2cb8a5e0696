/*
 * Switches the process-wide draw source between the system generator, a seeded one and a caller's
 * function, and serves the draws that the header's inline seeded path does not. All of its state
 * is static, so a switch made anywhere changes every later draw until the next switch or until a
 * Scope restores what it saved.
 */
#include "outcome/RandomSource.h"

#include <cstdlib>
#include <cstring>

#include "base/Log.h"

void RandomSource::seedLrand48FromSystem() {
    // Two launches must never replay the same fractions.
    unsigned short xsubi[3];
    const uint32_t a = arc4random();
    const uint32_t b = arc4random();
    xsubi[0] = static_cast<unsigned short>(a);
    xsubi[1] = static_cast<unsigned short>(a >> 16);
    xsubi[2] = static_cast<unsigned short>(b);
    seed48(xsubi);
    s_lrandSeeded = true;
}

void RandomSource::useSystem() {
    s_mode = Mode::System;
    s_custom = nullptr;
    if (!s_lrandSeeded) seedLrand48FromSystem();
}

void RandomSource::useSeed(uint64_t seed, uint64_t stream) {
    // Reseeding comes before the jumps, so a seed and stream lead to the same draws whatever was
    // drawn earlier.
    s_xo.seed(seed);
    // Jumping is linear in the stream number; workers are few.
    for (uint64_t i = 0; i < stream; ++i) s_xo.jump();
    s_mode = Mode::Seeded;
    s_custom = nullptr;
}

void RandomSource::useCustom(Next32 fn) {
    if (!fn) {
        eng::log::error("RandomSource::useCustom without a function; using the system generator");
        useSystem();
        return;
    }
    s_custom = std::move(fn);
    s_mode = Mode::Custom;
}

uint32_t RandomSource::slowNext32() {
    switch (s_mode) {
        case Mode::Seeded:
            return s_xo.next32();
        case Mode::Custom:
            return s_custom();
        case Mode::System:
            break;
    }
    return arc4random();
}

double RandomSource::uniform01() {
    if (s_mode == Mode::System) {
        // The mode starts as System without a call to useSystem(), so the first fraction may have
        // to seed lrand48().
        if (!s_lrandSeeded) seedLrand48FromSystem();
        // lrand48() ends at 2147483647, so the quotient stays below 1.
        return static_cast<double>(lrand48()) / 2147483648.0;
    }
    // 31 bits, the same resolution as lrand48().
    return static_cast<double>(next32() >> 1) / 2147483648.0;
}

RandomSource::Scope::Scope() : m_mode(s_mode), m_custom(s_custom) { std::memcpy(m_state, s_xo.s, sizeof m_state); }

RandomSource::Scope::~Scope() {
    s_mode = m_mode;
    s_custom = std::move(m_custom);
    std::memcpy(s_xo.s, m_state, sizeof m_state);
}
