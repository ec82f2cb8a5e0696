/*
 * Keeps the player's record in memory and in the key-value store in step: a setter changes
 * m_UserDataConfig, writes the matching keys and then flushes once, so values that belong together
 * are committed together. The constructor decides whether to load the stored values or to seed
 * them, going by the seeded mark and the state of the store. Coin strings and levels pass through
 * the helpers at the top before they are kept. Coins owed for level-ups sit beside the record in
 * m_pendingReward, which setLevelUp raises and payPendingLevelReward clears.
 */
#include "data/UserDataCenter.h"

#include <cinttypes>
#include <climits>

#include "base/Log.h"
#include "data/NumAddAndSub.h"
#include "data/XMLParser.h"
#include "platform/KeyValueStore.h"

using namespace user_keys;

namespace {
// Takes a long so that a wider value can be capped at INT_MAX before it is narrowed; that cap is
// not logged.
int levelAtLeastOne(long level, const char* source) {
    if (level < 1) {
        eng::log::error("%s level %ld is below 1; taken as 1", source, level);
        return 1;
    }
    return level > INT_MAX ? INT_MAX : static_cast<int>(level);
}

long notNegative(long n, const char* source, const char* what) {
    if (n >= 0) return n;
    eng::log::error("%s %s %ld is negative; taken as 0", source, what, n);
    return 0;
}

// A stored number of the record, within [lo, hi]. One out of range is
// reported with what was read and taken as the nearest value in range, so a
// large balance of diamonds is not lost to a default.
int64_t storedNumber(eng::KeyValueStore& kv, const char* key, int64_t lo, int64_t hi, int64_t missing) {
    using Kind = eng::KeyValueStore::IntegerRead::Kind;
    const eng::KeyValueStore::IntegerRead r = kv.readInteger(key, lo, hi);
    switch (r.kind) {
        case Kind::Missing: return missing;
        case Kind::Exact: return r.value;
        case Kind::Clamped:
            eng::log::error("stored %s is %.40s, outside %" PRId64 "..%" PRId64 "; taken as %" PRId64, key,
                            r.text.c_str(), lo, hi, r.value);
            return r.value;
        case Kind::NotANumber: break;
    }
    // NotANumber gets the same fallback as a missing key, but with an error, since a missing key
    // is normal and damaged text is not.
    eng::log::error("stored %s \"%.40s\" is not a number; taken as %" PRId64, key, r.text.c_str(), missing);
    return missing;
}

// A balance to store: digits only (leading zeros dropped). Anything else is
// refused so that the previous balance stays.
bool balanceToStore(const std::string& s, std::string& out, const char* what) {
    // Stricter than canonicalCoin, which trims blanks and turns bad text into "0": here " 50" is
    // refused, because a "0" would wipe out the balance.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) {
        eng::log::error("%s: \"%.40s\" is not a coin amount; stored balance kept", what, s.c_str());
        return false;
    }
    // The result is built as a new string before it is assigned, so setAll and setLevelUp may pass
    // one string as both s and out. On refusal out is left as it was.
    out = NumAddAndSub::canonicalCoin(s, what);
    return true;
}
}  // namespace

UserDataCenter::SeedValues UserDataCenter::seedValuesFrom(const XMLParser& xml) {
    SeedValues s;
    // The values are copied even when nothing was loaded; seed() looks at valid to decide whether
    // to set the mark.
    s.valid = xml.isLoaded();
    s.values.sCoinNum = xml.getCoinNum();
    s.values.iCurrentLevelNum = xml.getCurrLevelNum();
    s.values.lHasExperValue = xml.getExperVal();
    s.values.lDiamondNum = xml.getDiamond();
    s.values.iTotalSpinNum = xml.getTotalSpinNum();
    s.values.iStarNum = xml.getStarNum();
    return s;
}

UserDataCenter* UserDataCenter::ShareUserDataCenter() {
    static UserDataCenter* instance = new UserDataCenter();
    return instance;
}

// A store passed in is not owned and must outlive this object, since later setters write through
// the pointer.
UserDataCenter::UserDataCenter(eng::KeyValueStore* store, SeedSource seed)
    : m_store(store), m_seed(std::move(seed)) {
    // The parameters store and seed hide the methods of the same names, hence this-> here and at
    // the seeding call.
    eng::KeyValueStore& kv = this->store();
    using State = eng::KeyValueStore::State;
    const State state = kv.state();
    bool seeded = kv.getBoolForKey(kSeeded, false);
    // Without this case the missing mark would lead to seeding, which overwrites the balance.
    if (!seeded && state == State::Repaired && kv.hasKey(kCoinNum)) {
        // The repair lost the mark but kept a balance: that is a player.
        eng::log::warning("the repaired store has a balance but no seeded mark; its values are kept");
        kv.setBoolForKey(kSeeded, true);
        kv.flush();
        seeded = true;
    }
    // Starting values go only where they can end up in the file the store
    // read; never over a store this session cannot write or could not read.
    const bool mayWrite = state == State::Ok || state == State::Repaired ||
                          (state == State::MemoryOnly && kv.contentsKnown());
    if (!seeded && !mayWrite)
        eng::log::error("the player's store cannot be written (%s); no starting values are written, its own are used",
                        kv.stateMessage().c_str());
    // load() only reads, so it is the choice for a store that must stay untouched. Keys it does
    // not find become level 1 and zeros.
    if (seeded || !mayWrite)
        load();
    else
        this->seed();
}

