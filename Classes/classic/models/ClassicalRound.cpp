/*
 * Plays rounds on the classic machine: it turns the built grid into the window the player sees,
 * takes the bet or a free spin, scores the pay lines and credits the win. openModel loads a model
 * and prepares the first result; after that beginSpin and settle must alternate, guarded by
 * m_spinning. settle ends by building the next spin's result, so the free-spin flags it leaves
 * behind shape that result. Wins of a free-spin series gather in m_freeTotal and are paid once at
 * its end, and playRound runs the whole sequence without a screen.
 */
#include "classic/models/ClassicalRound.h"

#include <algorithm>

#include "base/Log.h"
#include "classic/models/ClassicalProbabilityCtrl.h"
#include "data/DataCenter.h"
#include "outcome/RandomSource.h"
#include "outcome/SpinLedger.h"
#include "symbols/Config.h"

namespace {

int64_t addSat(int64_t a, int64_t b) { return SpinRound::addSat(a, b); }

int64_t mulSat(int64_t a, int64_t b) {
    // A zero or negative factor gives 0, and a product past INT64_MAX stops there. The test
    // divides because the overflowing multiplication itself would be undefined.
    if (a <= 0 || b <= 0) return 0;
    return a > INT64_MAX / b ? INT64_MAX : a * b;
}

bool fillsReel(const SymbolInfo& s) { return s.iSymbolType == CLASSICAL_SYMBOL_WILD && s.stcWildInfo.bWildFill; }

const SymbolInfo kBlank{};

}  // namespace

ClassicalRound::ClassicalRound(Config& config, CsvUtil& csv, DataCenter& data, SpinLedger& ledger,
                               ClassicalProbabilityCtrl& prob)
    : m_config(config), m_csv(csv), m_data(data), m_ledger(ledger), m_prob(prob) {
    for (auto& row : m_cell)
        for (auto& cell : row) cell = &kBlank;
    // The bonus multiplier is drawn from the game's one random source too.
    m_config.setRandomSource([] { return RandomSource::next32(); });
}

bool ClassicalRound::openModel(int model) {
    if (Config::getFileNameByMode(model).empty()) {
        eng::log::error("classic: no model %d (0..10)", model);
        return false;
    }
    m_config.setEnumGameMode(GAME_MODE_CLASSICAL);
    m_config.setEnumClassicalGameMode(model);
    m_config.readModelInfo(model);  // also clears the generator
    // A series still running is dropped here without its total being paid, so a caller that wants
    // it paid has to finish it before changing models.
    m_spinning = m_spinFree = m_freeRunning = m_wildFree = m_spinTillWin = false;
    m_freeLeft = m_seriesSpins = m_saveCounter = 0;
    m_bonusMultiplier = 1;
    m_freeTotal = 0;
    if (m_config.getNormalSymbolTypeInfo().empty()) {
        eng::log::error("classic: model %d (%s) has no ordinary symbol; not playable", model,
                        Config::getFileNameByMode(model).c_str());
        return false;
    }
    prepareNextResult();
    return true;
}

void ClassicalRound::prepareNextResult() {
    m_prob.SlotClassicalProbabilityCtrl(m_wildFree, m_spinTillWin);
    loadResult();
}

int64_t ClassicalRound::currentBet() const { return m_config.getCurrBetValue(); }

int64_t ClassicalRound::firstBet() const {
    const std::vector<int>& list = m_config.getCurrBetList();
    return list.empty() ? 0 : list.front();
}

int64_t ClassicalRound::spinCost() const { return mulSat(10, currentBet()); }

// ---------------------------------------------------------------------------
// The window

int ClassicalRound::nudgeOf(const SymbolInfo (&column)[3]) {
    // Uses the directions stored in the symbols as they are. loadResult calls the other overload
    // with directions in which the random ones are already settled.
    const SymbolInfo* const cells[3] = {&column[0], &column[1], &column[2]};
    const int ways[3] = {column[0].iMoveDirection, column[1].iMoveDirection, column[2].iMoveDirection};
    return nudgeOf(cells, ways);
}

