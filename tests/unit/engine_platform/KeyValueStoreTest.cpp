#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>

#include "PlatformTestSupport.h"
#include "base/Clock.h"
#include "platform/FileUtils.h"

using eng::KeyValueStore;
using eng::LogLevel;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempDir;
using platform_test::writeFile;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::string dbPath() const { return tmp / "UserDefault.sqlite"; }
    TempDir tmp;
};

struct ReadCase {
    const char* label;
    std::function<void(KeyValueStore&)> store;  // writes key "k"
    int asInt;
    int64_t asInt64;
    double asDouble;
    bool asBool;
    const char* asString;
};

// Defaults used for every read, chosen so a fallback is visible.
constexpr int kIntDef = -7;
constexpr int64_t kInt64Def = -77;
constexpr double kDoubleDef = -7.5;
const char* const kStringDef = "dflt";

TEST_F(KeyValueStoreTest, TypedValuesReadBackThroughEveryGetter) {
    using S = KeyValueStore;
    const ReadCase cases[] = {
        {"int", [](S& s) { s.setIntegerForKey("k", 42); }, 42, 42, 42.0, true, "42"},
        {"negative int", [](S& s) { s.setIntegerForKey("k", -5); }, -5, -5, -5.0, true, "-5"},
        {"int64 beyond int", [](S& s) { s.setInt64ForKey("k", int64_t(1) << 40); }, kIntDef, int64_t(1) << 40,
         1099511627776.0, true, "1099511627776"},
        {"double", [](S& s) { s.setDoubleForKey("k", 2.5); }, 2, 2, 2.5, true, "2.5"},
        {"bool true", [](S& s) { s.setBoolForKey("k", true); }, 1, 1, 1.0, true, "1"},
        {"bool false", [](S& s) { s.setBoolForKey("k", false); }, 0, 0, 0.0, false, "0"},
        {"numeric text with spaces", [](S& s) { s.setStringForKey("k", " 17 "); }, 17, 17, 17.0, true, " 17 "},
        {"decimal text", [](S& s) { s.setStringForKey("k", "-3.75"); }, -3, -3, -3.75, true, "-3.75"},
        {"21-digit balance", [](S& s) { s.setStringForKey("k", "123456789012345678901"); }, kIntDef, kInt64Def,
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
        std::filesystem::remove(dbPath());
        KeyValueStore s(dbPath());
        c.store(s);
        EXPECT_EQ(s.hasKey("k"), std::string(c.label) != "missing");
        EXPECT_EQ(s.getIntegerForKey("k", kIntDef), c.asInt);
        EXPECT_EQ(s.getInt64ForKey("k", kInt64Def), c.asInt64);
        EXPECT_DOUBLE_EQ(s.getDoubleForKey("k", kDoubleDef), c.asDouble);
        EXPECT_EQ(s.getBoolForKey("k", true), c.asBool);
        EXPECT_EQ(s.getStringForKey("k", kStringDef), c.asString ? std::string(c.asString) : std::string("a\0b", 3));
    }
}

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
    KeyValueStore s(dbPath());
    EXPECT_FALSE(s.hasKey("name"));
}

TEST_F(KeyValueStoreTest, SharedInstanceLivesInTheWritableDirectory) {
    auto& fu = eng::FileUtils::getInstance();
    fu.setWritablePath(tmp / "data");
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance().path(), tmp / "data/UserDefault.sqlite");
    KeyValueStore::getInstance().setIntegerForKey("x", 5);
    KeyValueStore::getInstance().flush();
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("x"), 5);
    KeyValueStore::resetInstance();
    fu.setWritablePath("");
}

TEST_F(KeyValueStoreTest, ObserverSeesEveryWriteAsText) {
    std::vector<std::pair<std::string, std::string>> seen;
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
    std::vector<std::pair<std::string, std::string>> expected{
        {"b", "false"}, {"i", "-7"}, {"l", "9000000000"}, {"d", "0.5"}, {"s", "x y"}, {"s", ""}};
    EXPECT_EQ(seen, expected);
}

