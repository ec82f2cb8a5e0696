/*
 * Exercises a SQLite-backed key-value store from outside, through its setters, getters, flush and
 * reported state. Each test works in its own temporary directory, and many close the store and
 * open a second one on the same path, since that is what separates values in the file from values
 * held in memory. The fault tests build a healthy store first, then damage it, lock it or switch
 * on faults in a SQLite VFS chosen by name, and compare state, log errors and file content with a
 * table. The last tests fork child processes to race first starts and to kill a writer in
 * mid-work. Clock, write observer and shared instance are process-wide, so a test that changes one
 * puts it back before it ends.
 */
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "base/Clock.h"
#include "platform/FileUtils.h"

using eng::KeyValueStore;
using eng::LogLevel;
using platform_test::LogCapture;
using platform_test::rawExec;
using platform_test::rawQuery;
using platform_test::readFile;
using platform_test::SqliteFaultVfs;
using platform_test::StoreLock;
using platform_test::TempDir;
using platform_test::writeFile;
using platform_test::zeroPageHolding;

namespace {

// gtest constructs a new fixture object for each test, so no test sees a file left by another.
// Loops inside one test share the directory and have to remove the file themselves.
class KeyValueStoreTest : public ::testing::Test {
protected:
    std::string dbPath() const { return tmp / "UserDefault.sqlite"; }
    TempDir tmp;
};

// One stored value and what each getter must make of it. The getters convert, so a single write
// has five expected results.
struct ReadCase {
    const char* label;
    std::function<void(KeyValueStore&)> store;  // writes key "k"
    int asInt;
    int64_t asInt64;
    double asDouble;
    bool asBool;
    // Null marks the row whose text is "a\0b": a const char* would end at the NUL, so the check
    // builds that three-character string with an explicit length.
    const char* asString;
};

// Defaults used for every read, chosen so a fallback is visible.
constexpr int kIntDef = -7;
// The numeric defaults differ from each other and from every stored number in the table, so a
// getter that falls back cannot pass for one that parsed.
constexpr int64_t kInt64Def = -77;
constexpr double kDoubleDef = -7.5;
const char* const kStringDef = "dflt";

TEST_F(KeyValueStoreTest, TypedValuesReadBackThroughEveryGetter) {
    using S = KeyValueStore;
    // Numbers too big for the getter clamp instead of falling back: 1 << 40 is 1099511627776, so
    // the int read gives INT_MAX while the int64 and double reads are exact. Fractions are cut
    // toward zero, -3.75 to -3. Text counts as a number only as a whole: " 17 " reads as 17, but
    // "12abc" gives the default and not 12. The string getter returns the stored characters,
    // spaces included.
    const ReadCase cases[] = {
        {"int", [](S& s) { s.setIntegerForKey("k", 42); }, 42, 42, 42.0, true, "42"},
        {"negative int", [](S& s) { s.setIntegerForKey("k", -5); }, -5, -5, -5.0, true, "-5"},
        {"int64 beyond int", [](S& s) { s.setInt64ForKey("k", int64_t(1) << 40); }, INT_MAX, int64_t(1) << 40,
         1099511627776.0, true, "1099511627776"},
        {"double", [](S& s) { s.setDoubleForKey("k", 2.5); }, 2, 2, 2.5, true, "2.5"},
        {"bool true", [](S& s) { s.setBoolForKey("k", true); }, 1, 1, 1.0, true, "1"},
        {"bool false", [](S& s) { s.setBoolForKey("k", false); }, 0, 0, 0.0, false, "0"},
        {"numeric text with spaces", [](S& s) { s.setStringForKey("k", " 17 "); }, 17, 17, 17.0, true, " 17 "},
        {"decimal text", [](S& s) { s.setStringForKey("k", "-3.75"); }, -3, -3, -3.75, true, "-3.75"},
        {"21-digit balance", [](S& s) { s.setStringForKey("k", "123456789012345678901"); }, INT_MAX, INT64_MAX,
         123456789012345678901.0, true, "123456789012345678901"},
        {"text true", [](S& s) { s.setStringForKey("k", "TRUE"); }, kIntDef, kInt64Def, kDoubleDef, true, "TRUE"},
        {"text false", [](S& s) { s.setStringForKey("k", "false"); }, kIntDef, kInt64Def, kDoubleDef, false,
         "false"},
        {"garbage", [](S& s) { s.setStringForKey("k", "12abc"); }, kIntDef, kInt64Def, kDoubleDef, true, "12abc"},
        {"empty text", [](S& s) { s.setStringForKey("k", ""); }, kIntDef, kInt64Def, kDoubleDef, true, ""},
        {"text with NUL", [](S& s) { s.setStringForKey("k", std::string("a\0b", 3)); }, kIntDef, kInt64Def,
         kDoubleDef, true, nullptr},
        {"missing", [](S&) {}, kIntDef, kInt64Def, kDoubleDef, true, kStringDef},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the "missing" row would find the key written by the row before it. The
        // previous store is already destroyed here, because it belongs to the loop body.
        std::filesystem::remove(dbPath());
        auto s = std::make_unique<KeyValueStore>(dbPath());
        c.store(*s);
        // The same before the flush (held in memory) and after it (read from the file).
        for (const char* where : {"unsaved", "saved"}) {
            SCOPED_TRACE(where);
            EXPECT_EQ(s->hasKey("k"), std::string(c.label) != "missing");
            EXPECT_EQ(s->getIntegerForKey("k", kIntDef), c.asInt);
            EXPECT_EQ(s->getInt64ForKey("k", kInt64Def), c.asInt64);
            EXPECT_DOUBLE_EQ(s->getDoubleForKey("k", kDoubleDef), c.asDouble);
            // The default is true, so the rows that expect false prove that the value was really
            // read.
            EXPECT_EQ(s->getBoolForKey("k", true), c.asBool);
            EXPECT_EQ(s->getStringForKey("k", kStringDef),
                      c.asString ? std::string(c.asString) : std::string("a\0b", 3));
            // The old store must be destroyed first, since closing it commits the pending write.
            // Assigning the new one directly would construct it while the old one was still open
            // with the value unsaved.
            s.reset();
            s = std::make_unique<KeyValueStore>(dbPath());
        }
    }
}

// A key has one value whatever its type: once "three" replaces 3, the integer read gives its
// default 9, not the earlier number. Deleting a key that was never set has to pass quietly.
TEST_F(KeyValueStoreTest, OverwriteChangesTypeAndDeleteRestoresDefault) {
    KeyValueStore s(dbPath());
    s.setIntegerForKey("k", 3);
    s.setStringForKey("k", "three");
    EXPECT_EQ(s.getIntegerForKey("k", 9), 9);
    EXPECT_EQ(s.getStringForKey("k"), "three");
    s.deleteValueForKey("k");
    EXPECT_FALSE(s.hasKey("k"));
    EXPECT_EQ(s.getStringForKey("k", "gone"), "gone");
    s.deleteValueForKey("never-set");
}

TEST_F(KeyValueStoreTest, ValuesPersistAcrossInstances) {
    {
        KeyValueStore s(dbPath());
        s.setInt64ForKey("coins", 9000000000LL);
        s.setStringForKey("name", "Tamboro");
        s.setDoubleForKey("volume", 0.25);
        s.setBoolForKey("seeded", true);
        s.flush();
        s.setIntegerForKey("level", 12);  // not flushed: unflushed reads still see it
        EXPECT_EQ(s.getIntegerForKey("level"), 12);
    }
    {
        KeyValueStore s(dbPath());
        EXPECT_EQ(s.getInt64ForKey("coins"), 9000000000LL);
        EXPECT_EQ(s.getStringForKey("name"), "Tamboro");
        EXPECT_DOUBLE_EQ(s.getDoubleForKey("volume"), 0.25);
        EXPECT_TRUE(s.getBoolForKey("seeded"));
        EXPECT_EQ(s.getIntegerForKey("level"), 12);  // closing commits pending writes
        s.deleteValueForKey("name");
        s.flush();
    }
    // A third instance shows that the deletion reached the file too, and was not just dropped from
    // the memory of the instance that made it.
    KeyValueStore s(dbPath());
    EXPECT_FALSE(s.hasKey("name"));
}

TEST_F(KeyValueStoreTest, SharedInstanceLivesInTheWritableDirectory) {
    auto& fu = eng::FileUtils::getInstance();
    fu.setWritablePath(tmp / "data");
    // Drops any instance made earlier in the process, so that the next getInstance() builds one
    // that takes its path from the directory just set.
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance().path(), tmp / "data/UserDefault.sqlite");
    KeyValueStore::getInstance().setIntegerForKey("x", 5);
    KeyValueStore::getInstance().flush();
    // Forces the read below to come from the file. The second reset further down keeps later users
    // from inheriting an instance tied to this temporary directory.
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("x"), 5);
    KeyValueStore::resetInstance();
    fu.setWritablePath("");
}

