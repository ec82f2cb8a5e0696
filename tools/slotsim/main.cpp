// slotsim: plays a video machine many times with the game's own outcome,
// evaluation and settlement code and reports its mathematics. The game's
// services are per process, so parallel workers are processes of this same
// program (started with a hidden --worker flag), each with its own seed
// stream; their exact sums are merged at the end.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimStats.h"
#include "base/Log.h"
#include "bonus/models/BonusRandomPlayer.h"
#include "classic/models/ClassicalProbabilityCtrl.h"
#include "classic/models/ClassicalRound.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"
#include "symbols/Config.h"

// posix_spawn takes the environment as an argument. Passing this one on means a TAMBORO_DATA_DIR
// set for the parent also decides the data folder in its workers.
extern char** environ;

namespace {

// Also serves as MachineResult.status for a target that fails its check before any worker starts,
// so main can return it directly as the exit status.
constexpr int kExitUsage = 2;
// 65536 spins between two "p" lines of a worker. A worker with a smaller share writes none, and
// its part of the bar fills only when the run ends.
constexpr uint64_t kProgressEvery = 1u << 16;
// Bounds both the --classic argument and the loop that --all runs over the models. The usage text
// and the comment on Options::classic spell out 0..10 by hand, so they have to change with it.
constexpr int kClassicModels = 11;

// Filled by parseArgs in both roles. The parent turns these values back into arguments for its
// workers, so an option that affects play must also be added to the argument list in simulate.
struct Options {
    std::string machine;
    int classic = -1;  // a classic model, 0..10
    bool all = false;
    uint64_t spins = 1000000;
    int threads = 0;  // 0: one per core
    uint64_t seed = 0;
    bool seedGiven = false;
    int betIndex = 0;
    bool json = false;
    std::vector<std::string> assets;  // folders searched before the game's data
    // Hidden: run as one worker of a parent.
    bool worker = false;
    uint64_t stream = 0;
    // 0 means not given; the worker then derives a size from its own spin count.
    uint64_t batch = 0;  // paid spins per batch of the interval
};

// Paid spins per batch for a run: a thousand batches, none shorter than a
// thousand spins (the quota cycles are a few hundred spins long).
uint64_t batchSizeFor(uint64_t spins) { return std::max<uint64_t>(1000, spins / 32); }

const char* kUsage =
    "usage: slotsim --machine NAME [--spins N] [--threads T] [--seed S] [--bet-index I] [--assets DIR] [--json]\n"
    "       slotsim --classic MODEL [--spins N] [--threads T] [--seed S] [--bet-index I] [--assets DIR] [--json]\n"
    "       slotsim --all [--spins N] [--threads T] [--seed S] [--bet-index I] [--assets DIR] [--json]\n"
    "  --machine NAME  a video machine (Tamboro, Wolf, Cat, ...; any letter case)\n"
    "  --classic MODEL a classic three-reel model, 0..10 (as the game's --machine classic:MODEL)\n"
    "  --all           every video machine, then every classic model, one after the other\n"
    "  --spins N       paid spins per machine (default 1000000)\n"
    "  --threads T     worker processes (default: one per core)\n"
    "  --seed S        seed of the generator (default: drawn from the system)\n"
    "  --bet-index I   index into the level-1 bet list (default 0)\n"
    "  --assets DIR    read machine and level files from DIR (and the folders below\n"
    "                  it) before the game's own, as the game's --assets does; repeatable\n"
    "  --json          one JSON object per machine (an array with --all)\n"
    "exit status: 0 done, 1 a worker failed, 2 bad arguments or unknown machine\n";

int usageError(const std::string& msg) {
    std::fprintf(stderr, "slotsim: %s\n%s", msg.c_str(), kUsage);
    return kExitUsage;
}

// Accepts decimal digits only. The loop is there because strtoull alone would also take leading
// blanks and a sign, turning "-1" into a huge number. A value above 64 bits sets errno and is
// refused. Null is allowed as input, so callers can pass a missing argument straight in; out is
// written only on success.
bool parseUnsigned(const char* s, uint64_t& out) {
    if (!s || !*s) return false;
    for (const char* p = s; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

// Parses argv; returns -1 to go on, else the exit status.
int parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i onto the option's value, so the main loop does not read it again as an option.
        // When the option is the last argument it returns null, which the callers report as a
        // missing value.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        uint64_t v = 0;
        // Returns 0 at once, so arguments after it are not checked, while a bad argument before it
        // has already ended the parse with status 2.
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--machine") {
            const char* s = value();
            if (!s || !*s) return usageError("--machine needs a machine name");
            o.machine = s;
        } else if (a == "--classic") {
            if (!parseUnsigned(value(), v) || v >= static_cast<uint64_t>(kClassicModels))
                return usageError("--classic needs a classic model from 0 to " + std::to_string(kClassicModels - 1));
            o.classic = static_cast<int>(v);
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--spins") {
            if (!parseUnsigned(value(), v) || v == 0) return usageError("--spins needs a whole number above 0");
            o.spins = v;
        } else if (a == "--threads") {
            if (!parseUnsigned(value(), v) || v == 0 || v > 1024)
                return usageError("--threads needs a whole number from 1 to 1024");
            o.threads = static_cast<int>(v);
        } else if (a == "--seed") {
            if (!parseUnsigned(value(), v)) return usageError("--seed needs a whole number");
            o.seed = v;
            o.seedGiven = true;
        } else if (a == "--bet-index") {
            if (!parseUnsigned(value(), v) || v > 1000) return usageError("--bet-index needs a whole number");
            o.betIndex = static_cast<int>(v);
        } else if (a == "--assets") {
            const char* s = value();
            std::error_code ec;
            if (!s || !*s || !std::filesystem::is_directory(s, ec))
                return usageError("--assets needs a folder" + (s && *s ? std::string(": no folder ") + s : ""));
            o.assets.push_back(s);
        } else if (a == "--worker") {
            // The number becomes the worker's random stream. The flag alone switches main to
            // runWorker, before any seed is drawn or worker started.
            if (!parseUnsigned(value(), v)) return usageError("--worker needs a stream number");
            o.worker = true;
            o.stream = v;
        } else if (a == "--batch") {
            if (!parseUnsigned(value(), v) || v == 0) return usageError("--batch needs a whole number above 0");
            o.batch = v;
        } else {
            return usageError("unknown argument \"" + a + "\"");
        }
    }
    // Counts the kinds of target given; exactly one must remain. Workers pass through the same
    // check, which is why the parent hands them either --machine or --classic and not both.
    const int targets = (o.all ? 1 : 0) + (o.machine.empty() ? 0 : 1) + (o.classic >= 0 ? 1 : 0);
    if (targets > 1) return usageError("give one of --machine, --classic or --all, not both");
    if (targets == 0) return usageError("give --machine NAME or --all, or --classic MODEL");
    return -1;
}