eng::KeyValueStore& UserDataCenter::store() const { return m_store ? *m_store : eng::KeyValueStore::getInstance(); }

UserDataConfig UserDataCenter::sanitized(UserDataConfig v, const char* source) {
    v.sCoinNum = NumAddAndSub::canonicalCoin(v.sCoinNum, source);
    v.iCurrentLevelNum = levelAtLeastOne(v.iCurrentLevelNum, source);
    v.lHasExperValue = notNegative(v.lHasExperValue, source, "experience");
    v.lDiamondNum = notNegative(v.lDiamondNum, source, "diamonds");
    // The count was an int before it was widened for the check, so casting it back loses nothing.
    v.iTotalSpinNum = static_cast<int>(notNegative(v.iTotalSpinNum, source, "spin count"));
    v.iStarNum = static_cast<int>(notNegative(v.iStarNum, source, "star count"));
    return v;
}

// Corrected values stay in memory; the store keeps the old text until a setter writes that key.
void UserDataCenter::load() {
    eng::KeyValueStore& kv = store();
    UserDataConfig v;
    v.sCoinNum = NumAddAndSub::canonicalCoin(kv.getStringForKey(kCoinNum, "0"), "stored");
    // A missing level becomes 1, not the record's default of 0, which lies below the valid range.
    v.iCurrentLevelNum = static_cast<int>(storedNumber(kv, kCurrLevelNum, 1, INT_MAX, 1));
    // LONG_MAX as the upper bound keeps the cast lossless even where long has 32 bits.
    v.lHasExperValue = static_cast<long>(storedNumber(kv, kExperValue, 0, LONG_MAX, 0));
    v.lDiamondNum = static_cast<long>(storedNumber(kv, kDiamondNum, 0, LONG_MAX, 0));
    v.iTotalSpinNum = static_cast<int>(storedNumber(kv, kTotalSpinNum, 0, INT_MAX, 0));
    v.iStarNum = static_cast<int>(storedNumber(kv, kStarNum, 0, INT_MAX, 0));
    m_UserDataConfig = v;
    m_pendingReward = NumAddAndSub::canonicalCoin(kv.getStringForKey(kPendingLevelReward, "0"), "stored pending reward");
}

void UserDataCenter::seed() {
    SeedValues s = m_seed ? m_seed() : seedValuesFrom(*XMLParser::SharedXMLParser());
    m_UserDataConfig = sanitized(s.values, "settings file");
    m_pendingReward = "0";
    eng::KeyValueStore& kv = store();
    // The values, the cleared reward and the mark share the one flush at the end, so the mark is
    // not committed ahead of the values it vouches for.
    writeAll();
    kv.setStringForKey(kPendingLevelReward, m_pendingReward);
    if (s.valid) {
        kv.setBoolForKey(kSeeded, true);
    } else {
        // Without a readable settings file the zeros are not kept for good:
        // the next start tries the seeding again.
        eng::log::error("no readable settings file; the player starts from zeros this time");
    }
    kv.flush();
}

// Does not flush: seed() and setLevelUp add further keys to the same commit first. The pending
// reward is not part of the record and must be written separately.
void UserDataCenter::writeAll() {
    eng::KeyValueStore& kv = store();
    const UserDataConfig& v = m_UserDataConfig;
    kv.setStringForKey(kCoinNum, v.sCoinNum);
    kv.setIntegerForKey(kCurrLevelNum, v.iCurrentLevelNum);
    kv.setInt64ForKey(kExperValue, v.lHasExperValue);
    kv.setInt64ForKey(kDiamondNum, v.lDiamondNum);
    kv.setIntegerForKey(kTotalSpinNum, v.iTotalSpinNum);
    kv.setIntegerForKey(kStarNum, v.iStarNum);
}

void UserDataCenter::setCoinNum(const std::string& s) {
    std::string coin;
    // A refused amount returns before memory or store is touched.
    if (!balanceToStore(s, coin, "setCoinNum")) return;
    m_UserDataConfig.sCoinNum = coin;
    store().setStringForKey(kCoinNum, coin);
    store().flush();
}

void UserDataCenter::setCurrLevelIdx(int n) {
    m_UserDataConfig.iCurrentLevelNum = levelAtLeastOne(n, "setCurrLevelIdx");
    store().setIntegerForKey(kCurrLevelNum, m_UserDataConfig.iCurrentLevelNum);
    store().flush();
}

