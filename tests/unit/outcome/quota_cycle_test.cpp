// Quota cycles: exact counts per cycle, positions redrawn per cycle and
// uniform over the cycle, surplus picks dropped, restarts.
#include <gtest/gtest.h>

#include <vector>

#include "OutcomeTestSupport.h"
#include "outcome/ProbCtrlDataTag.h"

namespace {

using outcome_test::chiSquare;
using outcome_test::chiSquareCritical001;

struct CycleCase {
    const char* name;
    int length;
    std::vector<int> counts;
    bool shared;
    std::vector<int> perCycle;  // expected spins of each kind per cycle
};

class CycleCounts : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleCounts, EveryCycleHoldsExactlyItsQuota) {
    const CycleCase& c = GetParam();
    RandomSource::Scope keep;
    RandomSource::useSeed(2024);
    ProbCtrlDataTag cycle;
    cycle.configure(c.length, c.counts.data(), static_cast<int>(c.counts.size()), c.shared);
    std::vector<std::vector<int>> schedules;
    for (int n = 0; n < 40; ++n) {
        std::vector<int> got(c.counts.size(), 0);
        std::vector<int> schedule;
        for (int s = 0; s < std::max(1, c.length); ++s) {
            const unsigned hit = cycle.step();
            if (c.shared) {
                EXPECT_LE(__builtin_popcount(hit), 1) << "shared pool: one outcome a spin";
            }
            for (size_t k = 0; k < c.counts.size(); ++k)
                if (hit & (1u << k)) {
                    ++got[k];
                    schedule.push_back(s * 8 + static_cast<int>(k));
                }
        }
        EXPECT_EQ(got, c.perCycle) << c.name << " cycle " << n;
        schedules.push_back(schedule);
    }
    // Redrawn every cycle: 40 cycles do not all share one schedule.
    if (c.length > 3 && !c.perCycle.empty() && c.perCycle[0] > 0 && c.perCycle[0] < c.length) {
        bool differs = false;
        for (const auto& s : schedules) differs |= s != schedules[0];
        EXPECT_TRUE(differs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quotas, CycleCounts,
    ::testing::Values(CycleCase{"bonus 10;2,0,1,0,0", 10, {2, 0, 1, 0, 0}, true, {2, 0, 1, 0, 0}},
                      // Picks beyond the cycle length are dropped: the later kind loses.
                      CycleCase{"bonus 3;2,2,0,0,0", 3, {2, 2, 0, 0, 0}, true, {2, 1, 0, 0, 0}},
                      CycleCase{"full cycle", 5, {5, 3, 0, 0, 0}, true, {5, 0, 0, 0, 0}},
                      CycleCase{"length 0 never", 0, {1, 1, 1, 1, 1}, true, {0, 0, 0, 0, 0}},
                      CycleCase{"negative length never", -4, {1, 0, 0, 0, 0}, true, {0, 0, 0, 0, 0}},
                      CycleCase{"negative count is none", 6, {-2, 2}, true, {0, 2}},
                      // Tease and big symbol draw from pools of their own.
                      CycleCase{"own pools", 4, {4, 4}, false, {4, 4}},
                      CycleCase{"five of a kind 200;1", 200, {1}, true, {1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(QuotaCycle, PositionsAreUniformOverTheCycle) {
    // One outcome on 1 spin of 8: over many cycles each position is equally
    // likely. Tolerance: chi-square below the 0.1% critical value.
    RandomSource::Scope keep;
    RandomSource::useSeed(77);
    ProbCtrlDataTag cycle;
    const int counts[] = {1};
    cycle.configure(8, counts, 1, true);
    std::vector<double> at(8, 0);
    for (int n = 0; n < 8000; ++n)
        for (int s = 0; s < 8; ++s)
            if (cycle.step()) at[static_cast<size_t>(s)] += 1;
    int df = 0;
    const double chi = chiSquare(at, std::vector<double>(8, 1.0 / 8), &df);
    EXPECT_LT(chi, chiSquareCritical001(df));
}

TEST(QuotaCycle, SharedPoolsSplitPositionsEvenly) {
    // Kinds 1 and 2 with 3 each of 6: each position goes to kind 1 half the time.
    RandomSource::Scope keep;
    RandomSource::useSeed(78);
    ProbCtrlDataTag cycle;
    const int counts[] = {3, 3};
    cycle.configure(6, counts, 2, true);
    std::vector<double> kind1(6, 0);
    const int cycles = 6000;
    for (int n = 0; n < cycles; ++n)
        for (int s = 0; s < 6; ++s)
            if (cycle.step() & 1u) kind1[static_cast<size_t>(s)] += 1;
    for (double k : kind1) EXPECT_NEAR(k / cycles, 0.5, 0.03);  // about 4.6 standard errors
}

TEST(QuotaCycle, ListsRestartAndRedraw) {
    RandomSource::Scope keep;
    RandomSource::useSeed(5);
    ProbCtrlDataTag cycle;
    const int counts[] = {2, 1};
    cycle.configure(10, counts, 2, true);
    EXPECT_EQ(cycle.position(), -1);
    EXPECT_TRUE(cycle.due());
    const unsigned first = cycle.step();
    EXPECT_EQ(cycle.position(), 1);
    // Used entries leave their list.
    int remaining = 3 - (first ? 1 : 0);
    EXPECT_EQ(static_cast<int>(cycle.list(1).size() + cycle.list(2).size()), remaining);
    for (int s = 1; s < 10; ++s) {
        const unsigned hit = cycle.step();
        if (hit) --remaining;
        EXPECT_EQ(static_cast<int>(cycle.list(1).size() + cycle.list(2).size()), remaining);
    }
    EXPECT_EQ(remaining, 0);
    cycle.restart();
    EXPECT_EQ(cycle.position(), -1);
    cycle.step();
    EXPECT_EQ(cycle.position(), 1);
}

TEST(QuotaCycle, OverlongCycleIsClamped) {
    outcome_test::LogCapture log;
    ProbCtrlDataTag cycle;
    const int counts[] = {1};
    cycle.configure(2000000000, counts, 1, true);
    EXPECT_EQ(cycle.length(), ProbCtrlDataTag::kMaxLength);
    EXPECT_TRUE(log.contains("clamped"));
}

}  // namespace
