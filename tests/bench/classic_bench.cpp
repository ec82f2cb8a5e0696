// Speed of the classic three-reel machines: building one result, and a
// whole round (paid spin, settlement and any free-spin series) through the
// classic round driver, as slotsim --classic plays them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "classic/models/ClassicalProbabilityCtrl.h"
#include "classic/models/ClassicalRound.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/RandomSource.h"

namespace {

// Member order matters: prob is built from slot, and round from both, and they are destroyed in
// reverse.
struct Classic {
    HeadlessSlot slot{std::string(TAMBORO_ASSET_DIR) + "/data"};
    ClassicalProbabilityCtrl prob{slot.config(), slot.csv()};
    ClassicalRound round{slot.config(), slot.csv(), slot.data(), slot.ledger(), prob};
};

// Null means the skip is already reported and the caller must return. The seed is set on every
// call, before the model is built, so that repeated calls start alike.
std::unique_ptr<Classic> openModel(int model, benchmark::State& state) {
    eng::log::setMinLevel(eng::LogLevel::Warning);
    RandomSource::useSeed(1);
    auto c = std::make_unique<Classic>();
    c->round.setProgressWanted(false);
    if (!c->round.openModel(model)) {
        state.SkipWithError("classic model cannot be played");
        return nullptr;
    }
    return c;
}

void buildResult(benchmark::State& state, int model) {
    auto c = openModel(model, state);
    if (!c) return;
    // The model was opened before the loop, so that cost is not timed.
    for (auto _ : state) c->prob.SlotClassicalProbabilityCtrl(false, false);
    benchmark::DoNotOptimize(c->prob.totalSpinCount());
    state.SetItemsProcessed(state.iterations());
    RandomSource::useSystem();
}

void playRound(benchmark::State& state, int model) {
    auto c = openModel(model, state);
    if (!c) return;
    // Summed and handed to DoNotOptimize so that the results count as used and the work cannot be
    // dropped.
    int64_t won = 0;
    for (auto _ : state) won += c->round.playRound().total();
    benchmark::DoNotOptimize(won);
    state.SetItemsProcessed(state.iterations());
    RandomSource::useSystem();
}

}  // namespace

// The middle name becomes part of the benchmark's name, as in buildResult/jackpot_5lines; the
// number is passed as model.
BENCHMARK_CAPTURE(buildResult, jackpot_5lines, 0);
BENCHMARK_CAPTURE(buildResult, bonus_5lines, 4);
BENCHMARK_CAPTURE(playRound, jackpot_5lines, 0);
BENCHMARK_CAPTURE(playRound, bonus_5lines, 4);
BENCHMARK_CAPTURE(playRound, spin_till_win_3lines, 7);

BENCHMARK_MAIN();
