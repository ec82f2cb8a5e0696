/*
 * Plays spins as a phase machine over the generator, the line evaluator, the ledger and the
 * settlement. Beginning a spin takes the bet or a free spin and enters Spinning; settling pays the
 * window and enters Presenting; presenting the queued effects one by one leads back to Ready.
 * Outside drop mode a spin shows a result built earlier, usually while the previous spin settled.
 * In drop mode the window is built as the spin begins, and each explosion refills it and enters
 * Cascading, which calls for another settle. playRound() drives the same steps without a screen.
 */
#include "outcome/SpinRound.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "outcome/SpinLedger.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {
bool transformingMode(TYPE_SLOT_GAME_MODE mode) {
    return mode == SLOT_MODE_CHANGE_TO_WILD || mode == SLOT_MODE_CHANGE_TO_BIG_WILD ||
           mode == SLOT_MODE_CHANGE_TO_SMALL_WILD;
}
// A cascade longer than this ends (logged): every step explodes at least one
// cell, so only a broken generator gets near it.
constexpr int kMaxDropSteps = 100000;
}  // namespace

SpinRound::SpinRound(SlotServices& services)
    : m_config(services.config()),
      m_data(services.data()),
      m_lines(services.lines()),
      m_prob(services.prob()),
      m_ledger(services.ledger()),
      m_settlement(services.lines(), services.config(), services.data()) {}

// ---------------------------------------------------------------------------
// Preparing results

void SpinRound::buildAndEvaluate() {
    // A fresh matrix has had no transformation, so both flags start clear; the callers decide
    // afterwards whether to transform at once or leave it owed.
    m_transformed = false;
    m_transformOwed = false;
    m_prob.SlotProbabilityCtrl();
    m_lines.lineLogicCalculate();
    if (m_reelLengths) m_lines.setReelLenght();
}

bool SpinRound::dropMode() const { return m_config.getSlotMode() == SLOT_MODE_DOWN; }

void SpinRound::buildDropResult() {
    // The window falls in fresh: what an earlier evaluation left pending
    // belongs to no spin.
    for (int e = 0; e < kEffectKindCount; ++e)
        m_lines.removeAnimationOrEffectTypeToSymbolEffectType(static_cast<SymbolLinkTypeTag>(e));
    m_prob.SlotProbabilityCtrl();
    m_lines.lineLogicCalculate();
    m_dropDirty = false;
    m_dropStepCount = 0;
    m_dropStep = DropCascade::Step();
    m_settlement.resetDropModeWin();
}

// Turns the winning lines of the settled window into the next window: collects their cells,
// refills the columns with draws passed through the outcome generator, and writes the result to
// the symbol table. It does not evaluate the new window; the dirty flag leaves that to the next
// settle.
void SpinRound::explode() {
    m_dropStep = DropCascade::collect(m_lines.validLines(), m_config.getReelRowNum());
    // The floor of 1 also catches a negative count, which the cast would turn into a huge range:
    // -1 would become 4294967295.
    const uint32_t kinds = static_cast<uint32_t>(std::max(1, m_config.getSymbolTypeNum()));
    DropCascade::refill(m_dropStep, m_config.kindGrid(), [this, kinds](int column) {
        const int drawn = static_cast<int>(RandomSource::below(kinds));
        return m_prob.oneSymbolProbCtrl(column, drawn);
    });
    // The step stores its window column first, while the symbol table takes the row first.
    for (int c = 0; c < kReelCols; ++c)
        for (int r = 0; r < m_dropStep.iRows; ++r) m_config.saveSelValidSymbolType(r, c, m_dropStep.kinds[c][r]);
    m_dropDirty = true;
    m_phase = Phase::Cascading;
}

// Applies the mode's wild change to the prepared matrix. Only when the generator really picked
// something are the lines calculated again and the effect added; otherwise the first evaluation
// stands and m_transformed stays false.
void SpinRound::transform() {
    m_transformOwed = false;
    const TYPE_SLOT_GAME_MODE mode = m_config.getSlotMode();
    if (mode == SLOT_MODE_CHANGE_TO_WILD || mode == SLOT_MODE_CHANGE_TO_BIG_WILD) {
        m_prob.changeToWildProbCtrl();
        if (!m_prob.getChangeReelIdx().empty()) {
            m_lines.repetCalcLineInfo();
            m_lines.addAnimationOrEffectType(CHANGET_TO_WILD);
            m_transformed = true;
        }
    } else if (mode == SLOT_MODE_CHANGE_TO_SMALL_WILD) {
        m_prob.changeToMultiWildProbCtrl();
        if (!m_prob.getVecStructChangeMultiWild().empty()) {
            m_lines.repetCalcLineInfo();
            m_lines.addAnimationOrEffectType(CHANGET_TO_MULTI_WILD);
            m_transformed = true;
        }
    }
}

