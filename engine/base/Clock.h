// Wall-clock time goes through here so tests can set it.
#pragma once
#include <cstdint>

namespace eng {

class Clock {
public:
    // Seconds since 1970.
    static int64_t now();
    // Seconds on a clock that never goes back (setting the wall clock does
    // not move it): for spacing things out. The fixed clock's advances.
    static double monotonic();
    // Local day of the year, 0-based like tm_yday.
    static int dayOfYear();
    // Fixed clock: starts at `epoch` and advances only through advance().
    static void setFixed(int64_t epoch);
    static void advance(double seconds);
    static void useSystem();
    static bool isFixed();
};

}  // namespace eng
