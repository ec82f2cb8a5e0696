// Kill rounds on the player's store, shared by the unit test and the
// store-killrun tool. A child process (the calling binary started again with
// the environment below) spins through the player's save operations and
// reports each finished save over a pipe; it is killed with SIGKILL at a
// random moment. Reopening the store must then give exactly one finished
// save's state: no older than the last one reported, at most the one in
// flight newer, no torn record, and nothing set aside.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace store_kill {

inline const char* const kStoreEnv = "TAMBORO_STORE_KILL_STORE";
inline const char* const kFdEnv = "TAMBORO_STORE_KILL_FD";
inline const char* const kDataEnv = "TAMBORO_STORE_KILL_DATA";
inline const char* const kStartCoins = "1000000000000000000000";

// The deterministic spin n (0-based): its cost and its win.
inline long long spinCost(int n) { return 100LL * (10 + n % 40); }
inline long long spinWin(int n) { return n % 5 == 0 ? 3 * spinCost(n) : (n % 7 == 0 ? spinCost(n) / 2 : 0); }

inline UserDataCenter::SeedSource startingValues() {
    return [] {
        UserDataCenter::SeedValues s;
        s.valid = true;
        s.values.sCoinNum = kStartCoins;
        s.values.iCurrentLevelNum = 1;
        return s;
    };
}

// One spin as the play screen does it, with the saves in between.
inline void spin(DataCenter& d, int n) {
    const long long cost = spinCost(n);
    if (!d.subTotalCoinNum(DataCenter::changeNumberToString(cost))) std::abort();
    d.addTotalCoinNum(DataCenter::changeNumberToString(spinWin(n)));
    d.addTotalSpinNum();
    d.addCurrLevelExper(DataCenter::getSpinExperience(cost));
    d.saveSpinResultToXml();
    d.collectPendingLevelReward();
}