TEST_F(KeyValueStoreTest, ObserverSeesEveryWriteAsText) {
    std::vector<std::pair<std::string, std::string>> seen;
    // The observer is static and holds a reference to the local vector, so it has to be cleared
    // before this function returns, or a later write would touch a dead object.
    KeyValueStore::setWriteObserver([&](const std::string& k, const std::string& v) { seen.emplace_back(k, v); });
    {
        KeyValueStore s(dbPath());
        s.setBoolForKey("b", false);
        s.setIntegerForKey("i", -7);
        s.setInt64ForKey("l", 9000000000LL);
        s.setDoubleForKey("d", 0.5);
        s.setStringForKey("s", "x y");
        s.deleteValueForKey("s");
    }
    KeyValueStore::setWriteObserver(nullptr);
    // Order matters as well as content. A deletion is reported as an empty text, so an observer
    // cannot tell it from storing an empty string. The store is closed before the comparison,
    // which shows that closing reports nothing extra.
    std::vector<std::pair<std::string, std::string>> expected{
        {"b", "false"}, {"i", "-7"}, {"l", "9000000000"}, {"d", "0.5"}, {"s", "x y"}, {"s", ""}};
    EXPECT_EQ(seen, expected);
}

// readInteger takes the permitted range from the caller and says how it got its value. A number
// outside the range becomes the nearest bound, so -4 in 0..10 gives Clamped with 0, while the text
// still carries "-4". NotANumber and Missing both give 0 and differ in kind and text, so the value
// alone is not enough to tell them apart.
TEST_F(KeyValueStoreTest, IntegerReadsReportValuesOutOfRange) {
    using Kind = KeyValueStore::IntegerRead::Kind;
    struct Case {
        const char* label;
        std::function<void(KeyValueStore&)> store;  // writes key "k"
        int64_t lo, hi;
        Kind kind;
        int64_t value;
        const char* text;
    } cases[] = {
        {"in range", [](KeyValueStore& s) { s.setIntegerForKey("k", 5); }, 1, 10, Kind::Exact, 5, "5"},
        {"below", [](KeyValueStore& s) { s.setIntegerForKey("k", -4); }, 0, 10, Kind::Clamped, 0, "-4"},
        {"above int", [](KeyValueStore& s) { s.setInt64ForKey("k", int64_t(1) << 40); }, 0, INT32_MAX, Kind::Clamped,
         INT32_MAX, "1099511627776"},
        {"digits beyond int64", [](KeyValueStore& s) { s.setStringForKey("k", "123456789012345678901"); }, 0,
         INT64_MAX, Kind::Clamped, INT64_MAX, "123456789012345678901"},
        {"huge double", [](KeyValueStore& s) { s.setDoubleForKey("k", -1e30); }, INT64_MIN, 0, Kind::Clamped,
         INT64_MIN, "-1.0e+30"},
        {"not a number", [](KeyValueStore& s) { s.setStringForKey("k", "lots"); }, 0, 10, Kind::NotANumber, 0, "lots"},
        {"missing", [](KeyValueStore&) {}, 0, 10, Kind::Missing, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(dbPath());
        KeyValueStore s(dbPath());
        c.store(s);
        KeyValueStore::IntegerRead r = s.readInteger("k", c.lo, c.hi);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.text, c.text);
    }

    // The plain getters clamp as well, and say so.
    KeyValueStore s(dbPath());
    // -(1 << 40) lies below INT32_MIN, so the int getter returns that bound. It must not return
    // the default 3, because the key holds a number, and the log must show the full stored value.
    s.setInt64ForKey("k", -(int64_t(1) << 40));
    LogCapture logs;
    EXPECT_EQ(s.getIntegerForKey("k", 3), INT32_MIN);
    EXPECT_TRUE(logs.contains("-1099511627776")) << logs.all();
}

