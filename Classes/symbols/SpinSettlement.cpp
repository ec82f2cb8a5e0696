/*
 * Turns the evaluated lines of a spin into a coin win, picks the win-size effect for it and
 * switches the free-spin mode on and off. Line records and pending effects sit in the logic, the
 * spin mode in the data store, and the running cascade total here. In drop mode
 * calculateLastWinCoin must run before addLastWinSomeEffect, because the second judges the total
 * that the first adds to.
 */
#include "symbols/SpinSettlement.h"

#include "data/DataCenter.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

WinAmount SpinSettlement::lineWin(const std::vector<LineInfoTag>& lines, int64_t betPerLine, const Config& cfg) {
    WinAmount win;
    if (betPerLine <= 0) return win;
    for (const auto& rec : lines) {
        // Triggers are skipped before the pay lookup, so they add nothing even if their kind has a
        // pay.
        if (rec.iEffectType == EFFECT_FREE_SPIN || rec.iEffectType == EFFECT_BONUS) continue;
        const int rate = cfg.getSymbolPay(rec.iSymbolType, rec.iSymbolNum);
        if (rate == 0) continue;
        win += WinAmount::linePay(rec.lWildMulti, rate, betPerLine);
    }
    return win;
}

SpinSettlement::WinSize SpinSettlement::classifyWin(const WinAmount& win, int64_t betPerLine, int lineCount) {
    WinSize size;
    if (win.isZero()) return size;
    const WinAmount total = WinAmount::times(WinAmount::fromInt(betPerLine), lineCount);
    if (total.isZero()) {
        // No stake to compare with: an ordinary win, never a celebration.
        size.effect = EFFECT_NORMAL_WIN;
        return size;
    }
    size.fRatio = win.toDouble() / total.toDouble();
    // Mega is tested first because such a win passes the big test too. With bet 10 on 20 lines the
    // total is 200: a win of 2400 is mega, 1200 is big, and 200 is normal with no five-of-a-kind
    // celebration.
    if (WinAmount::times(total, kMegaWinRatio) <= win)
        size.effect = EFFECT_MEGAWIN;
    else if (WinAmount::times(total, kBigWinRatio) <= win)
        size.effect = EFFECT_BIGWIN;
    else
        size.effect = EFFECT_NORMAL_WIN;
    size.bCelebrateFive = total < win;
    return size;
}

void SpinSettlement::applyWinSize(GameLineLogic& logic, const WinSize& size) {
    if (size.effect != EFFECT_IDLE) logic.addAnimationOrEffectType(size.effect);
    // Also runs when there is no win, as the default size has the flag off.
    if (!size.bCelebrateFive) logic.removeAnimationOrEffectTypeToSymbolEffectType(EFFECT_FIVE_OF_KIND);
}

SpinSettlement::SpinSettlement(GameLineLogic& logic, Config& cfg, DataCenter& data)
    : m_logic(logic), m_config(cfg), m_data(data) {}

WinAmount SpinSettlement::calculateLastWinCoin(int64_t betPerLine) {
    const WinAmount win = lineWin(m_logic.validLines(), betPerLine, m_config);
    if (m_config.getSlotMode() == SLOT_MODE_DOWN) m_dropModeWin += win;
    return win;
}

SpinSettlement::WinSize SpinSettlement::addLastWinSomeEffect(const WinAmount& win, int64_t betPerLine, int lineCount) {
    const WinAmount& judged = m_config.getSlotMode() == SLOT_MODE_DOWN ? m_dropModeWin : win;
    const WinSize size = classifyWin(judged, betPerLine, lineCount);
    applyWinSize(m_logic, size);
    if (size.effect == EFFECT_BIGWIN || size.effect == EFFECT_MEGAWIN)
        m_data.setBigOrMegaWinNum(judged.toInt64Saturated());
    return size;
}

bool SpinSettlement::inFreeSpins() const { return m_data.getCurrSpinMode() == SPIN_MODE_FREE; }

void SpinSettlement::awardFreeSpins() {
    m_logic.addFreeSpinCount();
    m_data.setCurrSpinMode(SPIN_MODE_FREE);
    // An award may come while the series end is still queued; left there, it would return to
    // normal mode with spins unplayed.
    m_logic.removeAnimationOrEffectType(EFFECT_FREE_SPIN_OVER);
}

bool SpinSettlement::takeFreeSpin() {
    m_logic.subOnceFreeSpinCount();
    if (m_logic.getFreeSpinCount() == 0 && m_logic.getNextFreeTimes() == 0 && inFreeSpins()) {
        m_logic.addAnimationOrEffectType(EFFECT_FREE_SPIN_OVER);
        return true;
    }
    return false;
}

void SpinSettlement::endFreeSpinSeries() { m_data.setCurrSpinMode(SPIN_MODE_NORMAL); }

void SpinSettlement::applyPresentedEffect(SymbolLinkTypeTag effect) {
    if (effect == EFFECT_FREE_SPIN)
        awardFreeSpins();
    else if (effect == EFFECT_FREE_SPIN_OVER)
        endFreeSpinSeries();
}
