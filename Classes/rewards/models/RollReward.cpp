/*
 * Decides a roll of three digits, pays it and keeps the wait between rolls. m_waitStart holds when
 * the wait began, 0 meaning none, and mirrors a stored key; the methods that change it write both.
 * start draws the digits, credits the prize and begins a new wait, while skip ends the wait for
 * diamonds. settleClock repairs a wait that begins in the future, and localDayNumber gives the
 * calendar day that limits the boost to one per date.
 */
#include "rewards/models/RollReward.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <limits>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "outcome/RandomSource.h"
#include "platform/KeyValueStore.h"

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down to their
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// A stored whole number in [lo, hi]; `missing` when absent or unreadable
// (which is logged, as is a value out of range).
int64_t storedNumber(eng::KeyValueStore& kv, const char* key, int64_t lo, int64_t hi, int64_t missing) {
    using Kind = eng::KeyValueStore::IntegerRead::Kind;
    const eng::KeyValueStore::IntegerRead r = kv.readInteger(key, lo, hi);
    switch (r.kind) {
        case Kind::Missing:
            return missing;
        case Kind::Exact:
            return r.value;
        case Kind::Clamped:
            eng::log::error("roll: stored %s is %.40s, outside %" PRId64 "..%" PRId64 "; taken as %" PRId64, key,
                            r.text.c_str(), lo, hi, r.value);
            return r.value;
        case Kind::NotANumber:
            break;
    }
    eng::log::error("roll: stored %s \"%.40s\" is not a number; taken as %" PRId64, key, r.text.c_str(), missing);
    return missing;
}

}  // namespace

RollReward::Prize RollReward::prizeFor(int number) {
    // Out-of-range numbers are pulled in, so there are always exactly three digits to compare.
    number = std::clamp(number, 0, 999);
    const int a = number / 100, b = number / 10 % 10, c = number % 10;
    Prize p;
    // Triples pay extra: 333 gives 333300 coins and 10 diamonds, while 000 and 777 have prizes of
    // their own. Anything else pays a hundred per point, so 305 gives 30500 coins and no diamonds.
    if (a == b && b == c) {
        if (a == 0) return {"5000000", 20};
        if (a == 7) return {"777700", 20};
        p.coins = std::to_string(111100 * a);
        p.diamonds = 10;
        return p;
    }
    p.coins = std::to_string(number * 100);
    return p;
}