// Values that make a store of many pages: 2000 keys of about 100 bytes.
std::string bigValue(int i) { return "value-" + std::to_string(i) + "-" + std::string(90, 'a' + i % 26); }
// Padding to four digits makes text order equal number order, so k0000 and k1999 are the two ends
// of the key range.
std::string bigKey(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "k%04d", i);
    return buf;
}
constexpr int kBigKeys = 2000;

// The store is closed on return, so callers can read, damage or lock the file with no connection
// from here still open.
void writeBigStore(const std::string& path) {
    KeyValueStore s(path);
    for (int i = 0; i < kBigKeys; ++i) s.setStringForKey(bigKey(i), bigValue(i));
    s.flush();
}

// How many of the big store's values read back exactly; `wrong` counts the
// ones that read as something else.
int bigValuesBack(KeyValueStore& s, int& wrong) {
    int back = 0;
    wrong = 0;
    for (int i = 0; i < kBigKeys; ++i) {
        // A lost key counts neither as back nor as wrong. Losing rows is acceptable after a
        // repair, while returning a different value is not.
        if (!s.hasKey(bigKey(i))) continue;
        if (s.getStringForKey(bigKey(i)) == bigValue(i))
            ++back;
        else
            ++wrong;
    }
    return back;
}

// Looks at the names directly inside the directory, not below it. directory_iterator throws if the
// directory doesn't exist, so it has to be there before the call.
std::vector<std::string> setAsideFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
    return out;
}

