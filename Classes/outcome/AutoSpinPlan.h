// A series of automatic spins as the player set it up: how many spins
// (or until stopped) and two optional stop rules, a single win above N
// total bets and the balance below N total bets. The screen asks before
// each spin whether one is left and, after each settled spin, whether the
// series ends and why. No screen here: the same arithmetic for the play
// screen and for tests.
#pragma once
#include <cstdint>
#include <vector>

class AutoSpinPlan {
public:
    static constexpr int kUntilStopped = -1;  // spin count of an open-ended series
    static constexpr int kOff = 0;            // a stop rule that is not set

    enum class StopReason {
        None,
        CountDone,     // the chosen number of spins has been played
        WinAbove,      // a single win exceeded its limit
        BalanceBelow,  // the balance fell below its limit
        Bonus,         // the spin announced a bonus game
        FreeSpins,     // the spin awarded free spins
        ShortOfCoins,  // the balance cannot pay the next spin
        Player,        // the spin button, a tap or a key
    };

    struct Settings {
        int iSpins = kUntilStopped;
        int iWinAboveBets = kOff;      // stop when one win is above this many total bets
        int iBalanceBelowBets = kOff;  // stop when the balance is below this many total bets
        bool operator==(const Settings& o) const {
            return iSpins == o.iSpins && iWinAboveBets == o.iWinAboveBets && iBalanceBelowBets == o.iBalanceBelowBets;
        }
    };

    // A settled spin as the series sees it. Coins are whole coins.
    struct Settled {
        int64_t lWin = 0;
        int64_t lBalance = 0;
        int64_t lTotalBet = 0;      // the bet of the spin just played
        int64_t lNextTotalBet = 0;  // what the next spin would cost
        bool bBonus = false;
        int iFreeSpinsAwarded = 0;
    };

    // The choices the panel offers, first the default.
    static const std::vector<int>& spinChoices();
    static const std::vector<int>& winAboveChoices();
    static const std::vector<int>& balanceBelowChoices();

    AutoSpinPlan() = default;

    // A new series; a setting outside the choices falls back to its default
    // (logged).
    void start(const Settings& settings);
    // Before each spin: takes one spin off the count; false (and the series
    // ended as CountDone) when none is left.
    bool takeSpin();
    // After a settled spin: why the series ends now, or None. Ends it.
    StopReason afterSettled(const Settled& spin);
    // The same question without ending anything.
    StopReason shouldStop(const Settled& spin) const;
    void stop(StopReason reason);

    bool isRunning() const { return m_running; }
    const Settings& settings() const { return m_settings; }
    // Spins still to start; kUntilStopped for an open-ended series.
    int remaining() const { return m_settings.iSpins == kUntilStopped ? kUntilStopped : m_remaining; }
    int played() const { return m_played; }
    StopReason lastReason() const { return m_reason; }

    static const char* reasonName(StopReason reason);

private:
    Settings m_settings;
    int m_remaining = 0;
    int m_played = 0;
    bool m_running = false;
    StopReason m_reason = StopReason::None;
};
