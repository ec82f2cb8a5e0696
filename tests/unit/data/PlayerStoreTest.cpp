// The player's data: seeding a new installation, the stored record, gains,
// costs, saving, experience and level-ups, and the affordable-bet rule.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "base/Value.h"
#include "data/XMLParser.h"

namespace {

using data_test::Env;
using data_test::seed;

// The packaged settings file read the way a first start reads it.
UserDataCenter::SeedSource settingsFile() {
    // The parser is built inside the lambda, so the settings file is read when the seed source is
    // called, not when it is handed over.
    return [] {
        XMLParser xml;
        return UserDataCenter::seedValuesFrom(xml);
    };
}

TEST(PlayerStore, NewInstallationStartsFromTheSettingsFileThenFromTheStore) {
    Env env(settingsFile());
    // The expected values come from the same packaged file through a second parser, so the test
    // still holds when the shipped numbers are edited, as long as the balance covers the 1234
    // coins spent below.
    XMLParser packaged;
    ASSERT_TRUE(packaged.isLoaded());
    DataCenter& d = *env.data;
    EXPECT_EQ(d.getTotalCoinNum(), packaged.getCoinNum());
    EXPECT_EQ(d.getTotalDiamondNum(), packaged.getDiamond());
    EXPECT_EQ(d.getCurrLevelIdx(), packaged.getCurrLevelNum());
    EXPECT_EQ(d.getCurrLevelExper(), packaged.getExperVal());
    EXPECT_EQ(d.getTotalSpinNum(), packaged.getTotalSpinNum());
    EXPECT_EQ(d.getStarNum(), packaged.getStarNum());
    EXPECT_TRUE(env.store->getBoolForKey("use_ccuserdefault_xml"));
    EXPECT_EQ(env.store->getStringForKey("coinNum"), packaged.getCoinNum());

    ASSERT_TRUE(d.subTotalCoinNum("1234"));
    d.addTotalSpinNum();
    d.saveSpinResultToXml();
    // Taken as a copy before the reopen. From there on the test goes through env.data again,
    // because d refers to the first session's object.
    const std::string balance = d.getTotalCoinNum();
    EXPECT_NE(balance, packaged.getCoinNum());

    // A second run with a settings file saying something else still starts
    // from the stored values.
    env.reopen(seed("77", 9, 9, 9));
    EXPECT_EQ(env.data->getTotalCoinNum(), balance);
    EXPECT_EQ(env.data->getTotalSpinNum(), packaged.getTotalSpinNum() + 1);
    EXPECT_EQ(env.data->getCurrLevelIdx(), packaged.getCurrLevelNum());
}

TEST(PlayerStore, SeedingIsRetriedWhileNoSettingsFileCanBeRead) {
    data_test::LogCapture log;
    Env env([] { return UserDataCenter::SeedValues{}; });
    EXPECT_EQ(env.data->getTotalCoinNum(), "0");
    EXPECT_EQ(env.data->getCurrLevelIdx(), 1);
    // The mark stays unset when nothing could be read. That is what lets the next start seed the
    // player; setting it here would fix the balance at 0 for good.
    EXPECT_FALSE(env.store->getBoolForKey("use_ccuserdefault_xml"));
    EXPECT_GT(log.errors(), 0);

    env.reopen(seed("500000"));
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    EXPECT_TRUE(env.store->getBoolForKey("use_ccuserdefault_xml"));
}

TEST(PlayerStore, SeededValuesAreMadeCanonical) {
    // Leading zeros are dropped silently, since "000500" is still a valid number. Text that is not
    // all digits, such as "5e5" or "-100", becomes "0", and a level below 1 becomes 1; both are
    // logged.
    struct Case {
        const char* coins;
        int level;
        const char* storedCoins;
        long storedLevel;
        bool logged;
    } cases[] = {
        {"500000", 1, "500000", 1, false}, {"000500", 3, "500", 3, false}, {"5e5", 1, "0", 1, true},
        {"-100", 1, "0", 1, true},         {"100", 0, "100", 1, true},     {"100", -7, "100", 1, true},
    };
    for (const auto& c : cases) {
        data_test::LogCapture log;
        Env env(seed(c.coins, c.level));
        EXPECT_EQ(env.data->getTotalCoinNum(), c.storedCoins) << c.coins;
        // The corrected text has to reach the store as well, not just the value in memory.
        EXPECT_EQ(env.store->getStringForKey("coinNum"), c.storedCoins) << c.coins;
        EXPECT_EQ(env.data->getCurrLevelIdx(), c.storedLevel) << c.level;
        EXPECT_EQ(env.store->getIntegerForKey("currLevelNum"), c.storedLevel) << c.level;
        EXPECT_EQ(log.errors() > 0, c.logged) << c.coins << " " << c.level;
    }
}

TEST(PlayerStore, StoredValuesAreMadeCanonical) {
    struct Case {
        const char* coins;
        int level;
        const char* loadedCoins;
        long loadedLevel;
        bool logged;
    } cases[] = {
        {"123", 4, "123", 4, false},   {"00123", 4, "123", 4, false}, {"12x", 4, "0", 4, true},
        {"", 4, "0", 4, true},          {" 1 2", 4, "0", 4, true},     {"coin_null", 4, "0", 4, true},
        {"123", 0, "123", 1, true},     {"123", -3, "123", 1, true},
    };
    for (const auto& c : cases) {
        // Seeding first sets the seeded mark, so the reopen below loads the stored values instead
        // of seeding again.
        Env env(seed("1"));
        // Written straight to the store to get past the checks of UserDataCenter, which would
        // refuse a text like "12x".
        env.store->setStringForKey("coinNum", c.coins);
        env.store->setIntegerForKey("currLevelNum", c.level);
        env.store->flush();
        // Opened after the bad values are written, so what it counts comes from closing and
        // loading again.
        data_test::LogCapture log;
        env.reopen();
        EXPECT_EQ(env.data->getTotalCoinNum(), c.loadedCoins) << '"' << c.coins << '"';
        EXPECT_EQ(env.user->getCoinNum(), c.loadedCoins) << '"' << c.coins << '"';
        EXPECT_EQ(env.data->getCurrLevelIdx(), c.loadedLevel) << c.level;
        EXPECT_EQ(log.errors() > 0, c.logged) << '"' << c.coins << "\" " << c.level;
    }
}

// A player as an earlier session left them.
UserDataConfig aPlayer() {
    UserDataConfig p;
    // The values differ from one another and from the seeds used with this player, so a swapped
    // field or a reseeded record shows up in expectRecord.
    p.sCoinNum = "777777";
    p.iCurrentLevelNum = 12;
    p.lHasExperValue = 345;
    p.lDiamondNum = 40;
    p.iTotalSpinNum = 900;
    p.iStarNum = 3;
    return p;
}

void expectRecord(const UserDataCenter& user, const UserDataConfig& want) {
    EXPECT_EQ(user.getCoinNum(), want.sCoinNum);
    EXPECT_EQ(user.getCurrLevelNum(), want.iCurrentLevelNum);
    EXPECT_EQ(user.getExperVal(), want.lHasExperValue);
    EXPECT_EQ(user.getDiamond(), want.lDiamondNum);
    EXPECT_EQ(user.getTotalSpinNum(), want.iTotalSpinNum);
    EXPECT_EQ(user.getStarNum(), want.iStarNum);
}

TEST(PlayerStore, StartingValuesNeverGoOverAStoreThatCannotBeWrittenOrRead) {
    using platform_test::SqliteFaultVfs;
    using State = eng::KeyValueStore::State;
    // Declared ahead of the loop so that it outlives each Env whose store is opened through it by
    // name.
    SqliteFaultVfs vfs;
    // Lives outside the lambda that takes it, because the lock must stay held through the reopen
    // and is released later in the loop.
    std::unique_ptr<platform_test::StoreLock> lock;
    struct Case {
        const char* label;
        bool markSeeded;  // the store says it was seeded
        std::function<void(const std::string& path)> fault;
        State state;
        bool readable;  // the player's values are read in this session
    } cases[] = {
        {"read-only", true, [&](const std::string&) { vfs.set(SqliteFaultVfs::kReadOnlyFiles); }, State::ReadOnly,
         true},
        {"read-only without the seeded mark", false,
         [&](const std::string&) { vfs.set(SqliteFaultVfs::kReadOnlyFiles); }, State::ReadOnly, true},
        {"newer version", true,
         [&](const std::string& path) { ASSERT_EQ(platform_test::rawExec(path, "PRAGMA user_version=9"), ""); },
         State::NewerVersion, true},
        {"full disk", true, [&](const std::string&) { vfs.set(SqliteFaultVfs::kNoShm | SqliteFaultVfs::kDiskFull); },
         State::MemoryOnly, true},
        {"locked by another process", true,
         [&](const std::string& path) {
             lock = std::make_unique<platform_test::StoreLock>(path);
             // A failed ASSERT returns from this lambda alone; the loop still goes on with the
             // case.
             ASSERT_TRUE(lock->held());
         },
         State::MemoryOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Env env(seed("1"));
        env.user->setAll(aPlayer());
        if (!c.markSeeded) {
            // Leaves a store with a player's values but no mark. A missing mark normally asks for
            // seeding, so this case shows that a store that cannot be written is read and not
            // seeded.
            env.store->deleteValueForKey(user_keys::kSeeded);
            env.store->flush();
        }
        // The fault is applied to a closed store, so the player's record is complete in the file
        // before anything goes wrong.
        env.close();
        c.fault(env.storePath());
        const std::string before = data_test::readFile(env.storePath());
        env.storeOptions.vfs = vfs.name();
        env.storeOptions.openBusyMs = 50;
        {
            data_test::LogCapture log;
            // The seed of 1000000 matches neither the player's 777777 nor the unread balance of 0,
            // so seeding by mistake cannot go unnoticed.
            env.reopen(seed("1000000"));
            EXPECT_EQ(env.store->state(), c.state);
            if (c.readable) {
                expectRecord(*env.user, aPlayer());
            } else {
                EXPECT_EQ(env.user->getCoinNum(), "0") << "nothing read, nothing seeded";
                EXPECT_EQ(env.user->getCurrLevelNum(), 1);
            }
            // The session plays on; its saves must not reach the file.
            ASSERT_TRUE(env.data->subTotalCoinNum("0"));
            env.data->addTotalCoinNum("5");
            env.data->saveAllToXml();
            // Released before the close, so that the lock no longer stops a late write at closing;
            // such a write would then show in the byte comparison. In the other cases the pointer
            // is empty and this does nothing.
            lock.reset();
            env.close();
        }
        // The faults are lifted before the file is compared and opened again with default options,
        // so the last reopen sees a healthy store.
        vfs.set(SqliteFaultVfs::kNone);
        EXPECT_EQ(data_test::readFile(env.storePath()), before) << "the store file must stay as it was";
        env.storeOptions = {};
        env.reopen(seed("1000000"));
        // With the mark in place the healthy store must still give back the whole player. What a
        // writable store without the mark loads is not checked here.
        if (c.markSeeded) {
            expectRecord(*env.user, aPlayer());
        }
    }
}

TEST(PlayerStore, StoredNumbersOutOfRangeAreReportedAndClamped) {
    struct Case {
        const char* key;
        std::function<void(eng::KeyValueStore&)> write;
        std::function<long long(const UserDataCenter&)> field;
        // Held as long long so that one table can cover int and long fields. 5000000000 is above
        // INT_MAX and is clamped for the level, while 1LL << 40 diamonds pass without a report,
        // which assumes a 64-bit long. Negative numbers and text such as "many" load as 0.
        long long loaded;
        const char* logged;  // nullptr: nothing to report
    } cases[] = {
        {"currLevelNum", [](eng::KeyValueStore& s) { s.setInt64ForKey("currLevelNum", 5000000000LL); },
         [](const UserDataCenter& u) { return u.getCurrLevelNum(); }, INT_MAX, "5000000000"},
        {"experValue", [](eng::KeyValueStore& s) { s.setInt64ForKey("experValue", -20); },
         [](const UserDataCenter& u) { return u.getExperVal(); }, 0, "-20"},
        {"diamondNum", [](eng::KeyValueStore& s) { s.setStringForKey("diamondNum", "99999999999999999999"); },
         [](const UserDataCenter& u) { return u.getDiamond(); }, LONG_MAX, "99999999999999999999"},
        {"diamondNum", [](eng::KeyValueStore& s) { s.setInt64ForKey("diamondNum", 1LL << 40); },
         [](const UserDataCenter& u) { return u.getDiamond(); }, 1LL << 40, nullptr},
        {"totalSpinNum", [](eng::KeyValueStore& s) { s.setInt64ForKey("totalSpinNum", 3000000000LL); },
         [](const UserDataCenter& u) { return u.getTotalSpinNum(); }, INT_MAX, "3000000000"},
        {"totalSpinNum", [](eng::KeyValueStore& s) { s.setStringForKey("totalSpinNum", "many"); },
         [](const UserDataCenter& u) { return u.getTotalSpinNum(); }, 0, "many"},
        {"starNum", [](eng::KeyValueStore& s) { s.setIntegerForKey("starNum", -1); },
         [](const UserDataCenter& u) { return u.getStarNum(); }, 0, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.logged ? c.logged : "in range"));
        Env env(seed("1"));
        c.write(*env.store);
        env.store->flush();
        data_test::LogCapture log;
        env.reopen();
        EXPECT_EQ(c.field(*env.user), c.loaded);
        if (c.logged) {
            // One report for the one bad value, and it must name both the key and the stored text
            // so that the log alone tells what was lost.
            EXPECT_EQ(log.errors(), 1) << log.all();
            EXPECT_TRUE(log.contains(c.key) && log.contains(c.logged)) << log.all();
        } else {
            EXPECT_EQ(log.errors(), 0) << log.all();
        }
    }
}

TEST(PlayerStore, ARepairedStoreKeepsThePlayerEvenIfItsSeededMarkWasLost) {
    Env env(seed("1"));
    env.user->setAll(aPlayer());
    // Other keys around the seeded mark, which is written again between them
    // so that its row shares a page with theirs.
    auto filler = [](int i) { return "filler-value-" + std::to_string(i) + "-" + std::string(80, 'f'); };
    // Each value is close to 100 characters, so the 600 of them take nearly 60 kB and spread over
    // many pages. Zeroing one or two pages then damages a small part of the store.
    for (int i = 0; i < 300; ++i) env.store->setStringForKey("filler" + std::to_string(i), filler(i));
    // The flushes before and after the mark commit it on its own, after filler 299 and before
    // filler 300, which keeps the three rows next to each other.
    env.store->flush();
    env.store->setBoolForKey(user_keys::kSeeded, true);
    env.store->flush();
    for (int i = 300; i < 600; ++i) env.store->setStringForKey("filler" + std::to_string(i), filler(i));
    env.close();
    // Must find a page, otherwise nothing was damaged and the rest of the test would prove
    // nothing.
    ASSERT_GT(platform_test::zeroPageHolding(env.storePath(), filler(299)), 0u);
    // The result is not checked: filler 300 may lie on the page just zeroed and then can no longer
    // be found. Hitting both neighbours covers the mark on whichever side it landed.
    platform_test::zeroPageHolding(env.storePath(), filler(300));

    data_test::LogCapture log;
    env.reopen(seed("1000000"));
    ASSERT_EQ(env.store->state(), eng::KeyValueStore::State::Repaired);
    ASSERT_TRUE(log.contains("no seeded mark")) << "the damage should have taken the mark\n" << log.all();
    expectRecord(*env.user, aPlayer());
    // The mark is back, so later starts load the player too.
    env.reopen(seed("1000000"));
    // Ok and not Repaired: the repair was made in the file itself, so the next open finds nothing
    // left to mend.
    EXPECT_EQ(env.store->state(), eng::KeyValueStore::State::Ok);
    expectRecord(*env.user, aPlayer());
}

TEST(PlayerStore, CostsNeverTakeTheBalanceBelowZero) {
    Env env(seed("1000"));
    DataCenter& d = *env.data;
    // The steps share one balance, so their order matters: 1000 is spent to 0, 0250 adds 250, the
    // bad amounts change nothing, and 249 leaves 1. Adding 99999999999999999999 then gives a
    // 21-digit number, which no 64-bit integer could hold.
    struct Case {
        const char* op;
        const char* amount;
        bool ok;
        const char* balance;
    } steps[] = {
        {"sub", "1001", false, "1000"}, {"sub", "1000", true, "0"},    {"add", "0250", true, "250"},
        {"sub", "coin_null", false, "250"}, {"add", "-5", false, "250"}, {"add", "", false, "250"},
        {"sub", "249", true, "1"},       {"add", "99999999999999999999", true, "100000000000000000000"},
    };
    for (const auto& s : steps) {
        data_test::LogCapture log;
        const bool ok = std::string(s.op) == "add" ? d.addTotalCoinNum(s.amount) : d.subTotalCoinNum(s.amount);
        EXPECT_EQ(ok, s.ok) << s.op << " " << s.amount;
        EXPECT_EQ(d.getTotalCoinNum(), s.balance) << s.op << " " << s.amount;
        // A refused step has to log and an accepted one must stay silent.
        EXPECT_EQ(log.errors() > 0, !s.ok) << s.op << " " << s.amount;
    }
    d.saveTotalCoinNumToXml();
    EXPECT_EQ(env.store->getStringForKey("coinNum"), "100000000000000000000");

    // Only digits are ever stored as a balance.
    data_test::LogCapture log;
    env.user->setCoinNum("coin_null");
    // The parts are judged separately: the balance "12a" is refused and the old one stays, but the
    // spin count of 6 is still stored.
    env.user->setSpinResult("12a", 5, 6);
    EXPECT_EQ(env.store->getStringForKey("coinNum"), "100000000000000000000");
    EXPECT_EQ(env.store->getIntegerForKey("totalSpinNum"), 6);
    EXPECT_EQ(log.errors(), 2);
}

TEST(PlayerStore, DiamondsNeverGoBelowZero) {
    // The seed arguments are coins, level, experience and diamonds. 100 less 60 leaves 40, so a
    // cost of 41 is the smallest that must be refused.
    Env env(seed("1", 1, 0, 100));
    EXPECT_TRUE(env.data->subTotalDiamondNum(60));
    data_test::LogCapture log;
    EXPECT_FALSE(env.data->subTotalDiamondNum(41));
    EXPECT_EQ(env.data->getTotalDiamondNum(), 40);
    EXPECT_EQ(log.errors(), 1);
    env.data->addTotalDiamondNum(5);
    env.data->saveTotalDiamondNumToXml();
    EXPECT_EQ(env.store->getInt64ForKey("diamondNum"), 45);
}

TEST(PlayerStore, SaveOperationsWriteTheirKeys) {
    Env env(seed("1000", 3, 10, 20));
    DataCenter& d = *env.data;
    d.addTotalCoinNum("500");
    d.addTotalDiamondNum(2);
    d.addTotalSpinNum();
    d.setCurrLevelExper(77);
    // Gains stay in memory until saved.
    EXPECT_EQ(env.store->getStringForKey("coinNum"), "1000");
    d.saveTotalCoinNumToXml();
    EXPECT_EQ(env.store->getStringForKey("coinNum"), "1500");
    d.saveCurrLevelExperToXml();
    EXPECT_EQ(env.store->getInt64ForKey("experValue"), 77);
    d.saveTotalSpinNumToXml();
    EXPECT_EQ(env.store->getIntegerForKey("totalSpinNum"), 1);
    // Memory already holds 22 diamonds. The saves so far wrote their own keys and left this one
    // alone until saveAllToXml.
    EXPECT_EQ(env.store->getInt64ForKey("diamondNum"), 20);
    d.saveAllToXml();
    EXPECT_EQ(env.store->getInt64ForKey("diamondNum"), 22);
    // Unlike the gains above, the level and the stars go to the store at once, with no save call.
    d.setCurrLevelIdx(5);
    EXPECT_EQ(env.store->getIntegerForKey("currLevelNum"), 5);
    d.setStarNum(4);
    EXPECT_EQ(env.store->getIntegerForKey("starNum"), 4);

    data_test::LogCapture log;
    // A level below 1 is raised to 1 and stored that way, so the 5 written above is replaced and
    // not kept.
    d.setCurrLevelIdx(0);
    EXPECT_EQ(d.getCurrLevelIdx(), 1);
    EXPECT_EQ(env.store->getIntegerForKey("currLevelNum"), 1);
    EXPECT_EQ(log.errors(), 1);

    env.reopen();
    EXPECT_EQ(env.data->getTotalCoinNum(), "1500");
    EXPECT_EQ(env.data->getTotalDiamondNum(), 22);
    EXPECT_EQ(env.data->getCurrLevelExper(), 77);
    EXPECT_EQ(env.data->getTotalSpinNum(), 1);
    EXPECT_EQ(env.data->getStarNum(), 4);
}

TEST(PlayerStore, TransientValuesStartCleared) {
    Env env;
    DataCenter& d = *env.data;
    EXPECT_EQ(d.getLastBetValueIdx(), 0);
    EXPECT_EQ(d.getLastWin(), "0");
    EXPECT_EQ(d.getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(d.getBuyCoinNum(), 0);
    EXPECT_EQ(d.getcurrLevelCvsName(), "");
    // Wins are added up as decimal text, and the leading zeros of "0080" do not matter: 120 + 80
    // gives "200".
    d.addLastWin("120");
    d.addLastWin("0080");
    EXPECT_EQ(d.getLastWin(), "200");
    d.cleanLastWin();
    EXPECT_EQ(d.getLastWin(), "0");

    d.setBuyDiamondNum(50);
    d.setBuyCoinNum(100000);
    // A pending purchase is either diamonds or coins. Setting one clears the other, in both
    // directions.
    EXPECT_EQ(d.getBuyDiamondNum(), 0);
    EXPECT_EQ(d.getBuyCoinNum(), 100000);
    d.setBuyDiamondNum(7);
    EXPECT_EQ(d.getBuyCoinNum(), 0);
}

TEST(PlayerStore, HighestAffordableBetUsesExactAmounts) {
    // The balance must be more than lines times bet, not equal to it: at 20 lines, 10000 does not
    // allow bet 500 but 10001 does. With 2 lines the top bet costs 4294967294, which would
    // overflow 32-bit arithmetic. Index 0 is also the answer when no bet fits. The first row
    // stands apart: 99 coins exceed 20 x 3 = 60, yet 0 is expected.
    struct Case {
        const char* balance;
        int lines;
        std::vector<int> ladder;
        int index;
    } cases[] = {
        {"99", 20, {1, 2, 3}, 0},
        {"10000", 20, {100, 200, 500}, 1},
        {"10001", 20, {100, 200, 500}, 2},
        {"100", 1, {100}, 0},
        {"2400", 10, {150, 250}, 0},   // 2500 is not affordable, whatever the hundreds say
        {"2501", 10, {150, 250}, 1},
        {"4294967396", 2, {1000, 2147483647}, 1},  // beyond 32 bits
        {"4294967294", 2, {1000, 2147483647}, 0},
        {"99999999999999999999999", 50, {100, 2147483647}, 1},
        {"500", 30, {100, 200}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataCenter::calculateMaxBetValueIdx(c.balance, c.lines, c.ladder), c.index)
            << c.balance << " lines " << c.lines;
    data_test::LogCapture log;
    EXPECT_EQ(DataCenter::calculateMaxBetValueIdx("100000", 20, {}), 0);
    EXPECT_TRUE(log.contains("calculateMaxBetValueIdx is wrong!!!!"));
}

TEST(PlayerStore, HighestAffordableBetOnTheOpenMachine) {
    Env env(seed("10000"));
    env.csv->levelsInfoParseText("line_num,15\n");
    const std::vector<int>& ladder = env.data->getCurrLevelRow().vecBetCoin;
    int expected = 0;
    // Works out the answer independently, from the top of the ladder down. With 15 lines the
    // highest bet that fits is 666, as 15 x 666 = 9990 and 15 x 667 = 10005. The long long product
    // matches the exact amounts the rule uses.
    for (int i = static_cast<int>(ladder.size()) - 1; i >= 0; --i)
        if (10000LL > 15LL * ladder[static_cast<size_t>(i)]) {
            expected = i;
            break;
        }
    EXPECT_EQ(env.data->calculateMaxBetValueIdx(), expected);
    // Index 0 is also the fallback, so a ladder on which the test would pass without proving
    // anything is caught here.
    EXPECT_GT(expected, 0);
}

TEST(PlayerStore, ExperienceAndLevelUp) {
    // One point for each full 100, with the remainder dropped: 12345 gives 123.
    EXPECT_EQ(DataCenter::getSpinExperience(12345), 123);
    EXPECT_EQ(DataCenter::getSpinExperience(99), 0);

    Env env(seed("1000", 1, 90));
    DataCenter& d = *env.data;
    const std::vector<EachLevelInfo>& table = d.getLevelTable();
    ASSERT_GE(table.size(), 2u);
    ASSERT_EQ(table[0].lNeedExperience, 100) << "the case below assumes level 1 needs 100";
    EXPECT_FALSE(d.addCurrLevelExper(5));
    EXPECT_EQ(d.getCurrLevelExper(), 95);
    EXPECT_EQ(d.getCurrLevelIdx(), 1);
    // Back to 90, so that the 5 points gained above do not enter the sums below.
    d.setCurrLevelExper(90);

    // One level per gain; the surplus stays even above the next threshold.
    EXPECT_TRUE(d.addCurrLevelExper(250 + table[1].lNeedExperience));
    EXPECT_EQ(d.getCurrLevelIdx(), 2);
    EXPECT_EQ(d.getCurrLevelExper(), 240 + table[1].lNeedExperience);
    // The reward comes from the row of the level reached: level 2 is table[1].
    EXPECT_EQ(d.getPendingLevelReward(), std::to_string(table[1].iLevelReward));
}

TEST(PlayerStore, LevelUpRewardSurvivesAKillBeforeItIsPaid) {
    Env env(seed("1000", 1, 90));
    DataCenter& d = *env.data;
    const long long reward = d.getLevelTable()[1].iLevelReward;
    // This cost and the spin below are not saved by the test. The level-up's commit has to carry
    // them along, or the player would come back with the new level and the old balance.
    ASSERT_TRUE(d.subTotalCoinNum("300"));
    d.addTotalSpinNum();
    ASSERT_TRUE(d.addCurrLevelExper(250));

    // Killed here: nothing but the level-up's own commit reached the store.
    env.reopen();
    EXPECT_EQ(env.data->getCurrLevelIdx(), 2);
    // 90 + 250 less the 100 that level 1 needs.
    EXPECT_EQ(env.data->getCurrLevelExper(), 240);
    EXPECT_EQ(env.data->getTotalCoinNum(), "700") << "the balance of the level-up moment";
    EXPECT_EQ(env.data->getTotalSpinNum(), 1);
    EXPECT_EQ(env.data->getPendingLevelReward(), std::to_string(reward));

    // Collecting adds the reward to the balance and clears it in the same call. The second call
    // gives "0", and the reopen below shows that both changes were stored without a separate save,
    // so the reward cannot be paid twice.
    EXPECT_EQ(env.data->collectPendingLevelReward(), std::to_string(reward));
    EXPECT_EQ(env.data->getTotalCoinNum(), std::to_string(700 + reward));
    EXPECT_EQ(env.data->collectPendingLevelReward(), "0");
    env.reopen();
    EXPECT_EQ(env.data->getTotalCoinNum(), std::to_string(700 + reward));
    EXPECT_EQ(env.data->getPendingLevelReward(), "0");
}

TEST(PlayerStore, RewardsOfSeveralLevelUpsAddUp) {
    Env env(seed("0", 1, 0));
    DataCenter& d = *env.data;
    const auto& t = d.getLevelTable();
    // Starting from 0, the gain equals the need exactly, so reaching the threshold is enough.
    // Nothing is left over, and the next gain again has to be the full need of its level.
    ASSERT_TRUE(d.addCurrLevelExper(t[0].lNeedExperience));
    ASSERT_TRUE(d.addCurrLevelExper(t[1].lNeedExperience));
    // Levels 2 and 3 were reached, so rows 1 and 2 are added; the second reward must not replace
    // the first while it is unpaid.
    EXPECT_EQ(d.getPendingLevelReward(), std::to_string(t[1].iLevelReward + t[2].iLevelReward));
}

TEST(PlayerStore, LevelsBeyondTheTableUseTheLastRow) {
    // A level 21 past the last row of the table, which must not be used as an index as it stands.
    Env env(seed("1", DataCenter::mapTotalLevelNum() + 21));
    const auto& table = env.data->getLevelTable();
    ASSERT_EQ(static_cast<int>(table.size()), DataCenter::mapTotalLevelNum());
    // Comparing addresses shows that the very row of the table is returned, not a copy or another
    // row with equal values.
    EXPECT_EQ(&env.data->getCurrLevelRow(), &table.back());
    env.data->setCurrLevelIdx(1);
    EXPECT_EQ(&env.data->getCurrLevelRow(), &table.front());
}

TEST(PlayerStore, SymbolPaysOfTheOpenMachine) {
    Env env;
    // Each item holds the pays for 3, 4 and 5 in a row. The nine common symbols take the indexes 0
    // to 8 and the special ones go on from 9, so symbol 11 is the third special item and its 5 pay
    // 1000.
    env.csv->levelsInfoParseText(
        "comm_symbol_score,2-10-50;1-1-1;1-1-1;1-1-1;1-1-1;1-1-1;1-1-1;1-1-1;3-4-5\n"
        "spec_symbol_score,0-0-0;0-0-0;20-100-1000\n");
    EXPECT_EQ(env.data->getSymbolWinRate(0, 3), 2);
    EXPECT_EQ(env.data->getSymbolWinRate(0, 5), 50);
    EXPECT_EQ(env.data->getSymbolWinRate(8, 4), 4);
    EXPECT_EQ(env.data->getSymbolWinRate(11, 5), 1000);
    data_test::LogCapture log;
    // Two in a row has no pay, and index 12 lies past both lists. Both give 0 instead of reading
    // outside them.
    EXPECT_EQ(env.data->getSymbolWinRate(0, 2), 0);
    EXPECT_EQ(env.data->getSymbolWinRate(12, 3), 0);
    EXPECT_TRUE(log.contains("meiyou zhaodao ENUM_SYMBOL_TYPE"));
}

TEST(PlayerStore, SpriteGridChecksItsBounds) {
    Env env;
    // The grid takes an eng::Ref, so a string object can take the place of a sprite here.
    eng::Ref* fake = eng::String::create("sprite");
    env.data->pushSprite(fake, 4, 3);
    // 4 and 3 are the highest indexes accepted: 5 in the first place and 4 in the second are
    // refused below.
    EXPECT_EQ(env.data->getSprite(4, 3), fake);
    data_test::LogCapture log;
    env.data->pushSprite(fake, 5, 0);
    EXPECT_EQ(env.data->getSprite(0, 4), nullptr);
    // One report for the refused push and one for the refused read.
    EXPECT_EQ(log.errors(), 2);
}

}  // namespace