TEST_F(KeyValueStoreTest, OnlyACorruptFileIsSetAsideAndEveryOtherFaultLeavesItUntouched) {
    using State = KeyValueStore::State;
    // Declared before the stores that open through its name, so it outlives them. The lock and the
    // thread live out here because a fault lambda starts them and the loop ends them after the
    // store is closed.
    SqliteFaultVfs vfs;
    std::unique_ptr<StoreLock> lock;
    std::thread releaser;
    const std::string path = dbPath();
    struct Case {
        const char* label;
        std::function<void()> fault;  // applied to the big store before it is opened
        // How long opening may wait for a lock. 5000 ms outlasts the 300 ms hold in "locked for a
        // while", so that store opens normally; 100 ms runs out in "locked throughout", which
        // leaves the store in memory with nothing read.
        int openBusyMs;
        State state;
        bool setAside;     // moved to .corrupt-<time>; otherwise the same bytes stay
        bool valuesRead;   // every value reads back in this session
    } cases[] = {
        {"damaged page", [&] { ASSERT_GT(zeroPageHolding(path, "value-1000-"), 0u); }, 5000, State::Repaired, true,
         false},
        {"not a database", [&] { writeFile(path, std::string(3000, '\x5a') + "not a database"); }, 5000,
         State::Repaired, true, false},
        {"read-only file", [&] { vfs.set(SqliteFaultVfs::kReadOnlyFiles); }, 5000, State::ReadOnly, false, true},
        {"read-only folder", [&] { vfs.set(SqliteFaultVfs::kReadOnlyFiles | SqliteFaultVfs::kNoShm); }, 5000,
         State::ReadOnly, false, true},
        {"full disk", [&] { vfs.set(SqliteFaultVfs::kNoShm | SqliteFaultVfs::kDiskFull); }, 5000, State::MemoryOnly,
         false, true},
        {"locked for a while",
         [&] {
             lock = std::make_unique<StoreLock>(path);
             ASSERT_TRUE(lock->held());
             // Releases from a second thread because the test thread is by then waiting inside the
             // store's constructor.
             releaser = std::thread([&] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                 lock->release();
             });
         },
         5000, State::Ok, false, true},
        {"locked throughout",
         [&] {
             lock = std::make_unique<StoreLock>(path);
             ASSERT_TRUE(lock->held());
         },
         100, State::MemoryOnly, false, false},
        {"newer schema version", [&] { ASSERT_EQ(rawExec(path, "PRAGMA user_version=7"), ""); }, 5000,
         State::NewerVersion, false, true},
        {"unknown table shape", [&] { ASSERT_EQ(rawExec(path, "ALTER TABLE kv ADD COLUMN kind"), ""); }, 5000,
         State::NewerVersion, false, true},
    };
    // A fixed time makes the name of the moved file predictable: the path followed by
    // ".corrupt-1700000000".
    const int64_t epoch = 1700000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the whole directory and not just the database, so that files set aside in an
        // earlier case and SQLite's own side files can't affect this one.
        std::filesystem::remove_all(tmp.path());
        std::filesystem::create_directories(tmp.path());
        writeBigStore(path);
        c.fault();
        // Taken after the fault, so for a damaged store these are the damaged bytes. The file set
        // aside must match them exactly, which means the repair may not alter it.
        const std::string original = readFile(path);
        eng::Clock::setFixed(epoch);
        const std::string aside = path + ".corrupt-" + std::to_string(epoch);
        {
            LogCapture logs;
            KeyValueStore::Options options;
            options.vfs = vfs.name();
            options.openBusyMs = c.openBusyMs;
            KeyValueStore s(path, options);
            EXPECT_EQ(s.state(), c.state);
            EXPECT_EQ(s.stateMessage().empty(), c.state == State::Ok);
            // One error for each faulty opening, and none for a lock that was merely waited out.
            EXPECT_EQ(logs.errors(), c.state == State::Ok ? 0 : 1) << logs.all();
            if (c.state != State::Ok) {
                EXPECT_TRUE(logs.contains("'" + path + "'")) << logs.all();
            }
            if (c.setAside) {
                EXPECT_TRUE(logs.contains("'" + aside + "'")) << logs.all();
            }
            int wrong = 0;
            const int back = bigValuesBack(s, wrong);
            EXPECT_EQ(wrong, 0);
            if (c.valuesRead) {
                EXPECT_EQ(back, kBigKeys);
            }
            // A 4096-byte page has room for at most 40 values of about 100 bytes, so at least 1960
            // of the 2000 keys must survive. Finding both the first and the last key shows that
            // the salvage goes on past the hole instead of stopping there.
            if (std::string(c.label) == "damaged page") {
                // Only the rows of the zeroed page are gone.
                EXPECT_FALSE(s.hasKey(bigKey(1000)));
                EXPECT_GE(back, kBigKeys - 4096 / 100);
                EXPECT_TRUE(s.hasKey(bigKey(0)) && s.hasKey(bigKey(kBigKeys - 1)));
            }
            // Whatever the state, the session must go on: a value that can't be saved is still
            // readable from this instance.
            s.setStringForKey("session", "played");
            s.flush();
            EXPECT_EQ(s.getStringForKey("session"), "played");
        }
        eng::Clock::useSystem();
        // The thread uses the lock, so it has to finish before the lock is destroyed. Joining also
        // makes it non-joinable, so later cases skip this step.
        if (releaser.joinable()) releaser.join();
        lock.reset();
        vfs.set(SqliteFaultVfs::kNone);

        if (c.setAside) {
            EXPECT_EQ(readFile(aside), original);
        } else {
            EXPECT_TRUE(setAsideFiles(tmp.path()).empty());
            // A store in state Ok saved the "session" key, so its bytes may differ. In the other
            // states that keep the file in place, neither the flush nor closing may have changed a
            // byte.
            if (c.state != State::Ok) {
                EXPECT_EQ(readFile(path), original) << "the file must stay as it was";
            }
        }
        // What the file holds now, read without faults.
        LogCapture logs;
        KeyValueStore reopened(path);
        int wrong = 0;
        const int back = bigValuesBack(reopened, wrong);
        EXPECT_EQ(wrong, 0);
        if (!c.setAside) {
            EXPECT_EQ(back, kBigKeys);
        }
        // The key reaches the file when the store opened normally or was repaired. For read-only,
        // memory-only and newer-version stores it lived in memory and must be gone now.
        const bool written = c.state == State::Ok || c.state == State::Repaired;
        EXPECT_EQ(reopened.hasKey("session"), written);
    }
}