// The folders of --assets and every folder below them, before the game's data.
void useAssetFolders(const Options& o) {
    // Runs in the parent and again in each worker, since the search paths live in the process. It
    // has to come before a slot is built, so that the slot's files are looked up with these
    // folders in place.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    for (const std::string& dir : o.assets) {
        std::vector<std::string> below;
        std::error_code ec;
        // The error_code forms keep an unreadable folder from throwing. An error ends the walk,
        // and the folders found up to then are still used.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) below.push_back(it->path().string());
        // Directory iteration has no defined order. Sorting makes the parent and its workers
        // register the folders in the same order, so they resolve a file name found in two folders
        // alike.
        std::sort(below.begin(), below.end());
        files.addOverridePath(dir);
        for (const std::string& d : below) files.addOverridePath(d);
    }
}

std::string dataDir() {
    // An environment variable that is set but empty counts as not set, and the folder fixed at
    // build time is used.
    if (const char* env = std::getenv("TAMBORO_DATA_DIR"); env && *env) return env;
    return std::string(TAMBORO_ASSET_DIR) + "/data";
}

// --- worker ------------------------------------------------------------------

// A classic model through the classic round driver, over a headless slot's
// own stores.
struct ClassicSim {
    // Members are built in the order they are declared, and prob and round take objects obtained
    // from slot, so slot has to stay first and prob before round.
    HeadlessSlot slot;
    ClassicalProbabilityCtrl prob;
    ClassicalRound round;
    explicit ClassicSim(const std::string& dir)
        : slot(dir), prob(slot.config(), slot.csv()), round(slot.config(), slot.csv(), slot.data(), slot.ledger(), prob) {
        round.setProgressWanted(false);
    }
};

