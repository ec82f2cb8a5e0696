#include "outcome/SpinRound.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "outcome/ProbabilityCtrl.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

SpinRound::SpinRound() : SpinRound(Services{}, Balance::Store) {}

SpinRound::SpinRound(Services services, Balance balance)
    : m_services(services), m_mode(balance), m_settlement(services.lines, services.config, services.data) {}

Config& SpinRound::config() const { return m_services.config ? *m_services.config : *Config::SharedConfig(); }
GameLineLogic& SpinRound::lines() const {
    return m_services.lines ? *m_services.lines : *GameLineLogic::SharedLineInfo();
}
ProbabilityCtrl& SpinRound::prob() const {
    return m_services.prob ? *m_services.prob : *ProbabilityCtrl::SharedProbaInfo();
}
DataCenter& SpinRound::data() const { return m_services.data ? *m_services.data : *DataCenter::SharedDataCenter(); }

void SpinRound::prepareNextResult() {
    ProbabilityCtrl& p = prob();
    GameLineLogic& l = lines();
    p.SlotProbabilityCtrl();
    l.lineLogicCalculate();
    if (m_reelLengths) l.setReelLenght();
    const TYPE_SLOT_GAME_MODE mode = config().getSlotMode();
    if (mode == SLOT_MODE_CHANGE_TO_WILD || mode == SLOT_MODE_CHANGE_TO_BIG_WILD) {
        p.changeToWildProbCtrl();
        if (!p.getChangeReelIdx().empty()) {
            l.repetCalcLineInfo();
            l.addAnimationOrEffectType(CHANGET_TO_WILD);
        }
    } else if (mode == SLOT_MODE_CHANGE_TO_SMALL_WILD) {
        p.changeToMultiWildProbCtrl();
        if (!p.getVecStructChangeMultiWild().empty()) {
            l.repetCalcLineInfo();
            l.addAnimationOrEffectType(CHANGET_TO_MULTI_WILD);
        }
    }
}

int64_t SpinRound::totalBet() const {
    const Config& c = config();
    const int64_t bet = c.getCurrBetValue();
    const int64_t lineCount = c.getGameLineNum();
    if (bet <= 0 || lineCount <= 0) return 0;
    return bet > INT64_MAX / lineCount ? INT64_MAX : bet * lineCount;
}

bool SpinRound::inFreeSpins() const { return m_settlement.inFreeSpins(); }

int SpinRound::freeSpinsLeft() const { return lines().getFreeSpinCount(); }

bool SpinRound::charge(int64_t bet) {
    if (m_mode == Balance::Memory) {
        if (m_balance < bet) return false;
        m_balance -= bet;
        return true;
    }
    DataCenter& d = data();
    const std::string cost = std::to_string(bet);
    if (NumAddAndSub::SharedNumAddAndSub()->subNumber(d.getTotalCoinNum(), cost) == NumAddAndSub::kCoinNull)
        return false;
    return d.subTotalCoinNum(cost);
}

SpinRound::SpinOutcome SpinRound::paidSpin() {
    SpinOutcome out;
    if (inFreeSpins()) {
        eng::log::error("SpinRound::paidSpin during free spins; nothing played");
        return out;
    }
    const int64_t bet = totalBet();
    if (bet <= 0) {
        eng::log::error("SpinRound::paidSpin: no bet (empty bet list or no lines); nothing played");
        return out;
    }
    // The last win starts afresh with every paid spin; a spin the balance
    // cannot cover leaves it as it was.
    if (!charge(bet)) return out;
    if (m_mode == Balance::Memory)
        m_lastWin = WinAmount();
    else
        data().cleanLastWin();
    out = showPreparedResult(false);
    out.lBet = bet;
    return out;
}

SpinRound::SpinOutcome SpinRound::freeSpin() {
    if (!inFreeSpins() || freeSpinsLeft() < 1) return SpinOutcome{};
    const bool last = m_settlement.takeFreeSpin();
    SpinOutcome out = showPreparedResult(true);
    out.bSeriesEnd = last;
    return out;
}

SpinRound::SpinOutcome SpinRound::showPreparedResult(bool free) {
    SpinOutcome out;
    out.bPlayed = true;
    out.bFree = free;
    GameLineLogic& l = lines();
    if (m_mode == Balance::Store) {
        // The play screen counts and saves at every spin start. The memory
        // mode keeps the player's record out of it (and its 32-bit spin
        // count out of a billion-spin run).
        DataCenter& d = data();
        d.addTotalSpinNum();
        d.saveSpinResultToXml();
    }

    // The reels stop on the prepared result: pay it.
    WinAmount win;
    if (m_mode == Balance::Memory) {
        win = SpinSettlement::lineWin(l.validLines(), config().getCurrBetValue(), config());
        m_lastWin += win;
        m_balance = addSat(m_balance, win.toInt64Saturated());
        const SpinSettlement::WinSize size =
            SpinSettlement::classifyWin(win, config().getCurrBetValue(), config().getGameLineNum());
        SpinSettlement::applyWinSize(l, size);
        out.winSize = size.effect;
    } else {
        win = m_settlement.calculateLastWinCoin();
        out.winSize = m_settlement.addLastWinSomeEffect(win).effect;
    }
    out.lWin = win.toInt64Saturated();
    for (const LineInfoTag& rec : l.validLines())
        if (rec.iEffectType == EFFECT_FIVE_OF_KIND) out.bFiveOfKind = true;

    l.saveCurrSpinAllEffectData();
    // The next result is built while this one's effects are presented.
    prepareNextResult();

    for (SymbolLinkTypeTag e : l.currSpinEffects()) {
        out.effects |= 1u << static_cast<unsigned>(e);
        if (e == EFFECT_BONUS) out.bBonus = true;
    }
    if (out.effects & (1u << EFFECT_FREE_SPIN)) out.iFreeSpinsAwarded = l.getCurrFreeSpinEffectTimes();
    // Present the queue in order; off screen only the free-spin award and
    // the series end change state.
    while (l.getEffectTypeSize() > 0) {
        const SymbolLinkTypeTag e = l.getOneEffectType();
        l.removeUsedEffectType();
        m_settlement.applyPresentedEffect(e);
    }
    return out;
}

SpinRound::RoundOutcome SpinRound::playRound() {
    RoundOutcome r;
    const SpinOutcome paid = paidSpin();
    if (!paid.bPlayed) return r;
    r.bPlayed = true;
    r.lBet = paid.lBet;
    r.lBaseWin = paid.lWin;
    r.bFreeSpinTrigger = paid.iFreeSpinsAwarded > 0;
    auto count = [&r](const SpinOutcome& s) {
        if (s.bBonus) ++r.iBonusTriggers;
        if (s.winSize == EFFECT_BIGWIN) ++r.iBigWins;
        if (s.winSize == EFFECT_MEGAWIN) ++r.iMegaWins;
        if (s.bFiveOfKind) ++r.iFiveOfKinds;
    };
    count(paid);
    while (inFreeSpins()) {
        if (freeSpinsLeft() < 1 || r.iFreeSpins >= kMaxSeriesSpins) {
            eng::log::error("SpinRound: free-spin series stopped after %d spins with %d left", r.iFreeSpins,
                            freeSpinsLeft());
            m_settlement.endFreeSpinSeries();
            break;
        }
        const SpinOutcome s = freeSpin();
        ++r.iFreeSpins;
        r.lFreeWin = addSat(r.lFreeWin, s.lWin);
        count(s);
    }
    return r;
}
