#include "base/Clock.h"

#include <ctime>

namespace eng {
namespace {
bool g_fixed = false;
double g_fixedTime = 0;
}  // namespace

int64_t Clock::now() {
    if (g_fixed) return static_cast<int64_t>(g_fixedTime);
    return static_cast<int64_t>(std::time(nullptr));
}

int Clock::dayOfYear() {
    std::time_t t = static_cast<std::time_t>(now());
    std::tm tmv{};
    localtime_r(&t, &tmv);
    return tmv.tm_yday;
}

void Clock::setFixed(int64_t epoch) {
    g_fixed = true;
    g_fixedTime = static_cast<double>(epoch);
}

void Clock::advance(double seconds) {
    if (g_fixed) g_fixedTime += seconds;
}

void Clock::useSystem() { g_fixed = false; }
bool Clock::isFixed() { return g_fixed; }

}  // namespace eng
