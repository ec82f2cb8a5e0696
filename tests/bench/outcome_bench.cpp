// Speed of one paid spin, prepared and evaluated, on a 30-line 3x5 machine
// (Japan) and a 50-line 4x5 machine (Sparta), with the fast seedable
// generator and with the system's generator; and of a whole round (paid
// spin, settlement and any free-spin series) through the round driver.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"
#include "symbols/SpinSettlement.h"

namespace {

std::unique_ptr<HeadlessSlot> openMachine(const char* name, bool fast, benchmark::State& state) {
    eng::log::setMinLevel(eng::LogLevel::Warning);
    if (fast)
        RandomSource::useSeed(1);
    else
        RandomSource::useSystem();
    auto slot = std::make_unique<HeadlessSlot>(std::string(TAMBORO_ASSET_DIR) + "/data");
    std::string err;
    if (!slot->open(name, &err)) {
        state.SkipWithError(err.c_str());
        return nullptr;
    }
    return slot;
}

// SlotProbabilityCtrl, lineLogicCalculate (and the mode's wild
// transformation) and the line pay.
void preparedSpin(benchmark::State& state, const char* machine, bool fast) {
    auto slot = openMachine(machine, fast, state);
    if (!slot) return;
    SpinRound& round = slot->round();
    const Config& cfg = slot->config();
    const GameLineLogic& lines = slot->lines();
    const int64_t bet = cfg.getCurrBetValue();
    int64_t paid = 0;
    for (auto _ : state) {
        round.prepareNextResult();
        paid += SpinSettlement::lineWin(lines.validLines(), bet, cfg).toInt64Saturated();
    }
    benchmark::DoNotOptimize(paid);
    state.SetItemsProcessed(state.iterations());
    state.counters["lines"] = static_cast<double>(cfg.getGameLineNum());
    RandomSource::useSystem();
}

void playRound(benchmark::State& state, const char* machine, bool fast) {
    auto slot = openMachine(machine, fast, state);
    if (!slot) return;
    SpinRound& round = slot->round();
    int64_t won = 0;
    for (auto _ : state) won += round.playRound().total();
    benchmark::DoNotOptimize(won);
    state.SetItemsProcessed(state.iterations());
    RandomSource::useSystem();
}

}  // namespace

BENCHMARK_CAPTURE(preparedSpin, 30lines_3x5_fast, "Japan", true);
BENCHMARK_CAPTURE(preparedSpin, 50lines_4x5_fast, "Sparta", true);
BENCHMARK_CAPTURE(preparedSpin, 30lines_3x5_system, "Japan", false)->Iterations(20000);
BENCHMARK_CAPTURE(preparedSpin, 50lines_4x5_system, "Sparta", false)->Iterations(20000);
BENCHMARK_CAPTURE(playRound, 30lines_3x5_fast, "Japan", true);
BENCHMARK_CAPTURE(playRound, 50lines_4x5_fast, "Sparta", true);

BENCHMARK_MAIN();