// n must be 0 or more, as in the three setters that follow: it is stored as given, and load()
// would take a negative value as 0.
void UserDataCenter::setCurrLevelExperVal(long n) {
    m_UserDataConfig.lHasExperValue = n;
    store().setInt64ForKey(kExperValue, n);
    store().flush();
}

void UserDataCenter::setDiamondNum(long n) {
    m_UserDataConfig.lDiamondNum = n;
    store().setInt64ForKey(kDiamondNum, n);
    store().flush();
}

void UserDataCenter::setTotalSpinNum(int n) {
    m_UserDataConfig.iTotalSpinNum = n;
    store().setIntegerForKey(kTotalSpinNum, n);
    store().flush();
}

void UserDataCenter::setStarNum(int n) {
    m_UserDataConfig.iStarNum = n;
    store().setIntegerForKey(kStarNum, n);
    store().flush();
}

void UserDataCenter::setSpinResult(const std::string& coin, long exper, int spins) {
    eng::KeyValueStore& kv = store();
    std::string c;
    // A refused coin amount holds back the balance alone; experience and spins are still recorded.
    if (balanceToStore(coin, c, "setSpinResult")) {
        m_UserDataConfig.sCoinNum = c;
        kv.setStringForKey(kCoinNum, c);
    }
    m_UserDataConfig.lHasExperValue = exper;
    m_UserDataConfig.iTotalSpinNum = spins;
    kv.setInt64ForKey(kExperValue, exper);
    kv.setIntegerForKey(kTotalSpinNum, spins);
    kv.flush();
}

void UserDataCenter::setAll(const UserDataConfig& values) {
    UserDataConfig v = values;
    // With a refused amount v still holds the bad text, so the current balance is put back before
    // the whole record is replaced.
    if (!balanceToStore(v.sCoinNum, v.sCoinNum, "setAll")) v.sCoinNum = m_UserDataConfig.sCoinNum;
    v.iCurrentLevelNum = levelAtLeastOne(v.iCurrentLevelNum, "setAll");
    m_UserDataConfig = v;
    writeAll();
    store().flush();
}

void UserDataCenter::setLevelUnlock(int level, long exper, long diamonds) {
    eng::KeyValueStore& kv = store();
    // Coins, spins and stars are left alone, in memory and in the store.
    m_UserDataConfig.iCurrentLevelNum = levelAtLeastOne(level, "setLevelUnlock");
    m_UserDataConfig.lHasExperValue = notNegative(exper, "setLevelUnlock", "experience");
    m_UserDataConfig.lDiamondNum = notNegative(diamonds, "setLevelUnlock", "diamonds");
    kv.setIntegerForKey(kCurrLevelNum, m_UserDataConfig.iCurrentLevelNum);
    kv.setInt64ForKey(kExperValue, m_UserDataConfig.lHasExperValue);
    kv.setInt64ForKey(kDiamondNum, m_UserDataConfig.lDiamondNum);
    kv.flush();
}

void UserDataCenter::setLevelUp(const UserDataConfig& values, const std::string& reward) {
    eng::KeyValueStore& kv = store();
    std::string owed;
    // Rewards add up until paid: with "100" owed, a reward of "50" makes "150". A refused reward
    // leaves the debt unchanged and does not stop the level-up.
    if (balanceToStore(reward, owed, "setLevelUp reward"))
        m_pendingReward = NumAddAndSub::SharedNumAddAndSub()->addNumber(m_pendingReward, owed);
    UserDataConfig v = values;
    // The balance passed in must not include the reward yet; it is paid through
    // payPendingLevelReward, and the coins would otherwise count twice.
    if (!balanceToStore(v.sCoinNum, v.sCoinNum, "setLevelUp")) v.sCoinNum = m_UserDataConfig.sCoinNum;
    v.iCurrentLevelNum = levelAtLeastOne(v.iCurrentLevelNum, "setLevelUp");
    m_UserDataConfig = v;
    writeAll();
    kv.setStringForKey(kPendingLevelReward, m_pendingReward);
    kv.flush();
}

void UserDataCenter::payPendingLevelReward(const std::string& balanceWithReward) {
    std::string coin;
    // The caller does the sum: with "1000" in hand and "150" owed it passes "1150". If the amount
    // is refused, the reward stays owed and can be paid later.
    if (!balanceToStore(balanceWithReward, coin, "payPendingLevelReward")) return;
    eng::KeyValueStore& kv = store();
    m_UserDataConfig.sCoinNum = coin;
    m_pendingReward = "0";
    // Both keys must go out under one flush. A stop between two separate ones could leave the
    // coins paid and still owed, or cleared and never paid.
    kv.setStringForKey(kCoinNum, coin);
    kv.setStringForKey(kPendingLevelReward, m_pendingReward);
    kv.flush();
}
