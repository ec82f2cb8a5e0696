// store-killrun [--kills N] [--seed S] [--dir DIR] [--quiet]
//
// Kills a child that plays and saves spins N times at random moments and
// checks after each kill that the store reopens with exactly one finished
// save's state. Prints "N kills, M consistent restarts"; exits 1 when any
// restart was not consistent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "platform/FileUtils.h"
#include "support/StoreKillScript.h"
#include "support/TempDir.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: store-killrun [--kills N] [--seed S] [--dir DIR] [--quiet]\n"
                 "  --kills N  kill rounds (default 1000)\n"
                 "  --seed S   seed of the kill timings (default: random, printed)\n"
                 "  --dir DIR  directory for the store (default: a new temporary one, removed after)\n"
                 "  --quiet    print only failures and the summary\n");
}

bool parseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    store_kill::runChildIfAsked();

    long long kills = 1000;
    long long seed = -1;
    std::string dir;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long v = 0;
        if (a == "--kills" && i + 1 < argc && parseInt(argv[i + 1], v) && v > 0) {
            kills = v;
            ++i;
        } else if (a == "--seed" && i + 1 < argc && parseInt(argv[i + 1], v) && v >= 0) {
            seed = v;
            ++i;
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }
    if (seed < 0) seed = std::random_device{}();

    std::optional<test_support::TempDir> scratch;
    if (dir.empty()) {
        scratch.emplace("store-killrun");
        dir = scratch->path();
    }
    if (dir.empty()) {
        std::fprintf(stderr, "store-killrun: cannot make a temporary directory\n");
        return 2;
    }
    if (dir.back() != '/') dir += '/';
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string storePath = dir + "player.sqlite";
    std::filesystem::remove(storePath, ec);
    std::filesystem::remove(storePath + "-wal", ec);
    std::filesystem::remove(storePath + "-shm", ec);
    {
        FILE* f = std::fopen((dir + CsvUtil::kExperienceFile).c_str(), "wb");
        const std::string table = store_kill::quickLevelTable();
        if (!f || std::fwrite(table.data(), 1, table.size(), f) != table.size()) {
            std::fprintf(stderr, "store-killrun: cannot write the level table into %s\n", dir.c_str());
            if (f) std::fclose(f);
            return 2;
        }
        std::fclose(f);
    }
    eng::log::setMinLevel(eng::LogLevel::Warning);
    eng::FileUtils::getInstance().setSearchPaths({dir});
    CsvUtil csv;
    store_kill::Ledger ledger(csv.getVecLevelExperienceValue());

    if (!quiet) std::printf("store-killrun: %lld kills, seed %lld, store %s\n", kills, seed, storePath.c_str());
    std::mt19937 rng(static_cast<unsigned>(seed));
    // As in the unit test: even rounds kill at any moment from the start
    // (opening and seeding included), odd ones after a finished save.
    std::uniform_int_distribution<int> anyMomentMs(0, 150);
    std::uniform_int_distribution<int> inLoopMs(0, 80);
    long long consistent = 0;
    int lastSpins = 0;
    long highestLevel = 1;
    for (long long round = 0; round < kills; ++round) {
        const bool inLoop = round % 2 == 1;
        const int runMs = inLoop ? inLoopMs(rng) : anyMomentMs(rng);
        const store_kill::Round r = store_kill::killAndCheck(storePath, dir, runMs, inLoop, lastSpins, ledger);
        if (r.consistent) {
            ++consistent;
            lastSpins = r.spins;
            highestLevel = std::max(highestLevel, r.level);
        } else {
            std::printf("round %lld: %s\n", round, r.failure.c_str());
            // Go on from what the store holds, so one fault is reported once.
            lastSpins = std::max(lastSpins, r.spins);
        }
        if (!quiet && (round + 1) % 100 == 0)
            std::printf("  %lld kills, %d spins saved, level %ld\n", round + 1, lastSpins, highestLevel);
        std::fflush(stdout);
    }
    std::printf("%lld kills, %lld consistent restarts\n", kills, consistent);
    return consistent == kills ? 0 : 1;
}
