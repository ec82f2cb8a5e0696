// A child process spins through the player's save operations until it is
// killed with SIGKILL at a random moment; after every kill the store must
// reopen with a consistent state that is no older than the last save the
// child finished. The child is this test binary started again with
// TAMBORO_DATA_KILL_STORE set; it runs its loop before main.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "data/NumAddAndSub.h"

namespace {

const char* const kStoreEnv = "TAMBORO_DATA_KILL_STORE";
const char* const kFdEnv = "TAMBORO_DATA_KILL_FD";
const char* const kDataEnv = "TAMBORO_DATA_KILL_DATA";
const char* const kStartCoins = "1000000000000000000000";

// The deterministic spin n (0-based): its cost and its win.
long long spinCost(int n) { return 100LL * (10 + n % 40); }
long long spinWin(int n) { return n % 5 == 0 ? 3 * spinCost(n) : (n % 7 == 0 ? spinCost(n) / 2 : 0); }

// One spin as the play screen does it, with the saves in between.
void spin(DataCenter& d, int n) {
    const long long cost = spinCost(n);
    if (!d.subTotalCoinNum(DataCenter::changeNumberToString(cost))) std::abort();
    d.addTotalCoinNum(DataCenter::changeNumberToString(spinWin(n)));
    d.addTotalSpinNum();
    d.addCurrLevelExper(DataCenter::getSpinExperience(cost));
    d.saveSpinResultToXml();
    d.collectPendingLevelReward();
}

[[noreturn]] void childLoop(const std::string& storePath, int fd, const std::string& dataDir) {
    eng::FileUtils::getInstance().setSearchPaths({dataDir});
    eng::KeyValueStore store(storePath);
    UserDataCenter user(&store, data_test::seed(kStartCoins));
    CsvUtil csv;
    DataCenter data(user, &csv);
    // A reward owed from before the kill is paid first.
    data.collectPendingLevelReward();
    for (;;) {
        const int n = data.getTotalSpinNum();
        spin(data, n);
        const int done = n + 1;
        if (::write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) std::abort();
    }
}

const bool kChildStarted = [] {
    const char* store = std::getenv(kStoreEnv);
    const char* fd = std::getenv(kFdEnv);
    const char* dataDir = std::getenv(kDataEnv);
    if (store && fd && dataDir) childLoop(store, std::atoi(fd), dataDir);
    return false;
}();

// What the store must hold after n spins, computed without the store.
struct Expected {
    std::string coinsAndOwed;  // balance plus any reward not yet paid
    long level = 1;
    long long exper = 0;
};

std::vector<Expected> expectedStates(int spins, const std::vector<EachLevelInfo>& table) {
    NumAddAndSub& num = *NumAddAndSub::SharedNumAddAndSub();
    std::vector<Expected> out;
    Expected e{kStartCoins, 1, 0};
    out.push_back(e);
    auto row = [&](long level) -> const EachLevelInfo& {
        const long rows = static_cast<long>(table.size());
        return table[static_cast<size_t>(std::min(level, rows) - 1)];
    };
    for (int n = 0; n < spins; ++n) {
        e.coinsAndOwed = num.subNumber(e.coinsAndOwed, std::to_string(spinCost(n)));
        e.coinsAndOwed = num.addNumber(e.coinsAndOwed, std::to_string(spinWin(n)));
        e.exper += spinCost(n) / 100;
        if (e.exper >= row(e.level).lNeedExperience) {
            e.exper -= row(e.level).lNeedExperience;
            ++e.level;
            e.coinsAndOwed = num.addNumber(e.coinsAndOwed, std::to_string(row(e.level).iLevelReward));
        }
        out.push_back(e);
    }
    return out;
}

// Thresholds of a few spins each, so that kills often fall around a level-up.
std::string quickLevelTable() {
    std::string t;
    for (int level = 1; level <= 139; ++level)
        t += std::to_string(level) + "," + std::to_string(20 + (level % 5) * 15) + "," +
             std::to_string(100 * level) + ",100;200\n";
    return t;
}

pid_t startChild(const std::string& storePath, const std::string& dataDir, int writeFd, int readFd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(readFd);
    ::setenv(kStoreEnv, storePath.c_str(), 1);
    ::setenv(kFdEnv, std::to_string(writeFd).c_str(), 1);
    ::setenv(kDataEnv, dataDir.c_str(), 1);
    char self[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=-*";
    char* argv[] = {self, filter, nullptr};
    ::execv(self, argv);
    ::_exit(127);
}

// Waits until the child has finished its first save; its count, or 0.
int awaitFirstReport(int fd, int timeoutMs) {
    int value = 0;
    size_t got = 0;
    while (got < sizeof value) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return 0;
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) return 0;
        got += static_cast<size_t>(n);
    }
    return value;
}

