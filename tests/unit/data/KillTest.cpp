// A child process spins through the player's save operations until it is
// killed with SIGKILL at a random moment; after every kill the store must
// reopen with a consistent state that is no older than the last save the
// child finished (support/StoreKillScript.h; the store-killrun tool runs the
// same rounds by the thousand). The child is this test binary started again;
// it runs its loop before main.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "support/StoreKillScript.h"

namespace {

const bool kChildStarted = store_kill::runChildIfAsked();

TEST(PlayerStoreKill, StoreReopensWithTheLastSavedConsistentState) {
    (void)kChildStarted;
    data_test::ScratchDir dir;
    data_test::FileScope files({dir.path()}, dir.path());
    data_test::writeFile(dir.path() + CsvUtil::kExperienceFile, store_kill::quickLevelTable());
    const std::string storePath = dir.path() + "player.sqlite";
    CsvUtil csv;
    const std::vector<EachLevelInfo> table = csv.getVecLevelExperienceValue();
    ASSERT_EQ(static_cast<int>(table.size()), DataCenter::mapTotalLevelNum());
    store_kill::Ledger ledger(table);

    const unsigned seedValue = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("kill timing seed " + std::to_string(seedValue));
    std::mt19937 rng(seedValue);
    // Even rounds kill at any moment from the start, opening and seeding
    // included; odd rounds first wait for a finished save, so the child is
    // surely inside its loop.
    std::uniform_int_distribution<int> anyMomentMs(0, 150);
    std::uniform_int_distribution<int> inLoopMs(0, 80);

    int lastSpins = 0;
    long highestLevel = 1;
    for (int round = 0; round < 24; ++round) {
        const bool inLoop = round % 2 == 1;
        const int runMs = inLoop ? inLoopMs(rng) : anyMomentMs(rng);
        const store_kill::Round r =
            store_kill::killAndCheck(storePath, dir.path(), runMs, inLoop, lastSpins, ledger, "--gtest_filter=-*");
        ASSERT_TRUE(r.consistent) << "round " << round << ": " << r.failure;
        lastSpins = r.spins;
        highestLevel = std::max(highestLevel, r.level);
    }
    EXPECT_GT(highestLevel, 1) << "the rounds should cover level-ups";
}

}  // namespace