void SpinRound::prepareNextResult() {
    buildAndEvaluate();
    transform();
}

void SpinRound::prepareOpeningResult() {
    m_phase = Phase::Ready;
    m_levelledUp = false;
    // A drop spin builds its window when it begins.
    if (dropMode()) return;
    buildAndEvaluate();
    // Left owed rather than run now: until it runs, m_transformed is false and
    // reevaluatePrepared() still accepts the result. begin() runs it once the spin is certain to
    // be played.
    m_transformOwed = transformingMode(m_config.getSlotMode());
}

void SpinRound::reevaluatePrepared() {
    if (m_phase == Phase::Spinning || m_transformed) {
        eng::log::error("SpinRound::reevaluatePrepared: the prepared result is %s; not evaluated again",
                        m_transformed ? "transformed already" : "being spun");
        return;
    }
    // Only the evaluation fills the pending set before a spin begins; its
    // findings of the matrix as it was go.
    for (int e = 0; e < kEffectKindCount; ++e)
        m_lines.removeAnimationOrEffectTypeToSymbolEffectType(static_cast<SymbolLinkTypeTag>(e));
    m_lines.lineLogicCalculate();
    if (m_reelLengths) m_lines.setReelLenght();
}

// ---------------------------------------------------------------------------
// The phases

int64_t SpinRound::totalBet() const { return stake(m_config.getCurrBetValue(), m_config.getGameLineNum()); }

bool SpinRound::inFreeSpins() const { return m_settlement.inFreeSpins(); }

int SpinRound::freeSpinsLeft() const { return m_lines.getFreeSpinCount(); }

SpinRound::SpinStart SpinRound::beginSpin() { return begin(true); }

// Each refusal returns before the phase changes and with bPlayed unset, so callers must check that
// flag. `screen` only decides whether the balance texts are filled in; playRound() passes false to
// skip that work.
SpinRound::SpinStart SpinRound::begin(bool screen) {
    SpinStart s;
    if (m_phase == Phase::Spinning || m_phase == Phase::Cascading) {
        eng::log::error("SpinRound::beginSpin: the last spin has not been settled; nothing played");
        return s;
    }
    if (m_lines.getEffectTypeSize() > 0) {
        eng::log::error("SpinRound::beginSpin: %d effects of the last spin are still to be presented; nothing played",
                        m_lines.getEffectTypeSize());
        return s;
    }
    const bool free = inFreeSpins();
    s.bFree = free;
    s.lBetPerLine = m_config.getCurrBetValue();
    s.iLines = m_config.getGameLineNum();
    if (screen) s.sBalanceBefore = m_ledger.balance();

    if (free) {
        if (freeSpinsLeft() < 1) {
            eng::log::error("SpinRound::beginSpin: free spins run but none is left; back to normal spins");
            m_settlement.endFreeSpinSeries();
            if (screen) s.sBalanceAfter = s.sBalanceBefore;
            return s;
        }
        if (m_transformOwed) transform();
        // The series end follows this spin's own window.
        if (dropMode()) buildDropResult();
        s.bSeriesEnd = m_settlement.takeFreeSpin();
        s.iFreeSpinsLeft = freeSpinsLeft();
    } else {
        const int64_t bet = stake(s.lBetPerLine, s.iLines);
        // charge() takes amounts above 0 only, so a missing bet or line count has to stop here.
        if (bet <= 0) {
            eng::log::error("SpinRound::beginSpin: no bet (empty bet list or no lines); nothing played");
            if (screen) s.sBalanceAfter = s.sBalanceBefore;
            return s;
        }
        // The charge is the first change a paid spin makes. If it fails, the prepared result and
        // any owed transformation wait untouched for the next attempt.
        if (!m_ledger.charge(bet)) {
            s.bShortOfCoins = true;
            if (screen) s.sBalanceAfter = s.sBalanceBefore;
            return s;
        }
        s.lTotalBet = bet;
        // The last win starts afresh with every paid spin; one the balance
        // cannot cover leaves it as it was.
        m_ledger.clearLastWin();
        if (m_transformOwed) transform();  // before the level-up joins the pending effects
        if (dropMode()) buildDropResult();
        if (m_progress) {
            s.lExperienceGain = DataCenter::getSpinExperience(bet);
            if (m_data.addCurrLevelExper(s.lExperienceGain)) {
                s.bLevelUp = true;
                s.lNewLevel = m_data.getCurrLevelIdx();
                s.sLevelReward = std::to_string(std::max(0, m_data.getCurrLevelRow().iLevelReward));
                m_lines.addAnimationOrEffectType(EFFECT_LEVELUP);
            }
        }
    }
    // Free spins are counted here too, although only paid ones earn experience above.
    if (m_progress) m_data.addTotalSpinNum();
    // One save: a process that dies from here on keeps the charge.
    m_ledger.save();

    s.bPlayed = true;
    m_phase = Phase::Spinning;
    m_free = free;
    // Settling pays from these copies and not from the current configuration, so a bet or line
    // count changed after this point cannot alter what the spin pays.
    m_betPerLine = s.lBetPerLine;
    m_lineCount = s.iLines;
    m_levelledUp = s.bLevelUp;
    if (!free) m_settlement.resetDropModeWin();
    if (screen) s.sBalanceAfter = m_ledger.balance();
    return s;
}