// The classic counterpart of the loop in runWorker, which has already set the log level, seed and
// asset folders before calling it. It speaks the same "p" and "r" lines, so the parent reads both
// kinds of worker alike.
int runClassicWorker(const Options& o) {
    ClassicSim sim(dataDir());
    if (!sim.round.openModel(o.classic)) {
        std::fprintf(stderr, "slotsim worker: classic model %d cannot be played\n", o.classic);
        return 1;
    }
    if (!sim.slot.setBetIndex(o.betIndex)) {
        std::fprintf(stderr, "slotsim worker: bet index %d outside the bet list\n", o.betIndex);
        return 1;
    }
    SimStats stats;
    for (uint64_t i = 0; i < o.spins; ++i) {
        const SpinRound::RoundOutcome r = sim.round.playRound();
        // Leaves without an "r" line and with status 1. Either one makes the parent drop the whole
        // run, so a partial sum does not reach the figures.
        if (!r.bPlayed) {
            std::fprintf(stderr, "slotsim worker: spin %llu could not be played\n", static_cast<unsigned long long>(i));
            return 1;
        }
        stats.add(r);
        if ((i + 1) % kProgressEvery == 0) {
            std::printf("p %llu\n", static_cast<unsigned long long>(i + 1));
            // Stdout is a pipe here and therefore fully buffered; without the flush the parent
            // would see the progress lines late, in large blocks.
            std::fflush(stdout);
        }
    }
    std::printf("r %s\n", stats.serialize().c_str());
    std::fflush(stdout);
    return 0;
}

// Plays one share of the spins and reports on stdout: "p N" for the spins done so far and one
// final "r ..." with the sums. Error text goes to stderr, which the worker shares with the parent.
int runWorker(const Options& o) {
    eng::log::setMinLevel(eng::LogLevel::Warning);
    // The workers of a run share one seed and differ in the stream number, their index from 0.
    // This is done before any game object is built, so nothing can draw from the generator ahead
    // of it.
    RandomSource::useSeed(o.seed, o.stream);
    useAssetFolders(o);
    if (o.classic >= 0) return runClassicWorker(o);
    HeadlessSlot slot(dataDir());
    std::string err;
    if (!slot.open(o.machine, &err)) {
        std::fprintf(stderr, "slotsim worker: %s\n", err.c_str());
        return 1;
    }
    if (!slot.setBetIndex(o.betIndex)) {
        std::fprintf(stderr, "slotsim worker: bet index %d outside the bet list\n", o.betIndex);
        return 1;
    }
    SpinRound& round = slot.round();
    SimStats stats;
    // The parent works the size out from the whole run, not from this worker's share, so every
    // video worker of the run gets the same one. For 1,000,000 spins it is 1,000,000 / 32 =
    // 31,250, however many workers there are.
    stats.batchSize = o.batch ? o.batch : batchSizeFor(o.spins);
    // The machine's bonus game, played by a player who taps at random from
    // the run's own stream, paid as the game pays.
    BonusRandomPlayer bonus(o.machine);
    const bool playBonus = bonus.simulated();
    // Used as a divisor below, so a configured line count of 0 is raised to 1.
    const int lines = std::max(1, slot.config().getGameLineNum());
    for (uint64_t i = 0; i < o.spins; ++i) {
        const SpinRound::RoundOutcome r = round.playRound();
        if (!r.bPlayed) {
            std::fprintf(stderr, "slotsim worker: spin %llu could not be played\n", static_cast<unsigned long long>(i));
            return 1;
        }
        int64_t prize = 0;
        if (playBonus && r.iBonusTriggers > 0) [[unlikely]] {
            // One spin can trigger several bonus games. Each is recorded on its own, for the
            // count, mean and largest prize, and their sum goes into stats.add as part of the paid
            // spin that triggered them.
            for (int g = 0; g < r.iBonusTriggers; ++g) {
                // Passes the bet per line by whole-number division: a total bet of 900 on 9 lines
                // gives 100.
                const int64_t one = bonus.play(lines, r.lBet / lines);
                stats.addBonusGame(one, r.lBet);
                prize = SpinRound::addSat(prize, one);
            }
        }
        stats.add(r, prize);
        if ((i + 1) % kProgressEvery == 0) {
            std::printf("p %llu\n", static_cast<unsigned long long>(i + 1));
            std::fflush(stdout);
        }
    }
    // The parent splits its input at newlines, so the serialized sums must stay on a single line.
    std::printf("r %s\n", stats.serialize().c_str());
    std::fflush(stdout);
    return 0;
}