TEST_F(KeyValueStoreTest, NewStoresAreStampedAndUnstampedOnesOfOurShapeKeepWorking) {
    {
        KeyValueStore s(dbPath());
        EXPECT_EQ(s.state(), KeyValueStore::State::Ok);
    }
    EXPECT_EQ(rawQuery(dbPath(), "PRAGMA user_version"), std::to_string(KeyValueStore::kSchemaVersion));

    std::filesystem::remove(dbPath());
    // Plain SQL leaves user_version at SQLite's default of 0. A table of the known shape with that
    // stamp must open as Ok and take writes, unlike the version 7 file of the fault test, which is
    // left alone.
    ASSERT_EQ(rawExec(dbPath(), "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value);"
                                "INSERT INTO kv VALUES('coins', '12345');"),
              "");
    LogCapture logs;
    {
        KeyValueStore s(dbPath());
        EXPECT_EQ(s.state(), KeyValueStore::State::Ok);
        EXPECT_EQ(s.getStringForKey("coins"), "12345");
        s.setIntegerForKey("level", 3);
    }
    EXPECT_EQ(logs.errors(), 0);
    KeyValueStore s(dbPath());
    EXPECT_EQ(s.getStringForKey("coins"), "12345");
    EXPECT_EQ(s.getIntegerForKey("level"), 3);
}