void ClassicalRound::applyNudge(const SymbolInfo (&column)[3], int nudge, SymbolInfo (&shown)[3]) {
    const SymbolInfo* const cells[3] = {&column[0], &column[1], &column[2]};
    int from[3];
    shownRows(cells, nudge, from);
    for (int row = 0; row < 3; ++row) shown[row] = from[row] < 0 ? kBlank : column[from[row]];
}

int ClassicalRound::nudgeOf(const SymbolInfo* const (&column)[3], const int (&ways)[3]) {
    // Only a reel with a blank in the middle can nudge. 1 brings the top symbol to the middle and
    // -1 the bottom one.
    if (column[1]->iSymbolType != CLASSICAL_SYMBOL_NULL) return 0;
    int nudge = 0;
    const SymbolInfo& top = *column[2];
    if (top.iSymbolType != CLASSICAL_SYMBOL_NULL &&
        (fillsReel(top) || ways[2] == MOVE_DIRECTION_1 || ways[2] == MOVE_DIRECTION_3))
        nudge = 1;
    // The top symbol has priority: when both ends could move, the nudge stays 1.
    const SymbolInfo& bottom = *column[0];
    if (bottom.iSymbolType != CLASSICAL_SYMBOL_NULL &&
        (fillsReel(bottom) || ways[0] == MOVE_DIRECTION_2 || ways[0] == MOVE_DIRECTION_3))
        nudge = nudge == 1 ? 1 : -1;
    return nudge;
}

void ClassicalRound::shownRows(const SymbolInfo* const (&column)[3], int nudge, int (&from)[3]) {
    if (nudge == 0) {
        for (int row = 0; row < 3; ++row) from[row] = row;
    } else {
        // A nudged reel shows only the symbol that moved, and -1 stands for a blank. A filling
        // wild above a blank middle gives nudge 1 and rows {-1, 2, -1}, which the fill below turns
        // into {2, 2, 2}.
        from[0] = from[2] = -1;
        from[1] = nudge > 0 ? 2 : 0;
    }
    // A filling wild on the middle row covers the reel.
    if (fillsReel(*column[from[1]])) from[0] = from[2] = from[1];
}

const SymbolInfo& ClassicalRound::shownCell(int row, int reel) const {
    const int from = m_shownFrom[row][reel];
    return from < 0 ? kBlank : spinResult().stcSymbols[from][reel];
}

const Sel_symbols_matrix_info& ClassicalRound::spinResult() const {
    // Copied only when asked for (the screen): a simulated round reads the
    // cells where the builder left them.
    if (m_resultStale) {
        // The copy gets the settled directions in place of the random ones, so the screen sees the
        // same nudges that are scored. Once settle has returned, this yields the next spin's
        // result, so the played window has to be read before that.
        m_result = m_config.getSelSymbolsInfo();
        for (int row = 0; row < 3; ++row)
            for (int reel = 0; reel < 3; ++reel)
                m_result.stcSymbols[row][reel].iMoveDirection = static_cast<MOVE_DIRECTION>(m_way[row][reel]);
        m_resultStale = false;
    }
    return m_result;
}

void ClassicalRound::loadResult() {
    const Sel_symbols_matrix_info& info = m_config.getSelSymbolsInfo();
    m_resultStale = true;
    for (int reel = 0; reel < 3; ++reel) {
        const SymbolInfo* column[3];
        int ways[3];
        for (int row = 0; row < 3; ++row) {
            const SymbolInfo& s = info.stcSymbols[row][reel];
            // A random direction is settled once, as the reel's sprite shows it.
            m_randomDir[row][reel] = s.iMoveDirection == MOVE_DIRECTION_RANDOM;
            ways[row] = m_randomDir[row][reel] ? static_cast<int>(RandomSource::below(3)) : s.iMoveDirection;
            m_way[row][reel] = ways[row];
            column[row] = &s;
            // Keeps addresses inside Config's result, which the generator overwrites in place.
            // This function therefore has to run again after each build, or nudges and shown rows
            // would belong to the previous grid.
            m_cell[row][reel] = &s;
        }
        m_nudge[reel] = nudgeOf(column, ways);
        int from[3];
        shownRows(column, m_nudge[reel], from);
        for (int row = 0; row < 3; ++row) m_shownFrom[row][reel] = from[row];
    }
}

// ---------------------------------------------------------------------------
// The phases