// --- parent ------------------------------------------------------------------------

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
    uint64_t done = 0;
    bool haveResult = false;
    SimStats stats;
};

std::string selfPath() {
    char buf[4096];
    // readlink does not terminate the string, so one byte is held back for the zero written below.
    // Starting the running executable itself means parent and workers agree on the flags and the
    // result format.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "slotsim";
    buf[n] = 0;
    return buf;
}

class Progress {
public:
    explicit Progress(bool on) : m_on(on) {}
    void show(const std::string& label, uint64_t done, uint64_t total) {
        if (!m_on || total == 0) return;
        const auto now = std::chrono::steady_clock::now();
        // Draws at most every 100 ms. A finished count skips the limit, so the bar does not stop
        // short of 100%.
        if (done < total && now - m_last < std::chrono::milliseconds(100)) return;
        m_last = now;
        const int width = 40;
        // At 250,000 of 1,000,000 spins, 0.25 * 40 gives 10 marks, and the resize pads the rest
        // with blanks to keep the closing bracket in place.
        const int filled = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * width);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(width, ' ');
        std::fprintf(stderr, "\r%-10s [%s] %3d%%", label.c_str(), bar.c_str(),
                     static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total)));
        std::fflush(stderr);
    }
    void finish() {
        if (!m_on) return;
        // Wipes the bar by writing 70 blanks over it: with a label of up to 10 characters the bar
        // takes 58 columns. Results printed afterwards then start on an empty line.
        std::fprintf(stderr, "\r%70s\r", "");
        std::fflush(stderr);
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_last{};
};

// An empty error means success, and only then do figures and spinsPerSecond hold results. The
// machine's description is filled in as the check in simulate proceeds, so a failed result may
// still have it at zero.
struct MachineResult {
    std::string machine;
    int classic = -1;
    std::string error;  // not simulated / failed
    int status = 0;
    SimFigures figures;
    int workers = 0;
    double spinsPerSecond = 0;
    int slotMode = 0;
    int rows = 0;
    int lines = 0;
    bool bonusSimulated = false;
};

// Handles one line a worker wrote; false on a malformed result.
bool workerLine(Worker& w, const std::string& line) {
    if (line.rfind("p ", 0) == 0) {
        // The worker sends its running total, so the value replaces the old one instead of being
        // added to it.
        w.done = std::strtoull(line.c_str() + 2, nullptr, 10);
        return true;
    }
    if (line.rfind("r ", 0) == 0) {
        w.haveResult = w.stats.parse(line.substr(2));
        return w.haveResult;
    }
    return true;
}

