// The evaluator takes shortcuts for speed (lines judged five cells at a
// time, only lines whose first two cells agree looked at closely, trigger
// checks skipped when the window cannot hold three, anticipation worked out
// when read). This literal, line-by-line evaluation is the reference it must
// match on every matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "SymbolsTestSupport.h"
#include "symbols/WildTransformSource.h"

using namespace symbols_test;

namespace {

// The outcome of one literal evaluation, gathered over all lines of a matrix: records append in
// line order, nextFree keeps the largest award and info carries over from line to line.
struct Reference {
    std::vector<LineInfoTag> lines;
    int nextFree = 0;
    int info[5] = {0, 0, 0, 0, 0};
    std::vector<int> effects;  // pending effects added, sorted, unique
};

// Marks the reels for one special symbol seen on reel r, where c counts those of its kind already
// met on this line. The first sets its reel to 1; the second sets its own to 2 and every later
// reel to 3. Specials on reels 0 and 2 of a blank info give {1, 0, 2, 3, 3}. Call it reel by reel
// from the left, with c starting at 0 for each kind and line.
void anticipateLiteral(int* info, int r, int& c) {
    // A reel already at 2 or 3 from an earlier line or kind is not lowered, and reel 4 is not
    // marked by its own symbol; both still count towards c.
    if (info[r] != 3 && info[r] != 2 && r <= 3) {
        if (c == 0) {
            // A first special on reel 3 leaves only one reel, so three can no longer be reached
            // and it gets 0.
            info[r] = r == 3 ? 0 : 1;
            ++c;
        } else if (c == 1) {
            info[r] = 2;
            c = 2;
            for (int j = r + 1; j < 5; ++j) info[j] = 3;
        } else {
            ++c;
        }
    } else {
        ++c;
        if (c == 2)
            for (int j = r + 1; j < 5; ++j) info[j] = 3;
    }
}

Reference evaluateLiteral(const Config& cfg, const std::vector<LineTypeTag>& lineTypes, bool repeat,
                          const WildTransformSource* src) {
    Reference out;
    const bool square = cfg.getSlotMode() == SLOT_MODE_SQUARE;
    int64_t multi = 1;
    bool paid = false;
    auto add = [&](int e) {
        if (std::find(out.effects.begin(), out.effects.end(), e) == out.effects.end()) out.effects.push_back(e);
    };
    for (size_t i = 0; i < lineTypes.size(); ++i) {
        const LineTypeTag& lt = lineTypes[i];
        ValidSymbolTag cells[5];
        for (int r = 0; r < 5; ++r) {
            cells[r] = cfg.getSelValidSymbolData(lt.iRow[r], r);
            // Square mode treats kind 1 as SYMBOL_TYPE_0, so 0 1 0 counts as a run of three. Only
            // the local copy changes.
            if (square && cells[r].iSymbolType == 1) cells[r].iSymbolType = SYMBOL_TYPE_0;
        }
        // Captures multi by reference, so a record carries the multiplier as it stands at the
        // call. All five line points are stored, but only the cells chosen by pick go into
        // vecMatrixPos.
        auto makeRec = [&](int kind, SymbolLinkTypeTag effect, int count, auto pick) {
            LineInfoTag rec;
            rec.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
            rec.iEffectType = effect;
            rec.iLineIdx = static_cast<int>(i);
            rec.iSymbolNum = count;
            rec.lWildMulti = multi;
            for (int r = 0; r < 5; ++r) {
                rec.vecLinePoint[static_cast<size_t>(r)] = cells[r].pos;
                if (pick(r)) rec.vecMatrixPos.push_back({lt.iRow[r], r});
            }
            out.lines.push_back(rec);
        };
        // Specials count anywhere on the line, gaps included. The counter c restarts for each kind
        // while out.info carries on.
        for (int special : {9, 10}) {
            int c = 0, count = 0;
            for (int r = 0; r < 5; ++r) {
                if (cells[r].iSymbolType != special) continue;
                ++count;
                if (!repeat) anticipateLiteral(out.info, r, c);
            }
            if (count > 2) {
                makeRec(special, special == 9 ? EFFECT_FREE_SPIN : EFFECT_BONUS, count,
                        [&](int r) { return cells[r].iSymbolType == special; });
                add(special == 9 ? EFFECT_FREE_SPIN : EFFECT_BONUS);
                // Three scatters give 5 free spins, four give 8 and five give 10. Several
                // triggering lines do not add up; the best one counts.
                if (special == 9) out.nextFree = std::max(out.nextFree, count == 3 ? 5 : 2 * count);
            }
        }
        // Every wild on the line multiplies, even one outside the paying run: values 3, 0 and 2
        // give 6. This comes after the trigger records, which therefore carry the product left by
        // the line before.
        if (repeat) {
            multi = 1;
            for (int r = 0; r < 5; ++r)
                if (cells[r].iSymbolType == SYMBOL_TYPE_WILD) multi *= std::max(1, src->wildMultiAt(lt.iRow[r], r));
        }
        int lead = 0;
        while (lead < 5 && cells[lead].iSymbolType == SYMBOL_TYPE_WILD) ++lead;
        // Three or four leading wilds stopped by a special get a record of their own. It does not
        // set paid, so it cannot ask for the square effect.
        if (lead >= 3 && lead < 5 && (cells[lead].iSymbolType == 9 || cells[lead].iSymbolType == 10))
            makeRec(SYMBOL_TYPE_WILD, EFFECT_IDLE, lead, [&](int r) { return r < lead; });
        const int kind = GameLineLogic::getLineSymbolType(cells);
        GameLineLogic::procLineSymbolInfo(cells, kind);
        if (kind == 9 || kind == 10) continue;
        int run = 1;
        while (run < 5 && cells[run].iSymbolType == cells[run - 1].iSymbolType) ++run;
        if (run < 3) continue;
        paid = true;
        makeRec(kind, run == 5 ? EFFECT_FIVE_OF_KIND : EFFECT_IDLE, run, [&](int r) { return r < run; });
        if (run == 5) add(EFFECT_FIVE_OF_KIND);
    }
    if (!repeat && square && paid) add(ANIMATION_SQUARE);  // only when the square check finds one; compared apart
    if (!repeat && cfg.getSlotMode() == SLOT_MODE_DOWN && !out.lines.empty()) add(EFFECT_DOWN_MODE_EXPLOSION);
    std::sort(out.effects.begin(), out.effects.end());
    return out;
}

bool sameRecord(const LineInfoTag& a, const LineInfoTag& b) {
    if (a.iSymbolType != b.iSymbolType || a.iEffectType != b.iEffectType || a.iLineIdx != b.iLineIdx ||
        a.iSymbolNum != b.iSymbolNum || a.lWildMulti != b.lWildMulti || a.vecMatrixPos.size() != b.vecMatrixPos.size())
        return false;
    for (int k = 0; k < a.vecMatrixPos.size(); ++k)
        if (!(a.vecMatrixPos[k] == b.vecMatrixPos[k])) return false;
    for (size_t r = 0; r < 5; ++r)
        if (!(a.vecLinePoint[r] == b.vecLinePoint[r])) return false;
    return true;
}

// Multipliers the test sets cell by cell. The member none exists because changedWildReels returns
// a reference, which needs an object that outlives the call.
class RandomMultipliers : public WildTransformSource {
public:
    int m[4][5] = {};
    std::vector<int> none;
    int wildMultiAt(int row, int reel) const override { return m[row][reel]; }
    const std::vector<int>& changedWildReels() const override { return none; }
    int multiWildCount() const override { return 0; }
};

// Feeds the same random matrices to both evaluators and compares records, free spins, pending
// effects and reel marks. Each third spin runs as a repeat, which is 1333 of the 4000 per machine.
TEST(ReferenceEvaluation, FastEvaluatorMatchesTheLiteralRules) {
    struct Machine {
        const char* matrix;
        const char* mode;
        int lines;
        int rows;
    };
    const Machine machines[] = {
        {"3x5", "small_wild", 30, 3}, {"4x5", "small_wild", 50, 4}, {"3x5", "square_symbol", 25, 3},
        {"4x5", "down_mode", 40, 4},  {"3x5", "change_to_small_wild", 30, 3},
    };
    std::mt19937 rng(20240611);
    for (const auto& m : machines) {
        Env env;
        env.open(m.matrix, m.mode, m.lines);
        // Every cell gets its own position, so a record pointing at the wrong cell fails the
        // comparison.
        for (int row = 0; row < 4; ++row)
            for (int reel = 0; reel < 5; ++reel) env.config->saveValidSymbolPos(row, reel, {1.0f * reel, 1.0f * row});
        RandomMultipliers src;
        env.logic->setWildTransformSource(&src);
        // Dense specials so that triggers, wild lines and anticipation all occur.
        std::discrete_distribution<int> kind({6, 6, 6, 6, 4, 4, 4, 3, 3, 5, 5, 7, 1});
        int records = 0, triggers = 0;
        for (int spin = 0; spin < 4000; ++spin) {
            for (int row = 0; row < m.rows; ++row)
                for (int reel = 0; reel < 5; ++reel) {
                    env.config->saveSelValidSymbolType(row, reel, kind(rng));
                    src.m[row][reel] = static_cast<int>(rng() % 4);  // 0 counts as 1
                }
            const bool repeat = spin % 3 == 2;
            if (repeat)
                env.logic->repetCalcLineInfo();
            else
                env.logic->lineLogicCalculate();
            const Reference want = evaluateLiteral(*env.config, env.logic->lineTypes(), repeat, &src);
            const auto& got = env.logic->validLines();
            ASSERT_EQ(got.size(), want.lines.size()) << m.matrix << " " << m.mode << " spin " << spin;
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_TRUE(sameRecord(got[i], want.lines[i])) << m.mode << " spin " << spin << " record " << i;
            EXPECT_EQ(env.logic->getNextFreeTimes(), want.nextFree);
            std::vector<int> pending;
            for (int e = 0; e < kEffectKindCount; ++e)
                if (env.logic->checkNextSpinEffectType(static_cast<SymbolLinkTypeTag>(e))) pending.push_back(e);
            // The reference adds ANIMATION_SQUARE for any paid line in square mode without looking
            // for a square. Where the evaluator found none, the effect is taken out of both lists;
            // where it found one, both must hold it.
            if (!repeat && env.logic->getPreparedSquareType() == SQUARE_NULL)
                pending.erase(std::remove(pending.begin(), pending.end(), static_cast<int>(ANIMATION_SQUARE)),
                              pending.end());
            std::vector<int> wanted = want.effects;
            if (!repeat && env.logic->getPreparedSquareType() == SQUARE_NULL)
                wanted.erase(std::remove(wanted.begin(), wanted.end(), static_cast<int>(ANIMATION_SQUARE)),
                             wanted.end());
            ASSERT_EQ(pending, wanted) << m.mode << " spin " << spin;
            // A repeat leaves the reference's info at zero, so the marks are compared after a
            // first pass only.
            if (!repeat) {
                for (int r = 0; r < 5; ++r) ASSERT_EQ(env.logic->getReelActionInfo(r), want.info[r]) << "spin " << spin;
            }
            env.logic->saveCurrSpinAllEffectData();  // fresh pending set for the next spin
            records += static_cast<int>(got.size());
            for (const auto& rec : got) triggers += rec.iEffectType == EFFECT_FREE_SPIN || rec.iEffectType == EFFECT_BONUS;
        }
        // The matrices really exercised the rare paths.
        EXPECT_GT(records, 4000) << m.mode;
        EXPECT_GT(triggers, 100) << m.mode;
    }
}

}  // namespace