ClassicalRound::SpinStart ClassicalRound::beginSpin() {
    SpinStart s;
    if (m_spinning) {
        eng::log::error("ClassicalRound::beginSpin: the last spin has not been settled; nothing played");
        return s;
    }
    s.lBet = currentBet();
    // A free spin costs nothing and earns no experience. It is taken off the count here, so settle
    // sees 0 left while the last one is being scored.
    if (m_freeLeft > 0) {
        --m_freeLeft;
        m_freeRunning = true;
        ++m_seriesSpins;
        s.bFree = true;
        s.iFreeSpinsLeft = m_freeLeft;
        // Every spin starts the last win afresh: a series shows its total
        // only when its last spin pays it.
        m_ledger.clearLastWin();
    } else {
        if (m_freeRunning) {
            eng::log::error("ClassicalRound::beginSpin: a series with no free spin left; its total is credited");
            if (m_freeTotal > 0) m_ledger.credit(WinAmount::fromInt(mulSat(m_freeTotal, m_bonusMultiplier)));
            endSeries();
        }
        const int64_t cost = spinCost();
        if (cost <= 0) {
            eng::log::error("ClassicalRound::beginSpin: no bet (empty bet list); nothing played");
            return s;
        }
        // The charge comes before any other change for a paid spin, so a player short of coins
        // keeps the last win on display and no spin begins.
        if (!m_ledger.charge(cost)) {
            s.bShortOfCoins = true;
            return s;
        }
        s.lCharged = cost;
        m_ledger.clearLastWin();
        if (m_progress && m_data.addCurrLevelExper(DataCenter::getSpinExperience(cost))) s.bLevelUp = true;
    }
    if (m_progress) {
        m_data.addTotalSpinNum();
        if (++m_saveCounter >= kSaveEvery) {
            m_ledger.save();
            m_saveCounter = 0;
        }
    }
    m_spinFree = s.bFree;
    // settle scores with this stored bet, so a bet changed while the reels turn affects only later
    // spins.
    m_spinBet = s.lBet;
    m_spinning = true;
    loadResult();
    s.bPlayed = true;
    return s;
}

// Also clears the hold and spin-till-win flags, so the result built next is an ordinary one.
void ClassicalRound::endSeries() {
    m_freeRunning = false;
    m_freeLeft = 0;
    m_seriesSpins = 0;
    m_freeTotal = 0;
    m_bonusMultiplier = 1;
    m_wildFree = false;
    m_spinTillWin = false;
}

