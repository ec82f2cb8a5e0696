// The simulator's drop-mode figures against a literal step-by-step replay
// of the same seeded run: each step's pay summed by hand, every survivor
// checked where it slid, the win size judged on the cascade's total.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "outcome/HeadlessSlot.h"
#include "outcome/RandomSource.h"
#include "outcome/SpinLedger.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {

// Returns what slotsim wrote to standard output; its error output is thrown away and its exit
// status is not looked at. If the pipe can't be opened the result is empty, which the caller's
// json::parse rejects by throwing.
std::string slotsimOut(const std::string& args) {
    const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slotsim " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// Europe as packaged, but without bonus symbols: the simulator plays a
// bonus game from the run's own stream, which a replay of the lines alone
// would not follow.
std::filesystem::path europeWithoutBonus() {
    const std::filesystem::path data = std::filesystem::path(TAMBORO_ASSET_DIR) / "data";
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("drop_sim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(data / "Cvs_Config_Europe.csv");
    std::ofstream out(dir / "Cvs_Config_Europe.csv");
    std::string line;
    while (std::getline(in, line)) {
        // The key is the text before the first comma. On a line without one, find returns npos and
        // substr yields the whole line, so such a line is copied as it stands.
        const std::string key = line.substr(0, line.find(','));
        if (key == "comm_bonus_prob")
            line = key + ",-1;-1;-1;-1;-1";
        else if (key == "bonus_prob")
            line = key + ",150;0;0;0;0;0";
        out << line << "\n";
    }
    std::filesystem::copy_file(data / "each_level_experience.csv", dir / "each_level_experience.csv",
                               std::filesystem::copy_options::overwrite_existing);
    return dir;
}

struct Reference {
    uint64_t paid = 0;
    int64_t bet = 0;
    int64_t win = 0;
    uint64_t freeTriggers = 0;
    uint64_t bigWins = 0;
    uint64_t megaWins = 0;
    uint64_t steps = 0;
    uint64_t longestCascade = 0;
};

// One spin, settled step by step.
void playSpin(HeadlessSlot& slot, Reference& ref, int64_t& roundWin, bool& awarded) {
    SpinRound& round = slot.round();
    Config& cfg = slot.config();
    const int rows = cfg.getReelRowNum();
    const SpinRound::SpinStart s = round.beginSpin();
    ASSERT_TRUE(s.bPlayed);
    // Added for free spins too, with whatever stake beginSpin reports for them.
    ref.bet += s.lTotalBet;
    int64_t cascade = 0;
    uint64_t steps = 0;
    for (;;) {
        const SpinRound::SpinResult r = round.settle();
        ASSERT_TRUE(r.bSettled);
        ++steps;
        // The step's pay is rebuilt from its line records: a multiplier of 2, a symbol pay of 5
        // and 10 per line add 2 * 5 * 10 = 100. Free spin and bonus records are left out of the
        // sum.
        int64_t pay = 0;
        for (const LineInfoTag& rec : round.settledLines())
            if (rec.iEffectType != EFFECT_FREE_SPIN && rec.iEffectType != EFFECT_BONUS)
                pay += rec.lWildMulti * cfg.getSymbolPay(rec.iSymbolType, rec.iSymbolNum) * s.lBetPerLine;
        ASSERT_EQ(r.lWin, pay) << "step " << steps;
        cascade += pay;
        if (r.bCascadeOver) {
            // Judged once, on the cascade's total.
            const int64_t total = s.lBetPerLine * s.iLines;
            // The larger threshold is tested first, and both include their limit. With a total bet
            // of 100, a cascade of 1200 is mega, 600 to 1199 big, 1 to 599 normal and 0 idle.
            const SymbolLinkTypeTag size = cascade >= 12 * total  ? EFFECT_MEGAWIN
                                           : cascade >= 6 * total ? EFFECT_BIGWIN
                                           : cascade > 0          ? EFFECT_NORMAL_WIN
                                                                  : EFFECT_IDLE;
            ASSERT_EQ(r.winSize, size);
            if (size == EFFECT_BIGWIN) ++ref.bigWins;
            if (size == EFFECT_MEGAWIN) ++ref.megaWins;
        } else {
            // A step that is not the last must report no size, or one cascade could be counted as
            // several wins.
            ASSERT_EQ(r.winSize, EFFECT_IDLE);
        }
        // The window before the explosion and the cells it takes.
        int before[kMaxReelRows][kReelCols];
        // Flags rather than a count, so a cell shared by two winning lines is taken out once.
        bool gone[kMaxReelRows][kReelCols] = {};
        // Copied before the effects are presented, since the survivors are compared with it after
        // the window has moved.
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c < kReelCols; ++c) before[row][c] = cfg.getCellKind(row, c);
        for (const LineInfoTag& rec : round.settledLines())
            for (int i = 0; i < rec.vecMatrixPos.size(); ++i)
                gone[rec.vecMatrixPos.cells[i].iRow][rec.vecMatrixPos.cells[i].iReel] = true;
        // Each effect is acknowledged before the next is asked for, and cascading() is read only
        // once none is left.
        for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect()) {
            if (e == EFFECT_FREE_SPIN) awarded = true;
            round.effectPresented(e);
        }
        if (!round.cascading()) break;
        // Survivors keep their order and close up towards row 0. If only row 0 of three goes, the
        // old row 1 must now be in row 0 and the old row 2 in row 1; the refilled row 2 is not
        // checked.
        for (int c = 0; c < kReelCols; ++c) {
            int to = 0;
            for (int row = 0; row < rows; ++row) {
                if (gone[row][c]) continue;
                ASSERT_EQ(cfg.getCellKind(to, c), before[row][c]) << "column " << c << " row " << row;
                ++to;
            }
        }
    }
    ref.steps += steps;
    if (steps > ref.longestCascade) ref.longestCascade = steps;
    // Added to, not set: the caller passes the same total through a paid spin and its free spins.
    roundWin += cascade;
}