TEST_F(KeyValueStoreTest, FailedSavesAreKeptAndRetriedByTheNextFlush) {
    SqliteFaultVfs vfs;
    // Opened by one lambda and closed by the other, so the handle must outlive both. BEGIN
    // IMMEDIATE takes the write lock at once, without having to change a row.
    sqlite3* writer = nullptr;
    struct Case {
        const char* label;
        std::function<void()> fail, heal;
    } cases[] = {
        {"disk full", [&] { vfs.set(SqliteFaultVfs::kDiskFull); }, [&] { vfs.set(SqliteFaultVfs::kNone); }},
        {"another writer",
         [&] {
             ASSERT_EQ(sqlite3_open(dbPath().c_str(), &writer), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(writer);
         }},
    };
    KeyValueStore::Options options;
    options.vfs = vfs.name();
    // Keeps the locked case quick: each failing flush gives up after about 50 ms.
    options.saveBusyMs = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(dbPath());
        {
            KeyValueStore s(dbPath(), options);
            s.setStringForKey("coins", "100");
            s.setStringForKey("gone", "soon");
            // Puts coins = 100 and the key "gone" into the file before the fault, so that the
            // failed flush has both an overwrite and a deletion to carry over.
            s.flush();
            c.fail();
            LogCapture logs;
            s.setStringForKey("coins", "250");
            s.deleteValueForKey("gone");
            s.flush();
            EXPECT_EQ(s.state(), KeyValueStore::State::MemoryOnly);
            // The file was read before saving failed, so the values in memory are still based on
            // it. That is what permits the later retry.
            EXPECT_TRUE(s.contentsKnown());
            EXPECT_NE(s.stateMessage(), "");
            EXPECT_EQ(logs.errors(), 1) << logs.all();
            EXPECT_EQ(s.getStringForKey("coins"), "250");
            EXPECT_FALSE(s.hasKey("gone"));
            s.setIntegerForKey("spins", 7);
            s.flush();
            EXPECT_EQ(logs.errors(), 1) << "one message, not one per save";

            c.heal();
            // Ending the fault saves nothing by itself: the file still says 100 until the next
            // flush.
            EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'coins'"), "100");
            // Nothing was set since the last failure, so this flush has just the kept changes to
            // write: coins = 250, spins = 7 and the deletion of "gone".
            s.flush();
            EXPECT_EQ(s.state(), KeyValueStore::State::Ok);
            EXPECT_EQ(s.stateMessage(), "");
            EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'coins'"), "250");
        }
        KeyValueStore s(dbPath());
        EXPECT_EQ(s.getStringForKey("coins"), "250");
        EXPECT_EQ(s.getIntegerForKey("spins"), 7);
        EXPECT_FALSE(s.hasKey("gone"));
    }
}

