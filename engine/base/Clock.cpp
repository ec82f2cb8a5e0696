/*
 * Answers time queries from the system clocks or, once g_fixed is set, from two stored values that
 * advance() moves.
 */
#include "base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace eng {
namespace {
// The platform's threads read the time too (the Java part's queries).
std::atomic<bool> g_fixed{false};
// A double, so fractions of a second add up: four advances of 0.25 move now() on by one.
std::atomic<double> g_fixedTime{0};
std::atomic<double> g_fixedElapsed{0};
}  // namespace

int64_t Clock::now() {
    if (g_fixed) return static_cast<int64_t>(g_fixedTime.load());
    return static_cast<int64_t>(std::time(nullptr));
}

int Clock::dayOfYear() {
    std::time_t t = static_cast<std::time_t>(now());
    std::tm tmv{};
    localtime_r(&t, &tmv);
    return tmv.tm_yday;
}

void Clock::setFixed(int64_t epoch) {
    // Stored before the flag, so a thread that sees the flag newly set also sees this time.
    g_fixedTime = static_cast<double>(epoch);
    g_fixed = true;
}

double Clock::monotonic() {
    if (g_fixed) return g_fixedElapsed.load();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::advance(double seconds) {
    // Only the main loop advances it.
    if (!g_fixed) return;
    g_fixedTime.store(g_fixedTime.load() + seconds);
    // A negative step moves only the wall time back; monotonic() stays put.
    if (seconds > 0) g_fixedElapsed.store(g_fixedElapsed.load() + seconds);
}

void Clock::useSystem() { g_fixed = false; }
bool Clock::isFixed() { return g_fixed; }

}  // namespace eng