std::string RollReward::countdownText(int seconds) {
    seconds = std::max(seconds, 0);
    char buf[32];
    // 3725 seconds read as 01:02:05.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

int64_t RollReward::localDayNumber(int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm local{};
    // Should the conversion fail, the UTC day stands in for the local one.
    if (!localtime_r(&t, &local)) return epoch / 86400;
    return daysFromCivil(int64_t{local.tm_year} + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

RollReward::RollReward(DataCenter& data) : m_data(data) { reload(); }

eng::KeyValueStore& RollReward::store() const { return m_data.user().store(); }

void RollReward::reload() {
    m_waitStart = storedNumber(store(), kTimePassKey, 0, std::numeric_limits<int64_t>::max(), 0);
}

int RollReward::elapsed(int64_t now) const {
    // No wait counts as a finished one, so the bar is full. A start still ahead of now counts as
    // no time gone.
    if (m_waitStart <= 0) return kWaitSeconds;
    if (now <= m_waitStart) return 0;
    const int64_t gone = now - m_waitStart;
    return gone >= kWaitSeconds ? kWaitSeconds : static_cast<int>(gone);
}

float RollReward::progressPercent(int64_t now) const {
    return static_cast<float>(elapsed(now)) * 100.0f / static_cast<float>(kWaitSeconds);
}

bool RollReward::settleClock(int64_t now) {
    // Without this, a clock set back would stretch the wait until it caught up with the old start.
    // The wait begins again in full, and the flush is needed because no balance save follows here.
    if (m_waitStart <= 0 || now >= m_waitStart) return false;
    eng::log::warning("roll: the wait started at %" PRId64 ", after now (%" PRId64 "); it starts again from now",
                      m_waitStart, now);
    m_waitStart = std::max<int64_t>(now, 1);
    store().setInt64ForKey(kTimePassKey, m_waitStart);
    store().flush();
    return true;
}

bool RollReward::isFirstRollDone() const { return store().getBoolForKey(kFirstRollKey, false); }

int64_t RollReward::storedBoostDay() const {
    return storedNumber(store(), kBoostDayKey, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                        -1);
}

bool RollReward::boostDue(int64_t now) const {
    if (m_data.getTotalDiamondNum() > kBoostMaxDiamonds) return false;
    if (NumAddAndSub::compare(m_data.getTotalCoinNum(), kBoostCoinLimit) >= 0) return false;
    // A missing record reads as -1, so the first boost is not held back by the date.
    return localDayNumber(now) > storedBoostDay();
}

// Takes the third decimal of the draw: 0.4275 becomes 427 and gives 7.
int RollReward::drawDigit() { return static_cast<int>(RandomSource::uniform01() * 1000) % 10; }

std::optional<RollReward::Roll> RollReward::start(int64_t now) {
    if (!isReady(now)) return std::nullopt;
    Roll roll;
    roll.boost = boostDue(now);
    // 0 stands for no preset. Any other value is put at the end of all three reels, making a
    // triple: 3 gives 333. The first roll's preset lies between 1 and 4.
    int preset = 0;
    if (roll.boost) {
        preset = 1 + static_cast<int>(RandomSource::below(4));
    } else if (!isFirstRollDone()) {
        preset = static_cast<int>(RandomSource::next32() & 3u) + 1;
    }
    roll.forced = preset != 0;

    // The ones settle first, then the tens; the hundreds, last, show 0 only
    // when both of the others settled on 0.
    for (int pos : {2, 1}) {
        // A reel's frames are the digits it runs through; the last one is the result.
        std::vector<int>& f = roll.frames[static_cast<size_t>(pos)];
        f.resize(static_cast<size_t>(kSteps[static_cast<size_t>(pos)]));
        for (int& d : f) d = drawDigit();
        if (preset) f.back() = preset;
        roll.digits[static_cast<size_t>(pos)] = f.back();
    }
    const bool zeroTail = roll.digits[1] == 0 && roll.digits[2] == 0;
    std::vector<int>& h = roll.frames[0];
    h.resize(static_cast<size_t>(kSteps[0]));
    // Keeping 0 off this reel unless the others ended on 00 means the number is either 000 or at
    // least 100. It can only be judged now that the tens and ones are known.
    for (int& d : h) {
        d = drawDigit();
        // Bounded, so a test's fixed sequence cannot hold the draw for ever.
        for (int tries = 0; d == 0 && !zeroTail && tries < 1000; ++tries) d = drawDigit();
        if (d == 0 && !zeroTail) d = 1;
    }
    if (preset) h.back() = preset;
    roll.digits[0] = h.back();
    roll.number = roll.digits[0] * 100 + roll.digits[1] * 10 + roll.digits[2];
    roll.prize = prizeFor(roll.number);

    // The balances are copied on both sides of the payment, so the caller can show the change
    // although it is already made.
    roll.coinsBefore = m_data.getTotalCoinNum();
    roll.diamondsBefore = m_data.getTotalDiamondNum();
    m_data.addTotalCoinNum(roll.prize.coins);
    m_data.addTotalDiamondNum(roll.prize.diamonds);
    roll.coinsAfter = m_data.getTotalCoinNum();
    roll.diamondsAfter = m_data.getTotalDiamondNum();

    // 0 means "no wait", so a roll at the very start of 1970 keeps 1.
    m_waitStart = std::max<int64_t>(now, 1);
    eng::KeyValueStore& kv = store();
    kv.setInt64ForKey(kTimePassKey, m_waitStart);
    // Set after every roll, so a boosted one also uses up the first-roll preset.
    kv.setBoolForKey(kFirstRollKey, true);
    if (roll.boost) kv.setInt64ForKey(kBoostDayKey, localDayNumber(now));
    // The balances' save flushes, committing the keys above with them.
    m_data.saveAllToXml();
    eng::log::info("roll: %03d pays %s coins and %ld diamonds%s", roll.number, roll.prize.coins.c_str(),
                   roll.prize.diamonds,
                   roll.boost    ? " (daily triple)"
                   : roll.forced ? " (first roll)"
                                 : "");
    return roll;
}

RollReward::SkipResult RollReward::skip(int64_t now) {
    // Checked before the diamonds, so nothing is charged when no wait is left.
    if (isReady(now)) return SkipResult::AlreadyReady;
    if (m_data.getTotalDiamondNum() < kSkipDiamonds) return SkipResult::TooFewDiamonds;
    m_data.subTotalDiamondNum(kSkipDiamonds);
    m_waitStart = 0;
    store().setInt64ForKey(kTimePassKey, 0);
    // Flushes the wait's end with the diamonds.
    m_data.saveTotalDiamondNumToXml();
    return SkipResult::Skipped;
}

bool RollReward::introShown() const { return store().getBoolForKey(kIntroKey, false); }

void RollReward::setIntroShown() {
    store().setBoolForKey(kIntroKey, true);
    store().flush();
}