TEST(DropSimulation, TheSimulatorsFiguresAreTheStepByStepSums) {
    constexpr int kSpins = 3000;
    constexpr uint64_t kSeed = 11;
    const std::filesystem::path dir = europeWithoutBonus();
    const nlohmann::json sim =
        nlohmann::json::parse(slotsimOut("--machine Europe --spins " + std::to_string(kSpins) + " --seed " +
                                         std::to_string(kSeed) + " --threads 1 --json --assets " + dir.string()));
    ASSERT_EQ(sim["paid_spins"].get<uint64_t>(), static_cast<uint64_t>(kSpins));

    // The simulator's single worker plays stream 0 of the seed.
    RandomSource::Scope keep;
    // Both runs must draw the same numbers in the same order; one extra draw here would shift
    // every later spin.
    RandomSource::useSeed(kSeed, 0);
    HeadlessSlot slot(dir.string());
    ASSERT_TRUE(slot.open("Europe"));
    ASSERT_EQ(slot.config().getSlotMode(), SLOT_MODE_DOWN);
    ASSERT_TRUE(slot.setBetIndex(0));
    Reference ref;
    for (int i = 0; i < kSpins; ++i) {
        int64_t roundWin = 0;
        bool awarded = false;
        playSpin(slot, ref, roundWin, awarded);
        // A failed ASSERT inside playSpin leaves only that function, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // Saved before the free spins run, because they can set awarded again and a retrigger must
        // not count as a trigger of the paid spin.
        const bool triggered = awarded;
        while (slot.round().inFreeSpins()) {
            playSpin(slot, ref, roundWin, awarded);
            if (HasFatalFailure()) return;
        }
        ++ref.paid;
        ref.win += roundWin;
        if (triggered) ++ref.freeTriggers;
    }
    std::filesystem::remove_all(dir);
    EXPECT_GT(ref.longestCascade, 2u) << "the run holds cascades of several steps";
    EXPECT_EQ(sim["total_bet"].get<int64_t>(), ref.bet);
    EXPECT_EQ(sim["bonus_trigger_rate"].get<double>(), 0.0);
    EXPECT_EQ(sim["total_win"].get<int64_t>(), ref.win);
    // Rates are per paid spin, though big and mega wins made in free spins count in the
    // numerators.
    const double n = static_cast<double>(ref.paid);
    EXPECT_DOUBLE_EQ(sim["free_spin_trigger_rate"].get<double>(), static_cast<double>(ref.freeTriggers) / n);
    EXPECT_DOUBLE_EQ(sim["big_win_rate"].get<double>(), static_cast<double>(ref.bigWins) / n);
    EXPECT_DOUBLE_EQ(sim["mega_win_rate"].get<double>(), static_cast<double>(ref.megaWins) / n);
}

}  // namespace