TEST_F(KeyValueStoreTest, AStoreFullAtOpeningIsSavedOnceItCanBeWritten) {
    {
        KeyValueStore s(dbPath());
        s.setStringForKey("coins", "100");
    }
    SqliteFaultVfs vfs;
    // Set before opening, so this store never had a normal session, yet it must still read the
    // existing values.
    vfs.set(SqliteFaultVfs::kNoShm | SqliteFaultVfs::kDiskFull);
    KeyValueStore::Options options;
    options.vfs = vfs.name();
    LogCapture logs;
    KeyValueStore s(dbPath(), options);
    ASSERT_EQ(s.state(), KeyValueStore::State::MemoryOnly);
    EXPECT_TRUE(s.contentsKnown());
    EXPECT_EQ(s.getStringForKey("coins"), "100");
    s.setStringForKey("coins", "90");
    s.flush();
    EXPECT_EQ(s.state(), KeyValueStore::State::MemoryOnly);

    vfs.set(SqliteFaultVfs::kNone);
    // The flush after this has to save the value set now and also coins = 90, which was set while
    // the disk was full.
    s.setIntegerForKey("spins", 1);
    s.flush();
    EXPECT_EQ(s.state(), KeyValueStore::State::Ok);
    EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'coins'"), "90");
    EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'spins'"), "1");
}

// Values held for a file that could not be read, or that changed since it
// was read, are never written into it.
TEST_F(KeyValueStoreTest, ValuesNotBasedOnTheFileAreNeverWrittenToIt) {
    {
        KeyValueStore s(dbPath());
        s.setStringForKey("coins", "5000000");
    }
    KeyValueStore::Options options;
    options.openBusyMs = 50;
    {
        StoreLock lock(dbPath());
        ASSERT_TRUE(lock.held());
        LogCapture logs;
        KeyValueStore unread(dbPath(), options);
        EXPECT_EQ(unread.state(), KeyValueStore::State::MemoryOnly);
        // Here a missing "coins" means not read, not absent, and contentsKnown() is how a caller
        // tells the two apart.
        EXPECT_FALSE(unread.contentsKnown());
        EXPECT_FALSE(unread.hasKey("coins"));
        lock.release();
        // The lock is gone and the file could be written, but 1000 was set without knowledge of
        // the 5000000 in it. Saving would destroy the real balance, so the store stays in memory,
        // and closing it mustn't write either.
        unread.setStringForKey("coins", "1000");
        unread.flush();
        EXPECT_EQ(unread.state(), KeyValueStore::State::MemoryOnly);
    }
    EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'coins'"), "5000000");

    SqliteFaultVfs vfs;
    vfs.set(SqliteFaultVfs::kNoShm | SqliteFaultVfs::kDiskFull);
    options.vfs = vfs.name();
    // This store did read 5000000, so its values are known at first. Another instance then changes
    // the file behind its back.
    KeyValueStore full(dbPath(), options);
    ASSERT_EQ(full.state(), KeyValueStore::State::MemoryOnly);
    vfs.set(SqliteFaultVfs::kNone);
    {
        KeyValueStore other(dbPath());
        other.setStringForKey("coins", "5000100");
    }
    LogCapture logs;
    // 4999900 is the old balance less 100. Writing it would wipe out the 5000100 saved in between,
    // so the flush has to notice the change, log one error and give up its claim to know the
    // contents.
    full.setStringForKey("coins", "4999900");
    full.flush();
    EXPECT_FALSE(full.contentsKnown());
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_EQ(rawQuery(dbPath(), "SELECT value FROM kv WHERE key = 'coins'"), "5000100");
}