// The last spin count the child reported as saved; `last` when it sent none.
int drainReports(int fd, int last) {
    int value = 0;
    std::string pending;
    char buf[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got <= 0) break;
        pending.append(buf, static_cast<size_t>(got));
    }
    const size_t whole = pending.size() / sizeof value * sizeof value;
    if (whole >= sizeof value) {
        std::memcpy(&value, pending.data() + whole - sizeof value, sizeof value);
        return value;
    }
    return last;
}

TEST(PlayerStoreKill, StoreReopensWithTheLastSavedConsistentState) {
    data_test::ScratchDir dir;
    data_test::FileScope files({dir.path()}, dir.path());
    data_test::writeFile(dir.path() + CsvUtil::kExperienceFile, quickLevelTable());
    const std::string storePath = dir.path() + "player.sqlite";
    CsvUtil csv;
    const std::vector<EachLevelInfo> table = csv.getVecLevelExperienceValue();
    ASSERT_EQ(table.size(), 139u);

    const unsigned seedValue = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("kill timing seed " + std::to_string(seedValue));
    std::mt19937 rng(seedValue);
    // Even rounds kill at any moment from the start, opening and seeding
    // included; odd rounds first wait for a finished save, so the child is
    // surely inside its loop.
    std::uniform_int_distribution<int> anyMomentMs(0, 150);
    std::uniform_int_distribution<int> inLoopMs(0, 80);

    int lastReported = 0;
    long highestLevel = 1;
    const int kRounds = 24;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = startChild(storePath, dir.path(), fds[1], fds[0]);
        ASSERT_GT(pid, 0);
        ::close(fds[1]);
        const bool inLoop = round % 2 == 1;
        int first = 0;
        if (inLoop) {
            first = awaitFirstReport(fds[0], 30000);
            std::this_thread::sleep_for(std::chrono::milliseconds(inLoopMs(rng)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(anyMomentMs(rng)));
        }
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended by itself, status " << status;
        const int reported = std::max(first, drainReports(fds[0], lastReported));
        ::close(fds[0]);
        if (inLoop) {
            ASSERT_GT(first, lastReported) << "round " << round << ": the child saved no spin within 30 s";
        }

        eng::KeyValueStore store(storePath);
        UserDataCenter user(&store, data_test::seed(kStartCoins));
        const int spins = user.getTotalSpinNum();
        SCOPED_TRACE("round " + std::to_string(round) + ", stored spins " + std::to_string(spins) +
                     ", last reported " + std::to_string(reported));
        // Every finished save is there; at most the save in flight is extra.
        ASSERT_GE(spins, reported);
        ASSERT_LE(spins, reported + 1);
        lastReported = spins;

        const std::vector<Expected> expected = expectedStates(spins, table);
        const Expected& e = expected.back();
        EXPECT_EQ(user.getCurrLevelNum(), e.level);
        EXPECT_EQ(user.getExperVal(), e.exper);
        EXPECT_EQ(NumAddAndSub::SharedNumAddAndSub()->addNumber(user.getCoinNum(), user.getPendingLevelReward()),
                  e.coinsAndOwed);
        highestLevel = std::max<long>(highestLevel, user.getCurrLevelNum());
    }
    EXPECT_GT(highestLevel, 1) << "the rounds should cover level-ups";
}

}  // namespace