SpinRound::SpinResult SpinRound::settle() { return settleSpin(true); }

SpinRound::SpinResult SpinRound::settleSpin(bool screen) {
    SpinResult r;
    // A drop spin passes this check several times: from Spinning for its first window, then from
    // Cascading after each refill.
    if (m_phase != Phase::Spinning && m_phase != Phase::Cascading) {
        eng::log::error("SpinRound::settle: no spin has begun; nothing settled");
        return r;
    }
    if (dropMode()) return settleDropStep(screen);
    r.bSettled = true;
    r.bFree = m_free;

    // The reels stop on the prepared result: pay it at the bet it was charged at.
    r.win = m_settlement.calculateLastWinCoin(m_betPerLine);
    m_ledger.credit(r.win);
    // A win is the player's from here on: a kill before the next spin must
    // not take it back.
    if (!r.win.isZero()) m_ledger.save();
    // The ledger has received the exact amount; lWin is a copy capped to 64 bits for callers that
    // want a plain integer.
    r.lWin = r.win.toInt64Saturated();
    const SpinSettlement::WinSize size = m_settlement.addLastWinSomeEffect(r.win, m_betPerLine, m_lineCount);
    r.winSize = size.effect;
    r.fWinRatio = size.fRatio;
    countWinningLines(r);
    m_lines.saveCurrSpinAllEffectData();
    // Copied now because prepareNextResult() below evaluates another matrix with the same
    // evaluator, after which its valid lines no longer belong to this spin. The winning lines are
    // counted above for the same reason.
    if (screen) m_settledLines = m_lines.validLines();

    applyLevelUpLadder(r);

    // The next result is built while this one's effects are presented.
    prepareNextResult();

    listEffects(r);
    m_phase = Phase::Presenting;
    return r;
}

// Free-spin and bonus records are not counted as winning lines, nor are combinations whose pay is
// 0. The five-of-a-kind flag is set from the effect type alone, whatever the line pays.
void SpinRound::countWinningLines(SpinResult& r) const {
    for (const LineInfoTag& rec : m_lines.validLines()) {
        if (rec.iEffectType == EFFECT_FIVE_OF_KIND) r.bFiveOfKind = true;
        if (rec.iEffectType != EFFECT_FREE_SPIN && rec.iEffectType != EFFECT_BONUS &&
            m_config.getSymbolPay(rec.iSymbolType, rec.iSymbolNum) > 0)
            ++r.iWinningLines;
    }
}

// After a level-up the new level's ladder applies; the spin itself was paid
// at its charged bet.
void SpinRound::applyLevelUpLadder(SpinResult& r) {
    if (!m_levelledUp) return;
    m_config.getBetCoinNum();
    const int size = static_cast<int>(m_config.getCurrBetList().size());
    const int idx = m_data.getLastBetValueIdx();
    // The saved index may not fit the new ladder. With 5 bets, index 7 becomes 4 and index -1
    // becomes 0; an empty ladder leaves the index alone, since clamping needs a valid upper bound.
    if (size > 0 && (idx < 0 || idx >= size)) m_data.setLastBetValueIdx(std::clamp(idx, 0, size - 1));
    r.bBetLadderChanged = true;
    r.iBetIndex = m_data.getLastBetValueIdx();
    r.lNextTotalBet = totalBet();
    // Cleared so that later steps of the same cascade do not report the ladder change again.
    m_levelledUp = false;
}