TEST_F(KeyValueStoreTest, TwoFirstStartsAtOnceBothGetAUsableStore) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // A new path for each attempt, and nothing here creates the directory, so both children
        // also race to make it.
        const std::string dir = tmp / ("start" + std::to_string(attempt));
        const std::string path = dir + "/UserDefault.sqlite";
        pid_t children[2];
        for (int n = 0; n < 2; ++n) {
            children[n] = ::fork();
            ASSERT_GE(children[n], 0);
            if (children[n] == 0) {
                KeyValueStore s(path);
                s.setIntegerForKey("child" + std::to_string(n), 1);
                s.flush();
                // The result travels back as the exit code, because an assertion failing in the
                // child would not be counted in the parent. _exit also keeps the child from
                // returning into gtest and running the remaining tests, and it skips the
                // destructor, so the flush alone must have saved the key.
                const bool ok = s.state() == KeyValueStore::State::Ok;
                ::_exit(ok ? 0 : 1);
            }
        }
        // Both children must have ended before the parent looks at the directory or opens the
        // store.
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a start did not get a writable store";
        }
        EXPECT_TRUE(setAsideFiles(dir).empty());
        KeyValueStore s(path);
        // Finding both keys shows that the two processes shared one file and neither replaced the
        // other's.
        EXPECT_EQ(s.getIntegerForKey("child0"), 1);
        EXPECT_EQ(s.getIntegerForKey("child1"), 1);
    }
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeCreatedKeepsValuesInMemory) {
    // A regular file can't contain entries, so the path below it can never be created, even by a
    // user with full rights.
    writeFile(tmp / "blocker", "a file where a directory should be");
    LogCapture logs;
    KeyValueStore s(tmp / "blocker/UserDefault.sqlite");
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_EQ(s.state(), KeyValueStore::State::MemoryOnly);
    // Unlike a locked file, a store that doesn't exist has no values that could be missed, so its
    // contents count as known.
    EXPECT_TRUE(s.contentsKnown()) << "there was nothing to read";
    s.setStringForKey("k", "kept for this session");
    s.flush();
    EXPECT_EQ(s.getStringForKey("k"), "kept for this session");
}

// A child writes and flushes forever, acknowledging each flush over a pipe;
// it is killed at a random moment. Every acknowledged value must survive
// and the two keys written in one flush must agree.
TEST_F(KeyValueStoreTest, FlushedWritesSurviveSigkill) {
    std::random_device rd;
    // The seed goes into the trace so that a failing run's random choices can be repeated. The
    // kill still lands at a point that depends on scheduling.
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::string path = dbPath();

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            KeyValueStore s(path);
            // Carries on from the previous round's value, so the counter keeps rising over the
            // five rounds and each round also reopens a store that was killed.
            int i = s.getIntegerForKey("counter", 0);
            for (;;) {
                ++i;
                s.setIntegerForKey("counter", i);
                s.setStringForKey("mirror", std::to_string(i));
                s.flush();
                // The number is sent only after the flush returned, so whatever the parent
                // receives is a promise that it is on file.
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // The parent closed its copy of the write end above. Without that, the draining loop after
        // the kill would wait forever instead of seeing the end of the pipe.
        const int acksBeforeKill = std::uniform_int_distribution<int>(200, 500)(rng);
        int lastAck = 0;
        // Waits for real progress, so the kill hits a writer in full run and not one still
        // opening. The random pause that follows varies the point within a flush.
        for (int n = 0; n < acksBeforeKill; ++n) ASSERT_EQ(::read(fds[0], &lastAck, sizeof lastAck), ssize_t(sizeof lastAck));
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Rules out a child that ended by itself, for example after a failed write to the pipe.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Acknowledgements still in the pipe were flushed before they were sent.
        for (int v; ::read(fds[0], &v, sizeof v) == ssize_t(sizeof v);) lastAck = v;
        ::close(fds[0]);

        LogCapture logs;
        KeyValueStore s(path);
        const int counter = s.getIntegerForKey("counter", -1);
        EXPECT_EQ(std::to_string(counter), s.getStringForKey("mirror"));
        // The counter may be ahead of the last acknowledgement, since the kill can fall between
        // flush and write: after 312 arrived, the file may hold 313, but never 311.
        EXPECT_GE(counter, lastAck);
        EXPECT_EQ(logs.count(LogLevel::Error), 0);
    }
}

}  // namespace
