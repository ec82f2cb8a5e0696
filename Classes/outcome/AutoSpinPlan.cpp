/*
 * Keeps the count and the stop rules of one automatic series. start() loads checked settings,
 * takeSpin() is asked before each spin and afterSettled() after it. Once m_running is false,
 * takeSpin() refuses and shouldStop() answers None until the next start(). The reason that ended
 * the series stays readable until then.
 */
#include "outcome/AutoSpinPlan.h"

#include <algorithm>

#include "base/Log.h"

namespace {

bool offered(const std::vector<int>& choices, int v) {
    return std::find(choices.begin(), choices.end(), v) != choices.end();
}

// n total bets, saturated: a limit never wraps into a small one.
int64_t times(int64_t bet, int n) {
    // A missing bet or count gives 0. The division tests for overflow before multiplying, because
    // signed overflow is undefined.
    if (bet <= 0 || n <= 0) return 0;
    if (bet > INT64_MAX / n) return INT64_MAX;
    return bet * n;
}

}  // namespace

const std::vector<int>& AutoSpinPlan::spinChoices() {
    static const std::vector<int> c = {kUntilStopped, 10, 25, 50, 100};
    return c;
}

const std::vector<int>& AutoSpinPlan::winAboveChoices() {
    static const std::vector<int> c = {kOff, 2, 5, 20, 100};
    return c;
}

const std::vector<int>& AutoSpinPlan::balanceBelowChoices() {
    static const std::vector<int> c = {kOff, 10, 50, 100};
    return c;
}

// The settings are copied first and then corrected one by one, so a single bad value does not
// discard the others. A count of 30 becomes kUntilStopped, while a valid win limit beside it
// stays.
void AutoSpinPlan::start(const Settings& settings) {
    m_settings = settings;
    if (!offered(spinChoices(), settings.iSpins)) {
        eng::log::error("AutoSpinPlan: %d spins is no choice; until stopped", settings.iSpins);
        m_settings.iSpins = spinChoices().front();
    }
    if (!offered(winAboveChoices(), settings.iWinAboveBets)) {
        eng::log::error("AutoSpinPlan: a win limit of %d bets is no choice; off", settings.iWinAboveBets);
        m_settings.iWinAboveBets = kOff;
    }
    if (!offered(balanceBelowChoices(), settings.iBalanceBelowBets)) {
        eng::log::error("AutoSpinPlan: a balance limit of %d bets is no choice; off", settings.iBalanceBelowBets);
        m_settings.iBalanceBelowBets = kOff;
    }
    // kUntilStopped is -1 and would count as negative; it becomes 0 here, and the counter is not
    // read in an open-ended series.
    m_remaining = std::max(0, m_settings.iSpins);
    m_played = 0;
    m_running = true;
    m_reason = StopReason::None;
}

// With 10 spins chosen, ten calls return true and bring the counter to 0; an eleventh would end
// the series as CountDone.
bool AutoSpinPlan::takeSpin() {
    if (!m_running) return false;
    if (m_settings.iSpins != kUntilStopped) {
        if (m_remaining <= 0) {
            stop(StopReason::CountDone);
            return false;
        }
        --m_remaining;
    }
    ++m_played;
    return true;
}

AutoSpinPlan::StopReason AutoSpinPlan::shouldStop(const Settled& spin) const {
    if (!m_running) return StopReason::None;
    // What the spin brought first, then the player's rules, then the purse.
    if (spin.bBonus) return StopReason::Bonus;
    if (spin.iFreeSpinsAwarded > 0) return StopReason::FreeSpins;
    // Both limits are strict. At a total bet of 100 and a limit of 5 bets, a win of 500 plays on
    // and 501 stops.
    if (m_settings.iWinAboveBets != kOff && spin.lWin > times(spin.lTotalBet, m_settings.iWinAboveBets))
        return StopReason::WinAbove;
    if (m_settings.iBalanceBelowBets != kOff && spin.lBalance < times(spin.lTotalBet, m_settings.iBalanceBelowBets))
        return StopReason::BalanceBelow;
    // A next bet of 0 means no price is known, so the purse is not tested.
    if (spin.lNextTotalBet > 0 && spin.lBalance < spin.lNextTotalBet) return StopReason::ShortOfCoins;
    // Ends the series right after its last spin has settled, without waiting for another
    // takeSpin().
    if (m_settings.iSpins != kUntilStopped && m_remaining <= 0) return StopReason::CountDone;
    return StopReason::None;
}

AutoSpinPlan::StopReason AutoSpinPlan::afterSettled(const Settled& spin) {
    const StopReason r = shouldStop(spin);
    if (r != StopReason::None) stop(r);
    return r;
}

// The first reason stands: a later stop() on an ended series changes nothing.
void AutoSpinPlan::stop(StopReason reason) {
    if (!m_running) return;
    m_running = false;
    m_reason = reason;
}

const char* AutoSpinPlan::reasonName(StopReason reason) {
    switch (reason) {
        case StopReason::None:
            return "none";
        case StopReason::CountDone:
            return "count";
        case StopReason::WinAbove:
            return "win_above";
        case StopReason::BalanceBelow:
            return "balance_below";
        case StopReason::Bonus:
            return "bonus";
        case StopReason::FreeSpins:
            return "free_spins";
        case StopReason::ShortOfCoins:
            return "short_of_coins";
        case StopReason::Player:
            return "player";
    }
    return "none";
}
