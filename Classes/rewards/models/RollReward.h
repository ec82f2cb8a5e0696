// The lobby's free-coin roll: three digits that may be rolled once every two
// hours for coins (and diamonds on a triple), with a two-diamond skip of the
// wait. The very first roll, and once a day the roll of a player who has run
// out of money, end on a small triple.
//
// Everything here is decided without a screen: start() draws the whole roll
// (every digit the reels will show), credits the prize and saves it together
// with the wait's start in one commit, so the overlay's animation only shows
// a result that is already safe. Draws come from RandomSource; times are the
// callers' "now" (DataCenter::getCurrSystemTime), day numbers local time.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class KeyValueStore;
}
class DataCenter;

class RollReward {
public:
    static constexpr int kWaitSeconds = 7200;
    static constexpr long kSkipDiamonds = 2;
    // Steps each digit turns through, hundreds first; the last settles.
    static constexpr std::array<int, 3> kSteps = {32, 25, 18};
    // A player with at most this many diamonds and fewer coins than the
    // limit gets the once-a-day triple.
    static constexpr long kBoostMaxDiamonds = 1;
    static constexpr const char* kBoostCoinLimit = "100000";

    // Stored keys.
    static constexpr const char* kTimePassKey = "time_pass";  // start of the wait, 0: none
    static constexpr const char* kFirstRollKey = "is_first_spin_over";
    // Local day number (days since 1970) of the last once-a-day triple.
    // Older versions kept the day of the year here; those small values are
    // simply days long past.
    static constexpr const char* kBoostDayKey = "day_num_at_year";
    static constexpr const char* kIntroKey = "not_first_time";

    struct Prize {
        std::string coins = "0";
        long diamonds = 0;
    };
    // The prize of a settled number 0-999 (hundreds, tens, ones).
    static Prize prizeFor(int number);

    // "HH:MM:SS" of a number of seconds, each part at least two digits.
    static std::string countdownText(int seconds);

    // Days since 1 January 1970 of the local date at `epoch` (TZ applies),
    // so days compare across year ends.
    static int64_t localDayNumber(int64_t epoch);

    // One roll, decided when it starts.
    struct Roll {
        int number = 0;               // 0-999
        std::array<int, 3> digits{};  // hundreds, tens, ones
        // The pictures each digit turns through, kSteps[i] of them; the last
        // one is digits[i].
        std::array<std::vector<int>, 3> frames;
        Prize prize;
        bool forced = false;  // a preset triple: the first roll or the daily one
        bool boost = false;   // the once-a-day triple of a player without money
        std::string coinsBefore, coinsAfter;
        long diamondsBefore = 0, diamondsAfter = 0;
    };

    enum class SkipResult { Skipped, TooFewDiamonds, AlreadyReady };

    // The roll's keys live in the player's store beside the balances, so a
    // roll and its prize are saved together. The wait's start is read here
    // and kept; reload() reads it again.
    explicit RollReward(DataCenter& data);
    void reload();

    // Start of the wait; 0 when none runs.
    int64_t waitStart() const { return m_waitStart; }
    // Seconds of the wait gone by, always within 0..kWaitSeconds: a clock
    // set back before the start counts as 0, no wait as all of it.
    int elapsed(int64_t now) const;
    int remaining(int64_t now) const { return kWaitSeconds - elapsed(now); }
    bool isReady(int64_t now) const { return elapsed(now) >= kWaitSeconds; }
    // 0..100, how much of the wait is over.
    float progressPercent(int64_t now) const;
    // A start later than now (the clock went back) begins the wait again
    // from now, so the countdown moves instead of waiting for the old time
    // to come back. Saved; true when it changed anything.
    bool settleClock(int64_t now);

    bool isFirstRollDone() const;
    // Would a roll started now get the once-a-day triple?
    bool boostDue(int64_t now) const;

    // Starts a roll: nothing when the wait is not over. Otherwise the result
    // is drawn, the prize credited and, with the new wait's start, the
    // first-roll mark and the boost day, saved in one commit.
    std::optional<Roll> start(int64_t now);

    // Pays kSkipDiamonds to end the wait (saved with it in one commit).
    SkipResult skip(int64_t now);

    // The roll's introduction has been shown once.
    bool introShown() const;
    void setIntroShown();

private:
    static int drawDigit();
    int64_t storedBoostDay() const;
    eng::KeyValueStore& store() const;

    DataCenter& m_data;
    int64_t m_waitStart = 0;
};
