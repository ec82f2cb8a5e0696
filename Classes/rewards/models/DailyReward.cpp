/*
 * Works out which step of the ladder is due from two stored things: the date of the last
 * collection and one mark per step. The date decides whether a run goes on, the marks how far it
 * got. collect reads both before it changes either, then credits the prize and saves everything
 * together.
 */
#include "rewards/models/DailyReward.h"

#include <cinttypes>
#include <limits>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/KeyValueStore.h"
#include "rewards/models/RollReward.h"

std::string DailyReward::stepKey(int step) { return "day" + std::to_string(step); }

DailyReward::Prize DailyReward::prizeFor(int step) {
    Prize p;
    if (step < 0 || step >= kSteps) return p;
    if (step == kSteps - 1) {
        p.diamonds = kDiamonds;
    } else {
        p.coins = kCoins[static_cast<size_t>(step)];
    }
    return p;
}

std::string DailyReward::prizeText(int step) {
    const Prize p = prizeFor(step);
    if (p.diamonds > 0) return std::to_string(p.diamonds);
    return DataCenter::groupDigits(p.coins, false);
}

DailyReward::DailyReward(DataCenter& data) : m_data(data) {}

eng::KeyValueStore& DailyReward::store() const { return m_data.user().store(); }

int64_t DailyReward::lastDay() const {
    using Kind = eng::KeyValueStore::IntegerRead::Kind;
    const eng::KeyValueStore::IntegerRead r = store().readInteger(kLastDayKey, 0, std::numeric_limits<int32_t>::max());
    switch (r.kind) {
        // -1 lies before every date from 1970 on, so a player with no record is due at once.
        case Kind::Missing:
            return -1;
        case Kind::Exact:
            return r.value;
        case Kind::Clamped:
            // A negative or absurd date: taken as never, so the reward comes.
            eng::log::error("daily reward: stored %s is %.40s, not a date; taken as none", kLastDayKey, r.text.c_str());
            return -1;
        case Kind::NotANumber:
            break;
    }
    eng::log::error("daily reward: stored %s \"%.40s\" is not a number; taken as none", kLastDayKey, r.text.c_str());
    return -1;
}

bool DailyReward::isDue(int64_t now) const { return RollReward::localDayNumber(now) > lastDay(); }

bool DailyReward::runContinues(int64_t day) const {
    const int64_t last = lastDay();
    // The check on last matters on day 0, which would otherwise look like the day after -1. With
    // 20000 stored, day 20001 continues the run and 20002 does not.
    return last >= 0 && day == last + 1;
}

int DailyReward::stepFor(int64_t now) const {
    if (!runContinues(RollReward::localDayNumber(now))) return 0;
    // Steps are marked in order, so the first unmarked one is next.
    for (int i = 0; i < kSteps; ++i)
        if (!store().getBoolForKey(stepKey(i), false)) return i;
    // Every step marked (a store from elsewhere): a new run.
    return 0;
}

bool DailyReward::stepDone(int64_t now, int step) const {
    if (!runContinues(RollReward::localDayNumber(now))) return false;
    return step < stepFor(now);
}

std::optional<DailyReward::Collection> DailyReward::collect(int64_t now) {
    const int64_t day = RollReward::localDayNumber(now);
    const int64_t last = lastDay();
    if (day <= last) {
        eng::log::info("daily reward: nothing due on day %" PRId64 " (last collected on day %" PRId64 ")", day, last);
        return std::nullopt;
    }
    Collection c;
    // Must be read before the marks and the date are written below, since both decide it.
    c.step = stepFor(now);
    c.prize = prizeFor(c.step);
    c.day = day;
    eng::KeyValueStore& kv = store();
    // A new run has to wipe the marks of a broken one. After steps 0 to 3 and a missed day, step 0
    // is paid; were the old marks kept, tomorrow would pay step 4 instead of 1.
    const bool restart = c.step == 0 || c.step == kSteps - 1;
    for (int i = 0; i < kSteps; ++i) {
        if (restart) kv.setBoolForKey(stepKey(i), false);
    }
    // The seventh step ends the run: the ladder is clear for tomorrow.
    if (c.step != kSteps - 1) kv.setBoolForKey(stepKey(c.step), true);
    kv.setInt64ForKey(kLastDayKey, day);
    m_data.addTotalCoinNum(c.prize.coins);
    m_data.addTotalDiamondNum(c.prize.diamonds);
    c.coinsAfter = m_data.getTotalCoinNum();
    c.diamondsAfter = m_data.getTotalDiamondNum();
    // The balances' save flushes the marks and the date with them.
    m_data.saveAllToXml();
    eng::log::info("daily reward: day %d pays %s coins and %ld diamonds", c.step + 1, c.prize.coins.c_str(),
                   c.prize.diamonds);
    return c;
}
