// The seven-day ladder of the lobby's daily reward: six days of growing
// coin prizes, then diamonds. Collecting on consecutive local dates climbs
// it; a gap, or the seventh step, starts it again at day 1.
//
// Days are full local dates (days since 1970), so a year away never looks
// like the same day and 31 December -> 1 January is just the next day. The
// reward is due only on a date later than the last collection: a clock set
// back pays nothing until it passes that date again. A collection credits,
// marks and stores everything in one commit and happens once per date.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class KeyValueStore;
}
class DataCenter;

class DailyReward {
public:
    static constexpr int kSteps = 7;
    static constexpr std::array<const char*, kSteps - 1> kCoins = {"50000",  "100000",  "200000",
                                                                   "500000", "1000000", "2000000"};
    static constexpr long kDiamonds = 30;

    // Stored keys: the local date of the last collection (days since 1970;
    // older versions kept the day of the year here, which reads as a date
    // long past), and "day0" ... "day6", the steps of the current run.
    static constexpr const char* kLastDayKey = "today";
    static std::string stepKey(int step);

    struct Prize {
        std::string coins = "0";
        long diamonds = 0;
    };
    // Step 0-6 (days 1-7); out of range gives nothing.
    static Prize prizeFor(int step);
    // "50,000" or "30" for the ladder's captions.
    static std::string prizeText(int step);

    explicit DailyReward(DataCenter& data);

    // Local date of the last collection; -1 when none is stored.
    int64_t lastDay() const;
    bool isDue(int64_t now) const;
    // The step a collection now pays: the run goes on when the last
    // collection was yesterday, else it starts at step 0.
    int stepFor(int64_t now) const;
    // Is step i of the run (as a collection now would see it) collected?
    bool stepDone(int64_t now, int step) const;

    struct Collection {
        int step = 0;
        Prize prize;
        int64_t day = 0;
        std::string coinsAfter;
        long diamondsAfter = 0;
    };
    // Pays today's step; nothing when it is not due (already collected, or
    // the clock is before the last collection).
    std::optional<Collection> collect(int64_t now);

private:
    bool runContinues(int64_t day) const;
    eng::KeyValueStore& store() const;

    DataCenter& m_data;
};