void SpinRound::listEffects(SpinResult& r) const {
    // Presentation order: the kind values; drop mode shows the free-spin
    // award before the explosion.
    r.effects.iCount = 0;
    for (SymbolLinkTypeTag e : m_lines.currSpinEffects()) {
        if (r.effects.iCount >= kEffectKindCount) break;
        // Insertion sort into the fixed array: with 2 and 5 listed, a 3 is appended, the 5 moves
        // one place right and the 3 takes its slot, giving 2, 3, 5.
        int i = r.effects.iCount++;
        while (i > 0 && r.effects.items[i - 1] > e) {
            r.effects.items[i] = r.effects.items[i - 1];
            --i;
        }
        r.effects.items[i] = e;
        if (e == EFFECT_BONUS) r.bBonus = true;
        if (e == EFFECT_FREE_SPIN) r.iFreeSpinsAwarded = m_lines.getCurrFreeSpinEffectTimes();
    }
    if (!dropMode()) return;
    int boom = -1, free = -1;
    for (int i = 0; i < r.effects.iCount; ++i) {
        if (r.effects.items[i] == EFFECT_DOWN_MODE_EXPLOSION && boom < 0) boom = i;
        if (r.effects.items[i] == EFFECT_FREE_SPIN && free < 0) free = i;
    }
    // The second test also covers a missing free-spin award, whose index is -1.
    if (boom < 0 || free < boom) return;
    // Moves the award into the explosion's place and shifts what lay between by one. With the
    // explosion at 1 and the award at 3, entries 1 and 2 move to 2 and 3, and the award lands at
    // 1. Only the list in the result is reordered, not the evaluator's queue.
    for (int i = free; i > boom; --i) r.effects.items[i] = r.effects.items[i - 1];
    r.effects.items[boom] = EFFECT_FREE_SPIN;
}

// Settles one window of a cascade. Each step is paid and credited on its own, while the win size
// is decided once, at the last step. No next result is prepared here, because a drop spin builds
// its window when it begins.
SpinRound::SpinResult SpinRound::settleDropStep(bool screen) {
    SpinResult r;
    r.bSettled = true;
    r.bFree = m_free;
    // A refilled window is evaluated as it now lies; the first drop was
    // evaluated when it was built.
    if (m_dropDirty) {
        m_lines.lineLogicCalculate();
        m_dropDirty = false;
    }
    r.iDropStep = ++m_dropStepCount;
    if (m_dropStepCount >= kMaxDropSteps && m_lines.checkDropOverForModeTwo()) {
        eng::log::error("SpinRound: cascade stopped after %d steps", m_dropStepCount);
        // With the explosion gone, the check further down finds the cascade over, so this step is
        // settled as the last one and still gets its win size.
        m_lines.removeAnimationOrEffectTypeToSymbolEffectType(EFFECT_DOWN_MODE_EXPLOSION);
    }

    r.win = m_settlement.calculateLastWinCoin(m_betPerLine);  // adds to the cascade's win
    m_ledger.credit(r.win);
    if (!r.win.isZero()) m_ledger.save();
    r.lWin = r.win.toInt64Saturated();
    r.cascadeWin = m_settlement.getDropModeWin();
    // Despite its name, checkDropOverForModeTwo() returns true while another explosion is due,
    // hence the negation.
    r.bCascadeOver = !m_lines.checkDropOverForModeTwo();
    if (r.bCascadeOver) {
        // One win size for the whole cascade.
        const SpinSettlement::WinSize size = m_settlement.addLastWinSomeEffect(r.win, m_betPerLine, m_lineCount);
        r.winSize = size.effect;
        r.fWinRatio = size.fRatio;
        // The total is cleared only after it has been copied to cascadeWin and the win size has
        // been decided.
        m_settlement.resetDropModeWin();
    }
    countWinningLines(r);
    m_lines.saveCurrModeTwoEffectData();
    if (screen) m_settledLines = m_lines.validLines();

    applyLevelUpLadder(r);
    listEffects(r);
    // A free-spin award of an earlier step was counted when it was presented.
    if (!r.effects.contains(EFFECT_FREE_SPIN)) r.iFreeSpinsAwarded = 0;
    m_phase = Phase::Presenting;
    return r;
}

// Looks at the next effect without removing it; effectPresented() does the removal, so the two
// must be called in turn. EFFECT_IDLE means either that nothing is left or that a refilled window
// has to be settled first, and the phase tells which.
SymbolLinkTypeTag SpinRound::nextEffect() {
    // The refilled window settles first; the rest of the queue waits for it.
    if (m_phase == Phase::Cascading) return EFFECT_IDLE;
    if (m_lines.getEffectTypeSize() == 0) {
        if (m_phase == Phase::Presenting) m_phase = Phase::Ready;
        return EFFECT_IDLE;
    }
    return m_lines.getOneEffectType();
}