[[noreturn]] inline void childLoop(const std::string& storePath, int fd, const std::string& dataDir) {
    eng::FileUtils::getInstance().setSearchPaths({dataDir});
    eng::KeyValueStore store(storePath);
    UserDataCenter user(&store, startingValues());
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

// Call first thing in the binary (a static initializer or main): in the
// child this runs the save loop and never returns.
inline bool runChildIfAsked() {
    const char* store = std::getenv(kStoreEnv);
    const char* fd = std::getenv(kFdEnv);
    const char* dataDir = std::getenv(kDataEnv);
    if (store && fd && dataDir) childLoop(store, std::atoi(fd), dataDir);
    return false;
}

// Thresholds of a few spins each, so that kills often fall around a level-up.
inline std::string quickLevelTable() {
    std::string t;
    for (int level = 1; level <= DataCenter::mapTotalLevelNum(); ++level)
        t += std::to_string(level) + "," + std::to_string(20 + (level % 5) * 15) + "," + std::to_string(100 * level) +
             ",100;200\n";
    return t;
}

// What the store must hold after n spins, computed without the store.
struct Expected {
    std::string coinsAndOwed;  // balance plus any reward not yet paid
    long level = 1;
    long long exper = 0;
};

// The expected state after each number of spins, extended as rounds need it.
class Ledger {
public:
    explicit Ledger(std::vector<EachLevelInfo> table) : m_table(std::move(table)), m_states{{kStartCoins, 1, 0}} {}

    const Expected& after(int spins) {
        NumAddAndSub& num = *NumAddAndSub::SharedNumAddAndSub();
        while (static_cast<int>(m_states.size()) <= spins) {
            const int n = static_cast<int>(m_states.size()) - 1;
            Expected e = m_states.back();
            e.coinsAndOwed = num.subNumber(e.coinsAndOwed, std::to_string(spinCost(n)));
            e.coinsAndOwed = num.addNumber(e.coinsAndOwed, std::to_string(spinWin(n)));
            e.exper += spinCost(n) / 100;
            if (e.exper >= row(e.level).lNeedExperience) {
                e.exper -= row(e.level).lNeedExperience;
                ++e.level;
                e.coinsAndOwed = num.addNumber(e.coinsAndOwed, std::to_string(row(e.level).iLevelReward));
            }
            m_states.push_back(std::move(e));
        }
        return m_states[static_cast<size_t>(spins)];
    }

private:
    const EachLevelInfo& row(long level) const {
        const long rows = static_cast<long>(m_table.size());
        return m_table[static_cast<size_t>(std::min(level, rows) - 1)];
    }
    std::vector<EachLevelInfo> m_table;
    std::vector<Expected> m_states;
};

// Waits until the child has finished its first save; its count, or 0.
inline int awaitFirstReport(int fd, int timeoutMs) {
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
inline int drainReports(int fd, int last) {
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

// Starts this binary again as the child. `extraArg` (may be null) keeps a
// test binary from running its tests should the child ever return.
inline pid_t startChild(const std::string& storePath, const std::string& dataDir, int writeFd, int readFd,
                        const char* extraArg) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(readFd);
    ::setenv(kStoreEnv, storePath.c_str(), 1);
    ::setenv(kFdEnv, std::to_string(writeFd).c_str(), 1);
    ::setenv(kDataEnv, dataDir.c_str(), 1);
    char self[] = "/proc/self/exe";
    std::string extra = extraArg ? extraArg : "";
    char* argv[] = {self, extraArg ? extra.data() : nullptr, nullptr};
    ::execv(self, argv);
    ::_exit(127);
}

struct Round {
    bool consistent = false;
    std::string failure;  // why not, for the report
    int reported = 0;     // the last save the child reported done
    int spins = 0;        // the save the store holds
    long level = 1;
};

// One kill: the child runs for `runMs` (after its first finished save when
// `waitForFirstSave`), is killed, and the store is reopened and checked.
// `lastSpins` is what the previous round found (saves never go backwards).
inline Round killAndCheck(const std::string& storePath, const std::string& dataDir, int runMs, bool waitForFirstSave,
                          int lastSpins, Ledger& ledger, const char* extraArg = nullptr) {
    Round r;
    int fds[2];
    if (::pipe(fds) != 0) {
        r.failure = "no pipe";
        return r;
    }
    const pid_t pid = startChild(storePath, dataDir, fds[1], fds[0], extraArg);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        r.failure = "cannot fork";
        return r;
    }
    int first = 0;
    if (waitForFirstSave) first = awaitFirstReport(fds[0], 30000);
    std::this_thread::sleep_for(std::chrono::milliseconds(runMs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.reported = std::max(first, drainReports(fds[0], lastSpins));
    ::close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        r.failure = "the child ended by itself, status " + std::to_string(status);
        return r;
    }
    if (waitForFirstSave && first <= lastSpins) {
        r.failure = "the child saved no spin within 30 s";
        return r;
    }

    eng::KeyValueStore store(storePath);
    UserDataCenter user(&store, startingValues());
    r.spins = user.getTotalSpinNum();
    r.level = user.getCurrLevelNum();
    const std::string at = "stored spins " + std::to_string(r.spins) + ", last reported " + std::to_string(r.reported);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(storePath).parent_path(), ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
            r.failure = "the store was set aside: " + e.path().string();
            return r;
        }
    if (store.state() != eng::KeyValueStore::State::Ok) {
        r.failure = "the store reopened as \"" + store.stateMessage() + "\"";
        return r;
    }
    // Every finished save is there; at most the save in flight is extra.
    if (r.spins < r.reported || r.spins > r.reported + 1) {
        r.failure = at + ": not the last finished save";
        return r;
    }
    if (r.spins < 0) {
        r.failure = at + ": negative spin count";
        return r;
    }
    const Expected& e = ledger.after(r.spins);
    const std::string held =
        NumAddAndSub::SharedNumAddAndSub()->addNumber(user.getCoinNum(), user.getPendingLevelReward());
    if (user.getCurrLevelNum() != e.level || user.getExperVal() != e.exper || held != e.coinsAndOwed) {
        r.failure = at + ": torn record: level " + std::to_string(user.getCurrLevelNum()) + " (want " +
                    std::to_string(e.level) + "), experience " + std::to_string(user.getExperVal()) + " (want " +
                    std::to_string(e.exper) + "), coins and owed " + held + " (want " + e.coinsAndOwed + ")";
        return r;
    }
    r.consistent = true;
    return r;
}

}  // namespace store_kill
