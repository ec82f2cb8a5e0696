#include "symbols/SpinSettlement.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

WinAmount SpinSettlement::lineWin(const std::vector<LineInfoTag>& lines, int64_t betPerLine, const Config& cfg) {
    WinAmount win;
    if (betPerLine <= 0) return win;
    for (const auto& rec : lines) {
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
    if (!size.bCelebrateFive) logic.removeAnimationOrEffectTypeToSymbolEffectType(EFFECT_FIVE_OF_KIND);
}

SpinSettlement::SpinSettlement(GameLineLogic* logic, Config* cfg, DataCenter* data)
    : m_logic(logic), m_config(cfg), m_data(data) {}

GameLineLogic& SpinSettlement::logic() const { return m_logic ? *m_logic : *GameLineLogic::SharedLineInfo(); }
Config& SpinSettlement::config() const { return m_config ? *m_config : *Config::SharedConfig(); }
DataCenter& SpinSettlement::data() const { return m_data ? *m_data : *DataCenter::SharedDataCenter(); }

WinAmount SpinSettlement::calculateLastWinCoin() {
    Config& cfg = config();
    const WinAmount win = lineWin(logic().validLines(), cfg.getCurrBetValue(), cfg);
    if (!win.isZero()) {
        const std::string coins = win.toString();
        DataCenter& dc = data();
        dc.addLastWin(coins);
        dc.addTotalCoinNum(coins);
    }
    if (cfg.getSlotMode() == SLOT_MODE_DOWN) m_dropModeWin += win;
    return win;
}

SpinSettlement::WinSize SpinSettlement::addLastWinSomeEffect(const WinAmount& win) {
    Config& cfg = config();
    const WinAmount& judged = cfg.getSlotMode() == SLOT_MODE_DOWN ? m_dropModeWin : win;
    const WinSize size = classifyWin(judged, cfg.getCurrBetValue(), cfg.getGameLineNum());
    applyWinSize(logic(), size);
    if (size.effect == EFFECT_BIGWIN || size.effect == EFFECT_MEGAWIN)
        data().setBigOrMegaWinNum(judged.toInt64Saturated());
    return size;
}

bool SpinSettlement::inFreeSpins() const { return data().getCurrSpinMode() == SPIN_MODE_FREE; }

void SpinSettlement::awardFreeSpins() {
    GameLineLogic& l = logic();
    l.addFreeSpinCount();
    data().setCurrSpinMode(SPIN_MODE_FREE);
    l.removeAnimationOrEffectType(EFFECT_FREE_SPIN_OVER);
}

bool SpinSettlement::takeFreeSpin() {
    GameLineLogic& l = logic();
    l.subOnceFreeSpinCount();
    if (l.getFreeSpinCount() == 0 && l.getNextFreeTimes() == 0 && inFreeSpins()) {
        l.addAnimationOrEffectType(EFFECT_FREE_SPIN_OVER);
        return true;
    }
    return false;
}

void SpinSettlement::endFreeSpinSeries() { data().setCurrSpinMode(SPIN_MODE_NORMAL); }

void SpinSettlement::applyPresentedEffect(SymbolLinkTypeTag effect) {
    if (effect == EFFECT_FREE_SPIN)
        awardFreeSpins();
    else if (effect == EFFECT_FREE_SPIN_OVER)
        endFreeSpinSeries();
}