void SpinRound::effectPresented(SymbolLinkTypeTag effect) {
    const std::vector<SymbolLinkTypeTag>& queue = m_lines.currSpinEffects();
    if (!queue.empty() && queue.front() == effect) {
        m_lines.removeUsedEffectType();
    } else if (std::find(queue.begin(), queue.end(), effect) != queue.end()) {
        // Effects may be presented out of queue order, since listEffects() sorts only its own
        // copy.
        m_lines.removeAnimationOrEffectType(effect);
    } else {
        eng::log::error("SpinRound::effectPresented: effect %d is not queued; ignored", static_cast<int>(effect));
        return;
    }
    if (effect == EFFECT_DOWN_MODE_EXPLOSION && dropMode()) {
        explode();
        // Returning here keeps the phase at Cascading even if the queue is now empty, so the spin
        // cannot become Ready before the refilled window is paid.
        return;
    }
    m_settlement.applyPresentedEffect(effect);
    if (m_lines.getEffectTypeSize() == 0 && m_phase == Phase::Presenting) m_phase = Phase::Ready;
}

// Stops when the queue is empty, but also as soon as an explosion starts a new step, because
// nextEffect() then returns EFFECT_IDLE. settleCascade() looks at the phase to tell the two apart.
void SpinRound::presentAll() {
    for (SymbolLinkTypeTag e = nextEffect(); e != EFFECT_IDLE; e = nextEffect()) effectPresented(e);
}

// Settles a whole spin and merges its steps into one result; outside drop mode the loop does not
// run. Wins, winning lines and awarded free spins are added up: steps paying 50, 20 and 0 give a
// win of 70 over three drop steps.
SpinRound::SpinResult SpinRound::settleCascade(RoundOutcome& round) {
    SpinResult all = settleSpin(false);
    presentAll();
    if (dropMode()) ++round.iDropSteps;
    while (m_phase == Phase::Cascading) {
        const SpinResult s = settleSpin(false);
        presentAll();
        ++round.iDropSteps;
        all.win += s.win;
        all.iWinningLines += s.iWinningLines;
        all.bBonus = all.bBonus || s.bBonus;
        all.bFiveOfKind = all.bFiveOfKind || s.bFiveOfKind;
        all.iFreeSpinsAwarded += s.iFreeSpinsAwarded;
        // Taken from the latest step and not combined, because only the last step of a cascade
        // carries the win size for all of it.
        all.winSize = s.winSize;
        all.fWinRatio = s.fWinRatio;
        all.bCascadeOver = s.bCascadeOver;
        all.cascadeWin = s.cascadeWin;
        all.iDropStep = s.iDropStep;
    }
    // Computed again from the exact sum, since the value copied from the first step covers that
    // step alone.
    all.lWin = all.win.toInt64Saturated();
    return all;
}

SpinRound::RoundOutcome SpinRound::playRound() {
    RoundOutcome r;
    // begin() would take a free spin here instead of a bet, and the round would be recorded
    // without its stake.
    if (inFreeSpins()) {
        eng::log::error("SpinRound::playRound during free spins; nothing played");
        return r;
    }
    const SpinStart paid = begin(false);
    if (!paid.bPlayed) return r;
    auto count = [&r](const SpinResult& s) {
        if (s.bBonus) ++r.iBonusTriggers;
        if (s.winSize == EFFECT_BIGWIN) ++r.iBigWins;
        if (s.winSize == EFFECT_MEGAWIN) ++r.iMegaWins;
        if (s.bFiveOfKind) ++r.iFiveOfKinds;
    };
    // This also presents the effects, so they have been applied before the loop below asks whether
    // free spins are running.
    const SpinResult base = settleCascade(r);
    r.bPlayed = true;
    r.lBet = paid.lTotalBet;
    r.lBaseWin = base.lWin;
    r.bFreeSpinTrigger = base.iFreeSpinsAwarded > 0;
    count(base);
    while (inFreeSpins()) {
        // Bounds a series that keeps being extended. Ending it explicitly leaves the machine in
        // normal spins, so the next playRound() is not refused.
        if (freeSpinsLeft() < 1 || r.iFreeSpins >= kMaxSeriesSpins) {
            eng::log::error("SpinRound: free-spin series stopped after %d spins with %d left", r.iFreeSpins,
                            freeSpinsLeft());
            m_settlement.endFreeSpinSeries();
            break;
        }
        // A refused spin would leave the series running and this loop turning without progress.
        if (!begin(false).bPlayed) break;
        const SpinResult s = settleCascade(r);
        ++r.iFreeSpins;
        // lWin may already be at the 64-bit limit, where a plain addition would overflow.
        r.lFreeWin = addSat(r.lFreeWin, s.lWin);
        count(s);
    }
    return r;
}