// Checks the target in this process, splits the spins over the workers, reads their pipes until
// all have ended, then merges their sums. Problems come back in error and status instead of ending
// the program, which lets --all go on with the next target.
MachineResult simulate(const Options& o, const std::string& machine, int classic, int threads, Progress& progress) {
    MachineResult res;
    res.machine = machine;
    res.classic = classic;
    if (classic >= 0) {
        eng::log::setMinLevel(eng::LogLevel::Warning);
        ClassicSim probe(dataDir());
        if (!probe.round.openModel(classic)) {
            res.error = "classic model " + std::to_string(classic) + " cannot be played";
            res.status = kExitUsage;
            return res;
        }
        // A classic target arrives with an empty name. Taking it from the model before the bet
        // index is checked lets that error message, too, carry a name.
        res.machine = probe.slot.csv().modelInfo().iModelIdx;
        res.lines = probe.slot.config().getGameLineNum();
        res.rows = 3;
        if (!probe.slot.setBetIndex(o.betIndex)) {
            res.error = "bet index " + std::to_string(o.betIndex) + " outside the bet list (0.." +
                        std::to_string(static_cast<int>(probe.slot.betList().size()) - 1) + ")";
            res.status = kExitUsage;
            return res;
        }
    } else {
        // Look the machine over in this process before starting workers.
        eng::log::setMinLevel(eng::LogLevel::Warning);
        // Makes the same checks as the worker, so a bad name or bet index gives one clear message
        // and status 2 instead of a failure from each worker.
        HeadlessSlot probe(dataDir());
        std::string err;
        if (!probe.open(machine, &err)) {
            res.error = err;
            res.status = kExitUsage;
            return res;
        }
        res.slotMode = probe.config().getSlotMode();
        res.rows = probe.config().getReelRowNum();
        res.lines = probe.config().getGameLineNum();
        res.bonusSimulated = BonusRandomPlayer(machine).simulated();
        if (!probe.setBetIndex(o.betIndex)) {
            res.error = "bet index " + std::to_string(o.betIndex) + " outside the bet list (0.." +
                        std::to_string(static_cast<int>(probe.betList().size()) - 1) + ")";
            res.status = kExitUsage;
            return res;
        }
    }

    // No more workers than spins: a share of 0 would be refused by the worker's own --spins check.
    // With 8 threads and 3 spins, 3 workers get one spin each.
    const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(threads), o.spins));
    res.workers = n;
    const std::string self = selfPath();
    std::vector<Worker> workers(static_cast<size_t>(n));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        // Deterministic split: the same spins, seed and worker count give the same sums.
        const uint64_t share = o.spins / static_cast<uint64_t>(n) + (static_cast<uint64_t>(i) < o.spins % n ? 1 : 0);
        // The seed is passed on even when main drew it, so workers do not choose their own. The
        // batch size comes from o.spins and not from share.
        std::vector<std::string> args = {self,
                                         "--worker",
                                         std::to_string(i),
                                         classic >= 0 ? "--classic" : "--machine",
                                         classic >= 0 ? std::to_string(classic) : machine,
                                         "--spins",
                                         std::to_string(share),
                                         "--seed",
                                         std::to_string(o.seed),
                                         "--bet-index",
                                         std::to_string(o.betIndex),
                                         "--batch",
                                         std::to_string(batchSizeFor(o.spins))};
        for (const std::string& dir : o.assets) {
            args.push_back("--assets");
            args.push_back(dir);
        }
        // Points into the strings of args, so args must not grow or change between here and
        // posix_spawn. The closing null is what marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) {
            res.error = "cannot create a pipe";
            res.status = 1;
            return res;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child writes its protocol to stdout, which is tied to the pipe here. The two
        // original descriptors are then closed in the child, since the copy is all it needs.
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addclose(&fa, fds[1]);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        // The parent has to drop its write end. While any copy stays open the pipe does not report
        // its end, and the read loop below would wait forever. Closing it before the next spawn
        // also keeps later workers from inheriting it.
        close(fds[1]);
        // posix_spawn returns the error number itself, hence strerror(rc) and not errno.
        if (rc != 0) {
            close(fds[0]);
            res.error = std::string("cannot start a worker: ") + std::strerror(rc);
            res.status = 1;
            return res;
        }
        workers[static_cast<size_t>(i)].pid = pid;
        workers[static_cast<size_t>(i)].fd = fds[0];
    }

    // Only noted while reading. The loop goes on draining the pipes, because a worker blocked on a
    // full pipe could not exit and the waitpid below would hang.
    bool malformed = false;
    int open = n;
    while (open > 0) {
        // Rebuilt on every pass from the pipes still open. owners runs parallel to pfds and maps
        // each entry back to its worker; the pointers hold because the workers vector no longer
        // changes size.
        std::vector<pollfd> pfds;
        std::vector<Worker*> owners;
        for (auto& w : workers)
            if (w.fd >= 0) {
                pfds.push_back({w.fd, POLLIN, 0});
                owners.push_back(&w);
            }
        // The timeout keeps the loop turning when no worker writes. After an interrupting signal
        // revents is still the 0 set above, so the pass reads nothing and polls again.
        if (poll(pfds.data(), pfds.size(), 200) < 0 && errno != EINTR) break;
        for (size_t k = 0; k < pfds.size(); ++k) {
            // A hang-up can be reported while data is still waiting in the pipe. Hence it leads to
            // a read and not to a close; only a read that returns nothing ends the worker, so its
            // final "r" line is not lost.
            if (!(pfds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[k];
            char buf[4096];
            const ssize_t got = read(w.fd, buf, sizeof buf);
            if (got <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(buf, static_cast<size_t>(got));
            size_t nl;
            // One read may bring several lines or part of one. From "p 65536\np 13" the first line
            // is handled, and "p 13" waits in the buffer for the rest.
            while ((nl = w.buffer.find('\n')) != std::string::npos) {
                if (!workerLine(w, w.buffer.substr(0, nl))) malformed = true;
                w.buffer.erase(0, nl + 1);
            }
        }
        uint64_t done = 0;
        for (const auto& w : workers) done += w.done;
        progress.show(res.machine, done, o.spins);
    }
    // Workers report only at multiples of 65536, so the last reported sum is usually short of the
    // total: a share of 125,000 last reports 65,536.
    progress.show(res.machine, o.spins, o.spins);
    // Taken from before the first worker started until the last pipe ended, so the speed includes
    // the time the workers need to load their data.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    SimStats total;
    bool failed = malformed;
    for (auto& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        // Three things must hold: the worker was not killed by a signal, it returned 0, and its
        // result line was read. One failing worker spoils the run, since the sums would no longer
        // cover the spins asked for.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !w.haveResult) failed = true;
        // Merged in worker order, not in the order they finished, so timing between processes
        // cannot affect the result.
        total.merge(w.stats);
    }
    if (failed) {
        res.error = "a worker failed";
        res.status = 1;
        return res;
    }
    res.figures = SimFigures::from(total);
    res.spinsPerSecond = seconds > 0 ? static_cast<double>(total.paidSpins) / seconds : 0;
    return res;
}

// ordered_json keeps the keys in the order they are set here, which is the order in the output.
// Expects a result without an error.
nlohmann::ordered_json toJson(const MachineResult& r) {
    const SimFigures& f = r.figures;
    nlohmann::ordered_json j;
    j["machine"] = r.machine;
    if (r.classic >= 0) {
        j["classic_model"] = r.classic;
        j["lines"] = r.lines;
    }
    j["paid_spins"] = f.paidSpins;
    // Coin totals can outgrow 64 bits in principle; they are exact integers
    // here, written as JSON numbers.
    j["total_bet"] = nlohmann::ordered_json::parse(f.totalBet);
    j["total_win"] = nlohmann::ordered_json::parse(f.totalWin);
    j["rtp"] = f.rtp;
    // Two numbers in braces become a JSON array, [low, high].
    j["rtp_ci95"] = {f.rtpLow, f.rtpHigh};
    j["rtp_ci95_method"] = "batch means";
    j["rtp_ci95_batches"] = f.batches;
    j["rtp_base"] = f.rtpBase;
    j["rtp_free"] = f.rtpFree;
    // A bonus game that is not played here is no part of rtp: null, never 0.
    j["bonus_simulated"] = r.bonusSimulated;
    if (r.bonusSimulated) {
        j["rtp_bonus"] = f.rtpBonus;
        j["bonus_games"] = f.bonusGames;
        j["bonus_mean_prize"] = f.bonusMeanPrize;
        j["bonus_max_prize"] = f.bonusMaxPrize;
    } else {
        j["rtp_bonus"] = nullptr;
        j["bonus_games"] = nullptr;
        j["bonus_mean_prize"] = nullptr;
        j["bonus_max_prize"] = nullptr;
    }
    j["hit_frequency"] = f.hitFrequency;
    j["free_spin_trigger_rate"] = f.freeSpinRate;
    j["bonus_trigger_rate"] = f.bonusRate;
    j["big_win_rate"] = f.bigWinRate;
    j["mega_win_rate"] = f.megaWinRate;
    j["five_of_kind_rate"] = f.fiveOfKindRate;
    j["max_win"] = f.maxWin;
    j["volatility"] = f.volatility;
    j["workers"] = r.workers;
    // Rounded, but still a floating-point value, so it is written with a decimal point, like
    // 250000.0.
    j["spins_per_second"] = std::round(r.spinsPerSecond);
    return j;
}

std::string grouped(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    std::string s = buf;
    // Works from the right, so a comma already inserted does not shift the places still to come:
    // "1000000" becomes "1000,000" and then "1,000,000". Stopping at i > 0 avoids a leading comma.
    // Written for values that are not negative, as a minus sign would count as a digit.
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
    return s;
}

std::string oneIn(double rate) {
    // Covers an event that did not occur in the run, and keeps the division below away from zero.
    // Otherwise a rate of 0.0043 gives 1 / 0.0043 = 232.6, shown as "1 in 233".
    if (rate <= 0) return "never";
    char buf[32];
    std::snprintf(buf, sizeof buf, "1 in %.0f", 1.0 / rate);
    return buf;
}

// The report for a single target that succeeded; --all uses the table instead. Rates and returns
// are stored as fractions, hence the factors of 100.
void printText(const MachineResult& r, const Options& o) {
    const SimFigures& f = r.figures;
    if (r.classic >= 0)
        std::printf("machine            %s (classic model %d, 3x3, %d lines)\n", r.machine.c_str(), r.classic, r.lines);
    else
        std::printf("machine            %s (%s, %dx5, %d lines)\n", r.machine.c_str(), Config::slotModeText(r.slotMode),
                    r.rows, r.lines);
    std::printf("paid spins         %s\n", grouped(static_cast<double>(f.paidSpins)).c_str());
    std::printf("total bet          %s coins\n", f.totalBet.c_str());
    std::printf("total win          %s coins\n", f.totalWin.c_str());
    std::printf("RTP                %.2f%% (95%% CI %.2f%% .. %.2f%%, batch means over %llu batches)%s\n", 100 * f.rtp,
                100 * f.rtpLow, 100 * f.rtpHigh, static_cast<unsigned long long>(f.batches),
                r.bonusSimulated ? "" : " without the bonus game");
    std::printf("  base game        %.2f%%\n", 100 * f.rtpBase);
    std::printf("  free spins       %.2f%%\n", 100 * f.rtpFree);
    if (r.bonusSimulated)
        std::printf("  bonus games      %.2f%% (mean prize %.2f, largest %.0f x total bet)\n", 100 * f.rtpBonus,
                    f.bonusMeanPrize, f.bonusMaxPrize);
    else
        std::printf("  bonus games      not simulated (the machine's bonus game is not built yet)\n");
    std::printf("hit frequency      %.2f%%\n", 100 * f.hitFrequency);
    std::printf("free spins         %s paid spins (%.1f free spins a series)\n", oneIn(f.freeSpinRate).c_str(),
                f.freeSpinsPerSeries);
    std::printf("bonus game         %s paid spins\n", oneIn(f.bonusRate).c_str());
    std::printf("big wins           %s paid spins\n", oneIn(f.bigWinRate).c_str());
    std::printf("mega wins          %s paid spins\n", oneIn(f.megaWinRate).c_str());
    std::printf("five of a kind     %s paid spins\n", oneIn(f.fiveOfKindRate).c_str());
    std::printf("largest win        %.1f x total bet\n", f.maxWin);
    std::printf("volatility         %.2f (standard deviation of a paid spin's return, in total bets)\n", f.volatility);
    std::printf("workers            %d\n", r.workers);
    std::printf("spins per second   %s\n", grouped(r.spinsPerSecond).c_str());
    std::printf("seed               %llu\n", static_cast<unsigned long long>(o.seed));
}

// The widths must match those in printTableRow, where the unit takes one column: "%7.2f%%" fills
// the 8 of "RTP", and "%8.0fx" the 9 of "max win".
void printTableHeader() {
    std::printf("%-10s %-20s %6s %8s %8s %8s %8s %7s %10s %10s %9s %7s %10s\n", "machine", "mode", "lines", "RTP",
                "base", "free", "bonus", "hits", "free spins", "bonus", "max win", "vol.", "spins/s");
}

std::string modeText(const MachineResult& r) {
    return r.classic >= 0 ? "classic " + std::to_string(r.classic) : std::string(Config::slotModeText(r.slotMode));
}

void printTableRow(const MachineResult& r) {
    // A failed target keeps its first three columns and shows the message in place of the figures,
    // so the table still has a row for it.
    if (!r.error.empty()) {
        std::printf("%-10s %-20s %6d  %s\n", r.machine.c_str(), modeText(r).c_str(), r.lines, r.error.c_str());
        return;
    }
    const SimFigures& f = r.figures;
    char bonus[16];
    if (r.bonusSimulated)
        std::snprintf(bonus, sizeof bonus, "%.2f%%", 100 * f.rtpBonus);
    else
        std::snprintf(bonus, sizeof bonus, "n/s");
    std::printf("%-10s %-20s %6d %7.2f%% %7.2f%% %7.2f%% %8s %6.2f%% %10s %10s %8.0fx %7.2f %10s\n", r.machine.c_str(),
                modeText(r).c_str(), r.lines, 100 * f.rtp, 100 * f.rtpBase, 100 * f.rtpFree, bonus,
                100 * f.hitFrequency, oneIn(f.freeSpinRate).c_str(), oneIn(f.bonusRate).c_str(), f.maxWin, f.volatility,
                grouped(r.spinsPerSecond).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const int parsed = parseArgs(argc, argv, o);
    if (parsed >= 0) return parsed;
    // Has to come before the seed is drawn and other workers are planned: a worker does its own
    // share and starts no processes.
    if (o.worker) return runWorker(o);

    // Joins two 32-bit draws into one 64-bit seed. It is stored in the options, so every worker
    // gets it and the text output can show it for repeating the run.
    if (!o.seedGiven) o.seed = (static_cast<uint64_t>(arc4random()) << 32) | arc4random();
    useAssetFolders(o);
    int threads = o.threads;
    // sysconf returns -1 when it cannot tell, which the clamp turns into one worker. The upper end
    // is the same 1024 that --threads allows.
    if (threads <= 0) threads = static_cast<int>(std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 1024L));

    std::vector<std::string> machines;
    std::vector<int> classics;
    if (o.classic >= 0) classics.push_back(o.classic);
    if (o.all)
        for (int m = 0; m < kClassicModels; ++m) classics.push_back(m);
    // Skipped for a single classic model, which needs no machine name looked up.
    if (o.all || o.classic < 0) {
        eng::log::setMinLevel(eng::LogLevel::Warning);
        HeadlessSlot names(dataDir());
        const std::vector<std::string> known = names.machineNames();
        if (o.all) {
            machines = known;
        } else {
            // Matched as the game matches --machine: letter case aside.
            const int tag = names.lobbyTagOf(o.machine);
            if (tag == 0) {
                std::string list;
                for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
                std::fprintf(stderr, "slotsim: unknown machine \"%s\"; machines: %s\n", o.machine.c_str(),
                             list.c_str());
                return kExitUsage;
            }
            // The name stored for the tag replaces what the user typed, so workers and reports use
            // the same spelling whatever the letter case.
            machines.push_back(names.data().getCsvNameByTag(tag, true, false));
        }
    }

    Progress progress(isatty(STDERR_FILENO) == 1);
    std::vector<MachineResult> results;
    int status = 0;
    if (o.all && !o.json) printTableHeader();
    // A target is either a machine name with -1 or an empty name with a model number. Video
    // machines come first, then the classic models.
    std::vector<std::pair<std::string, int>> targets;
    for (const auto& m : machines) targets.emplace_back(m, -1);
    for (int c : classics) targets.emplace_back("", c);
    for (const auto& [m, classic] : targets) {
        MachineResult r = simulate(o, m, classic, threads, progress);
        progress.finish();
        // Without --all there is exactly one target, so this branch returns from inside the loop,
        // and the code after it serves --all alone.
        if (!o.all) {
            if (!r.error.empty()) {
                std::fprintf(stderr, "slotsim: %s: %s\n", r.machine.c_str(), r.error.c_str());
                return r.status;
            }
            if (o.json)
                std::printf("%s\n", toJson(r).dump().c_str());
            else
                printText(r, o);
            return 0;
        }
        if (!r.error.empty()) {
            // A failure does not stop the other targets, and a later success does not clear it.
            // With several failures the last one decides the exit status.
            if (r.status == kExitUsage || r.status == 1) status = r.status;
            std::fprintf(stderr, "slotsim: %s: %s\n", r.machine.empty() ? m.c_str() : r.machine.c_str(),
                         r.error.c_str());
        }
        if (!o.json) {
            printTableRow(r);
            // Shows each row as soon as its machine is done, even when stdout goes to a file or
            // pipe.
            std::fflush(stdout);
        }
        results.push_back(std::move(r));
    }
    if (o.json) {
        nlohmann::ordered_json arr = nlohmann::ordered_json::array();
        for (const auto& r : results)
            if (r.error.empty()) arr.push_back(toJson(r));
        std::printf("%s\n", arr.dump().c_str());
    } else {
        std::printf("seed %llu, %s paid spins per machine, %d workers\n", static_cast<unsigned long long>(o.seed),
                    grouped(static_cast<double>(o.spins)).c_str(), threads);
    }
    return status;
}