ClassicalRound::SpinResult ClassicalRound::settle() {
    SpinResult r;
    if (!m_spinning) {
        eng::log::error("ClassicalRound::settle: no spin has begun; nothing settled");
        return r;
    }
    r.bSettled = true;
    r.bFree = m_spinFree;
    const int64_t unit = firstBet();
    const int64_t factor = ClassicalLineScore::betFactor(m_spinBet, unit);
    const std::vector<LineTypeTag1>& lines = m_config.getClassicalLineType();
    const bool wasFree = inFreeSpins();
    for (size_t i = 0; i < lines.size(); ++i) {
        const SymbolInfo* cells[3];
        for (int reel = 0; reel < 3; ++reel) {
            // A row outside the window is pulled to its nearest edge, so 3 reads as 2. The lookup
            // through m_shownFrom makes lines pay on the window after nudges and fills rather than
            // on the built grid.
            const int row = std::clamp(lines[i].iRow[reel], 0, 2);
            const int from = m_shownFrom[row][reel];
            cells[reel] = from < 0 ? &kBlank : m_cell[from][reel];
        }
        const ClassicalLinePay pay = ClassicalLineScore::getLineScore(cells, unit, factor);
        if (pay.lPay > 0) {
            r.lLineWin = addSat(r.lLineWin, pay.lPay);
            r.winningLines.push_back({static_cast<int>(i), pay});
        }
        if (pay.bRedWhiteBlue) r.bRedWhiteBlue = true;
        // m_wildFree stays set until the series ends, so only the first such line awards spins:
        // two lines worth 5 each add 5, not 10, and a running wild series is not extended this
        // way. The bonus award below has no such limit and adds its spins for each line.
        if (pay.iFreeSpins > 0 && !m_wildFree) {
            m_wildFree = true;
            m_spinTillWin = pay.bSpinTillWin;
            m_freeLeft += pay.iFreeSpins;
            r.iFreeSpinsAwarded += pay.iFreeSpins;
        }
        if (pay.bBonusFreeSpins) {
            m_freeLeft += ClassicalLineScore::kBonusFreeSpins;
            m_bonusMultiplier = ClassicalLineScore::kBonusMultiplier;
            r.iFreeSpinsAwarded += ClassicalLineScore::kBonusFreeSpins;
            r.bBonusTrigger = true;
        }
    }
    r.bFreeSpinsStarted = !wasFree && m_freeLeft > 0;

    r.lSpinWin = r.lLineWin;
    // The multiplier is drawn once per spin and applies to the sum of all lines, however many of
    // them set the flag. Results below 1 count as 1.
    if (r.bRedWhiteBlue) {
        m_config.setBonusMultipleResult();
        r.iRedWhiteBlueMultiplier = std::max(1, m_config.getBonusMultipleResult());
        r.lSpinWin = mulSat(r.lLineWin, r.iRedWhiteBlueMultiplier);
    }

    // When the last free spin wins nothing, one more is added, and this repeats until a spin wins.
    // It has to come before the check for the end of the series, which would otherwise pay out too
    // early.
    if (m_spinFree && m_spinTillWin && m_freeLeft == 0) {
        if (r.lSpinWin == 0) {
            m_freeLeft = 1;
            r.bSpinTillWinExtended = true;
        } else {
            m_spinTillWin = false;
        }
    }
    // Bounds a series that would go on being extended. Placed after the extension so that it can
    // take that spin back.
    if (m_spinFree && m_seriesSpins >= kMaxSeriesSpins && m_freeLeft > 0) {
        eng::log::error("ClassicalRound: a free-spin series reached %d spins; it ends here", kMaxSeriesSpins);
        m_freeLeft = 0;
    }

    if (m_spinFree) {
        // Only spins begun in a series add to its total; it is paid once,
        // when the last one has settled.
        m_freeTotal = addSat(m_freeTotal, r.lSpinWin);
        r.lFreeTotal = m_freeTotal;
        // Free wins of 50, 0 and 30 with a multiplier of 3 credit 0, 0 and then 240. The credit is
        // worked out before endSeries, which resets both the total and the multiplier.
        if (m_freeLeft == 0) {
            r.lCredited = mulSat(m_freeTotal, m_bonusMultiplier);
            r.bSeriesEnd = true;
            endSeries();
        }
    } else {
        r.lCredited = r.lSpinWin;
    }
    if (r.lCredited > 0) {
        m_ledger.credit(WinAmount::fromInt(r.lCredited));
    }
    m_spinning = false;
    // Comes after endSeries and the awards above, since the generator is given m_wildFree and
    // m_spinTillWin as they now stand.
    prepareNextResult();
    return r;
}

SpinRound::RoundOutcome ClassicalRound::playRound() {
    SpinRound::RoundOutcome o;
    const SpinStart s = beginSpin();
    if (!s.bPlayed) return o;
    o.bPlayed = true;
    o.lBet = s.lCharged;
    auto count = [&](const SpinResult& r) {
        if (r.bRedWhiteBlue) ++o.iBonusTriggers;
        const int64_t win = mulSat(r.lSpinWin, r.bFree ? std::max(1, m_bonusMultiplier) : 1);
        // Measured against the coins charged, not the bet value: at a cost of 100, a win of 600
        // counts as big and one of 1200 as mega, never as both.
        if (o.lBet > 0 && win >= 12 * o.lBet)
            ++o.iMegaWins;
        else if (o.lBet > 0 && win >= 6 * o.lBet)
            ++o.iBigWins;
    };
    SpinResult r = settle();
    o.lBaseWin = r.lCredited;
    o.bFreeSpinTrigger = r.bFreeSpinsStarted;
    count(r);
    while (inFreeSpins()) {
        if (!beginSpin().bPlayed) break;
        ++o.iFreeSpins;
        r = settle();
        count(r);
        // Free spins credit 0 until the series ends, so this sum takes in the series total once,
        // with its multiplier already applied.
        o.lFreeWin = addSat(o.lFreeWin, r.lCredited);
    }
    return o;
}