struct CorruptCase {
    const char* label;
    std::function<void(const std::string& path)> damage;
};

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    const CorruptCase cases[] = {
        {"garbage bytes", [](const std::string& p) { writeFile(p, std::string(3000, '\x5a') + "not a database"); }},
        {"damaged pages",
         [](const std::string& p) {
             {
                 KeyValueStore s(p);
                 for (int i = 0; i < 3000; ++i) s.setStringForKey("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = readFile(p);
             ASSERT_GT(bytes.size(), 4 * 4096u);
             // Keep the header and the first page, smash the b-tree pages.
             for (size_t i = 4096 + 100; i < bytes.size(); i += 2) bytes[i] = '\x07';
             writeFile(p, bytes);
         }},
    };
    const int64_t epoch = 1700000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(tmp.path());
        std::filesystem::create_directories(tmp.path());
        c.damage(dbPath());
        const std::string original = readFile(dbPath());
        writeFile(dbPath() + "-wal", "stale wal");
        eng::Clock::setFixed(epoch);
        const std::string aside = dbPath() + ".corrupt-" + std::to_string(epoch);
        {
            LogCapture logs;
            KeyValueStore s(dbPath());
            ASSERT_EQ(logs.count(LogLevel::Error), 1);
            std::string msg = logs.first(LogLevel::Error);
            EXPECT_NE(msg.find("'" + dbPath() + "'"), std::string::npos) << msg;
            EXPECT_NE(msg.find("'" + aside + "'"), std::string::npos) << msg;
            EXPECT_FALSE(s.hasKey("key1"));
            s.setIntegerForKey("fresh", 1);
            s.flush();
        }
        eng::Clock::useSystem();
        EXPECT_EQ(readFile(aside), original);
        EXPECT_EQ(readFile(aside + "-wal"), "stale wal");
        LogCapture logs;
        KeyValueStore reopened(dbPath());
        EXPECT_EQ(reopened.getIntegerForKey("fresh"), 1);
        EXPECT_EQ(logs.count(LogLevel::Error), 0);
    }
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeCreatedFallsBackToMemory) {
    writeFile(tmp / "blocker", "a file where a directory should be");
    LogCapture logs;
    KeyValueStore s(tmp / "blocker/UserDefault.sqlite");
    EXPECT_GE(logs.count(LogLevel::Error), 1);
    s.setStringForKey("k", "kept for this session");
    s.flush();
    EXPECT_EQ(s.getStringForKey("k"), "kept for this session");
}

// A child writes and flushes forever, acknowledging each flush over a pipe;
// it is killed at a random moment. Every acknowledged value must survive
// and the two keys written in one flush must agree.
TEST_F(KeyValueStoreTest, FlushedWritesSurviveSigkill) {
    std::random_device rd;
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
            int i = s.getIntegerForKey("counter", 0);
            for (;;) {
                ++i;
                s.setIntegerForKey("counter", i);
                s.setStringForKey("mirror", std::to_string(i));
                s.flush();
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(1);
            }
        }
        ::close(fds[1]);
        const int acksBeforeKill = std::uniform_int_distribution<int>(200, 500)(rng);
        int lastAck = 0;
        for (int n = 0; n < acksBeforeKill; ++n) ASSERT_EQ(::read(fds[0], &lastAck, sizeof lastAck), ssize_t(sizeof lastAck));
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Acknowledgements still in the pipe were flushed before they were sent.
        for (int v; ::read(fds[0], &v, sizeof v) == ssize_t(sizeof v);) lastAck = v;
        ::close(fds[0]);

        LogCapture logs;
        KeyValueStore s(path);
        const int counter = s.getIntegerForKey("counter", -1);
        EXPECT_EQ(std::to_string(counter), s.getStringForKey("mirror"));
        EXPECT_GE(counter, lastAck);
        EXPECT_EQ(logs.count(LogLevel::Error), 0);
    }
}

}  // namespace
