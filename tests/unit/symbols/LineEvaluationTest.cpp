/*
 * Checks how a drawn symbol grid turns into line records, pending effects, free spin awards and
 * reel anticipation. An evaluation test opens a machine on an Env with a layout, a mode and a
 * number of active lines, draws the rows from the top down, runs lineLogicCalculate or
 * repetCalcLineInfo, and then reads the results back through env.logic. That order matters,
 * because the evaluation works on the grid that was drawn last. Records are mostly compared as the
 * text that describe builds from validLines. The helper test and the payline tests draw nothing:
 * they call the static line functions directly or inspect the active line list.
 */
#include <gtest/gtest.h>

#include <set>

#include "SymbolsTestSupport.h"
#include "symbols/WildTransformSource.h"

using namespace symbols_test;

namespace {

// One row of the table below. Symbols are written as characters: digits are their own kind, and in
// the expected records S shows up as kind 9, B as 10, W as 11 and G as 12.
struct LineCase {
    const char* name;
    const char* middle;  // middle row of a 3-row machine playing line 1 only
    // Text form of the records: kind, x, count, an optional marker, @ with the zero-based line
    // index, then the zero-based reels in brackets. For W0001 the leading wild takes kind 0, so
    // four cells give "0x4 @0 [0123]". Scatter and bonus reels need not be adjacent: SS0S1 lists
    // [013].
    const char* records;
    // The award grows with the scatters on the line: three give 5, four give 8, five give 10. Two
    // give none.
    int freeSpins;
    // Set for five paying symbols, wilds included. Five scatters leave it false, since they are a
    // trigger and not a five of a kind.
    bool five;
};

// The other two rows hold kinds that never line up with the middle row.
const LineCase kMiddleRowCases[] = {
    {"three of a kind", "00012", "0x3 @0 [012]", 0, false},
    {"wild leads four", "W0001", "0x4 @0 [0123]", 0, false},
    {"five wilds pay as wilds", "WWWWW", "11x5 five @0 [01234]", 0, true},
    {"wild in the middle of five", "00W00", "0x5 five @0 [01234]", 0, true},
    {"wilds complete five of another kind", "W1111", "1x5 five @0 [01234]", 0, true},
    {"wilds before a scatter make a wild line only", "WWWS0", "11x3 @0 [012]", 0, false},
    {"wilds before a bonus on reel 5", "WWWWB", "11x4 @0 [0123]", 0, false},
    {"two wilds before a scatter pay nothing", "WWS00", "", 0, false},
    {"runs start on reel 1", "01000", "", 0, false},
    {"run stops at a scatter", "0WWWS", "0x4 @0 [0123]", 0, false},
    {"leading scatter never pays", "SWWW0", "", 0, false},
    {"three scatters anywhere on the line", "SS0S1", "9x3 free @0 [013]", 5, false},
    {"four scatters", "SSSS0", "9x4 free @0 [0123]", 8, false},
    {"five scatters", "SSSSS", "9x5 free @0 [01234]", 10, false},
    {"two scatters are no trigger", "S00S1", "", 0, false},
    {"three bonus symbols", "B1BB2", "10x3 bonus @0 [023]", 0, false},
    {"two bonus symbols beside a paying run", "333BB", "3x3 @0 [012]", 0, false},
    {"big symbol kind lines up without pay", "GGG01", "12x3 @0 [012]", 0, false},
};

// Holds no state of its own; each case builds a fresh Env, so no pending effect can pass from one
// case to the next.
class MiddleRow : public ::testing::TestWithParam<LineCase> {};

TEST_P(MiddleRow, EvaluatesLineOne) {
    const LineCase& c = GetParam();
    Env env;
    // With one active line only the middle row is evaluated, so the outer rows cannot add records
    // to the expected text.
    env.open("3x5", "small_wild", 1);
    env.draw({"56785", c.middle, "78567"});
    env.logic->lineLogicCalculate();
    EXPECT_EQ(describe(env.logic->validLines()), c.records);
    EXPECT_EQ(env.logic->getNextFreeTimes(), c.freeSpins);
    // A free spin effect must be pending exactly when spins were awarded, so the flag is derived
    // from the count instead of being stored in the table.
    EXPECT_EQ(env.logic->checkNextSpinEffectType(EFFECT_FREE_SPIN), c.freeSpins > 0);
    EXPECT_EQ(env.logic->checkNextSpinEffectType(EFFECT_FIVE_OF_KIND), c.five);
}

// The lambda builds the test name from the case name. GoogleTest rejects spaces and punctuation in
// parameter names, and also duplicates, so two case names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Lines, MiddleRow, ::testing::ValuesIn(kMiddleRowCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // "three of a kind" becomes "three_of_a_kind". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Uses the same row as the "three bonus symbols" case, whose record the table already checks. Here
// the point is the pending bonus effect, and that a bonus trigger awards no free spins.
TEST(LineEvaluation, BonusTriggerAlongsidePayIsRecordedAndQueued) {
    Env env;
    env.open("3x5", "small_wild", 1);
    env.draw({"56785", "B1BB2", "78567"});
    env.logic->lineLogicCalculate();
    EXPECT_TRUE(env.logic->checkNextSpinEffectType(EFFECT_BONUS));
    EXPECT_EQ(env.logic->getNextFreeTimes(), 0);
}

TEST(LineEvaluation, ScattersCountPerLineNotAcrossLines) {
    Env env;
    env.open("3x5", "small_wild", 3);  // the three horizontal rows
    // One scatter on each row: no line holds three.
    env.draw({"0S123", "S1234", "23S45"});
    // Three scatters are on the screen, but each active line crosses just one, so a count over the
    // whole window would wrongly trigger here.
    env.logic->lineLogicCalculate();
    EXPECT_EQ(env.logic->getNextFreeTimes(), 0);
    EXPECT_FALSE(env.logic->checkNextSpinEffectType(EFFECT_FREE_SPIN));

    // Three on the middle row and four on the top row: the larger award.
    env.draw({"SSSS0", "SSS01", "23045"});
    // Evaluating again on the same Env replaces the earlier result. The middle row is worth 5
    // spins and the top row 8; the award is 8, not the sum 13. Records follow line order, so the
    // middle row (index 0) comes before the top row (index 1).
    env.logic->lineLogicCalculate();
    EXPECT_EQ(env.logic->getNextFreeTimes(), 8);
    EXPECT_EQ(describe(env.logic->validLines()), "9x3 free @0 [012]; 9x4 free @1 [0123]");
}

TEST(LineEvaluation, EveryLineOfBothMapsIsEvaluated) {
    // The line counts are the full size of each map: 30 paths for three rows, 50 for four.
    for (auto [matrix, lines, rows] : {std::tuple{"3x5", 30, 3}, std::tuple{"4x5", 50, 4}}) {
        Env env;
        env.open(matrix, "small_wild", lines);
        ASSERT_EQ(static_cast<int>(env.logic->lineTypes().size()), lines);
        // A window filled with one kind makes each line pay five, so a line that was skipped shows
        // up as a missing record.
        std::vector<std::string> all(static_cast<size_t>(rows), "22222");
        env.draw(all);
        env.logic->lineLogicCalculate();
        const auto& got = env.logic->validLines();
        // Has to be an ASSERT: the loop below indexes got up to lines - 1 and would run past the
        // end of a shorter list.
        ASSERT_EQ(static_cast<int>(got.size()), lines) << matrix;
        for (int i = 0; i < lines; ++i) {
            EXPECT_EQ(got[static_cast<size_t>(i)].iLineIdx, i);
            EXPECT_EQ(got[static_cast<size_t>(i)].iEffectType, EFFECT_FIVE_OF_KIND);
        }
        // Every path is distinct and stays in the window.
        std::set<std::vector<int>> paths;
        for (const auto& l : env.logic->lineTypes()) {
            paths.insert({l.iRow[0], l.iRow[1], l.iRow[2], l.iRow[3], l.iRow[4]});
            for (int r : l.iRow) EXPECT_LT(r, rows);
        }
        // The set drops duplicates, so its size equals the line count only if no two lines share a
        // path.
        EXPECT_EQ(static_cast<int>(paths.size()), lines);
    }
}

TEST(LineEvaluation, FourRowMachineFirstLinesAreTheRows) {
    Env env;
    env.open("4x5", "small_wild", 4);
    // Lines 1..4 are rows 3 (top), 0, 2, 1; only the second-from-bottom row wins.
    env.draw({"01234", "12340", "23401", "44412"});
    // The last string given to draw is row 0, so 44412 lies on row 0. The second line, index 1,
    // follows that row, which gives "4x3 @1" with iRow 0 in each recorded cell.
    env.logic->lineLogicCalculate();
    EXPECT_EQ(describe(env.logic->validLines()), "4x3 @1 [012]");
    const auto& rec = env.logic->validLines().front();
    for (const auto& c : rec.vecMatrixPos) EXPECT_EQ(c.iRow, 0);
}

TEST(LineEvaluation, LinePointsAreTheCellPositions) {
    Env env;
    env.open("3x5", "small_wild", 5);
    // Gives each cell its own point, x from the reel and y from the row, so a swapped row or reel
    // would show. Row 0 is the bottom row: the winning line runs from (0, 0) to (400, 0). These
    // small whole numbers are exact in float, which allows EXPECT_EQ.
    for (int row = 0; row < 4; ++row)
        for (int reel = 0; reel < 5; ++reel)
            env.config->saveValidSymbolPos(row, reel, {100.0f * reel, 10.0f * row});
    env.draw({"56785", "67856", "11111"});  // line 3 is the bottom row
    env.logic->lineLogicCalculate();
    // Stops the test if the record is not there, because front() on an empty list is undefined.
    ASSERT_EQ(describe(env.logic->validLines()), "1x5 five @2 [01234]");
    const auto& pts = env.logic->validLines().front().vecLinePoint;
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(pts[static_cast<size_t>(reel)].x, 100.0f * reel);
        EXPECT_EQ(pts[static_cast<size_t>(reel)].y, 0.0f);
    }
}

// --- reel anticipation ------------------------------------------------------

struct AnticipationCase {
    const char* middle;
    // Expected mark per reel: 1 where the first special symbol lands, 2 where the second does, 3
    // on the reels after that, and 0 on a reel without one before the second. S0S12 gives 1, 0, 2,
    // 3, 3.
    int info[5];
    // With zero-based reels, the values below are reel + 2 normally and 3 * (reel - 1) on reels
    // marked 3. For S0S12 the last two reels therefore get 6 and 9 instead of 5 and 6.
    int length[5];
};

const AnticipationCase kAnticipation[] = {
    // Two scatters on the first two reels: the last three reels wait longer.
    {"SS012", {1, 2, 3, 3, 3}, {2, 3, 3, 6, 9}},
    {"S0S12", {1, 0, 2, 3, 3}, {2, 3, 4, 6, 9}},
    // A first special symbol on reel 4 leaves its reel unmarked.
    {"012S3", {0, 0, 0, 0, 0}, {2, 3, 4, 5, 6}},
    // Bonus symbols build up the same way.
    {"0BB12", {0, 1, 2, 3, 3}, {2, 3, 4, 6, 9}},
    {"01234", {0, 0, 0, 0, 0}, {2, 3, 4, 5, 6}},
};

TEST(ReelAnticipation, MarksReelsAfterTwoSpecialSymbols) {
    for (const auto& c : kAnticipation) {
        Env env;
        env.open("3x5", "small_wild", 1);
        env.draw({"56785", c.middle, "78567"});
        env.logic->lineLogicCalculate();
        // Called after the evaluation, since the lengths depend on where the special symbols of
        // the evaluated grid lie.
        env.logic->setReelLenght();
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(env.logic->getReelActionInfo(r), c.info[r]) << c.middle << " reel " << r;
            EXPECT_EQ(env.logic->getReelActionLength(r), c.length[r]) << c.middle << " reel " << r;
        }
    }
}

// SS012 is a row that calls for anticipation and 01234 is not. Any mark still present after the
// second evaluation would be left over from the first.
TEST(ReelAnticipation, IsResetByEveryFullEvaluation) {
    Env env;
    env.open("3x5", "small_wild", 1);
    env.draw({"56785", "SS012", "78567"});
    env.logic->lineLogicCalculate();
    env.draw({"56785", "01234", "78567"});
    env.logic->lineLogicCalculate();
    for (int r = 0; r < 5; ++r) EXPECT_EQ(env.logic->getReelActionInfo(r), 0);
}

// --- reel modes ---------------------------------------------------------------

TEST(SquareMode, KindOneCountsAsKindZeroAndSquaresAreFound) {
    // A reel counts toward the square when all three of its cells are kind 0 or 1, starting from
    // reel 1. In the first case the reels read 0 1 0, 1 1 0 and 0 0 1, so all three count. With
    // 01556 on top, reel 3 holds a 5: the result is two reels if partial squares are allowed,
    // otherwise none.
    struct Case {
        std::vector<std::string> rows;
        bool partial;
        ENUM_SQUARE_TYPE square;
    };
    const Case cases[] = {
        {{"01056", "11023", "00178"}, false, SQUARE_THREE_REEL},
        {{"01056", "11023", "00178"}, true, SQUARE_THREE_REEL},
        {{"01556", "11023", "00178"}, false, SQUARE_NULL},   // reel 3 breaks it
        {{"01556", "11023", "00178"}, true, SQUARE_TWO_REEL},
        {{"05556", "11023", "00178"}, true, SQUARE_ONE_REEL},
        {{"50556", "11023", "00178"}, true, SQUARE_NULL},    // reel 1 breaks it
    };
    for (const auto& c : cases) {
        Env env;
        // The returned name is dropped; the call is made to select the theme, which decides
        // whether partial squares are allowed. It comes before open.
        env.data->getCsvNameByTag(c.partial ? 2 : 1, false, false);  // Wolf allows partial squares, Tamboro not
        env.open("3x5", "square_symbol", 1);
        EXPECT_EQ(env.logic->getSquarePartialAllowed(), c.partial);
        env.draw(c.rows);
        env.logic->lineLogicCalculate();
        // The middle row 11023 pays in each case, even where no square is found, so the square
        // result is tested apart from the pay.
        ASSERT_FALSE(env.logic->validLines().empty());
        EXPECT_EQ(env.logic->validLines().front().iSymbolType, SYMBOL_TYPE_0);  // 1 1 0 pays as 0
        EXPECT_EQ(env.logic->getPreparedSquareType(), c.square) << c.rows[0];
        EXPECT_EQ(env.logic->checkNextSpinEffectType(ANIMATION_SQUARE), c.square != SQUARE_NULL);
    }
}

TEST(SquareMode, NoSquareWithoutAPayingLine) {
    Env env;
    env.data->getCsvNameByTag(1, false, false);
    env.open("3x5", "square_symbol", 1);
    // Reels 1 and 2 are full of kind 0, but the middle row has a run of only two and two scatters,
    // so nothing pays and no square may be reported.
    env.draw({"00056", "00SS3", "00078"});
    env.logic->lineLogicCalculate();
    EXPECT_EQ(env.logic->getPreparedSquareType(), SQUARE_NULL);
    EXPECT_FALSE(env.logic->checkNextSpinEffectType(ANIMATION_SQUARE));
}

TEST(DropMode, AnyRecordQueuesTheExplosion) {
    Env env;
    env.open("3x5", "down_mode", 1);
    env.draw({"56785", "01234", "78567"});
    env.logic->lineLogicCalculate();
    // The expected value is true when the last evaluation produced a record: 01234 has no run,
    // while 44412 has three of kind 4.
    EXPECT_FALSE(env.logic->checkDropOverForModeTwo());
    env.draw({"56785", "44412", "78567"});
    env.logic->lineLogicCalculate();
    EXPECT_TRUE(env.logic->checkDropOverForModeTwo());
}

// --- re-evaluation after multiplier wilds --------------------------------------------

class GridMultipliers : public WildTransformSource {
public:
    // Indexed by row from the bottom, then by reel. The default of 1 leaves a product unchanged,
    // so a test sets only the cells it cares about.
    int multi[4][5] = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
    // The tests here leave reels empty and count at zero; only the multipliers vary.
    std::vector<int> reels;
    int count = 0;
    int wildMultiAt(int row, int reel) const override { return multi[row][reel]; }
    const std::vector<int>& changedWildReels() const override { return reels; }
    int multiWildCount() const override { return count; }
};

TEST(RepeatEvaluation, MultipliesWildsAndCarriesTheMultiplierToTriggers) {
    Env env;
    env.open("3x5", "change_to_small_wild", 2);  // lines: middle row, top row
    GridMultipliers src;
    // The middle row W0W00 has wilds on reels 1 and 3, so its multiplier is 2 * 3 = 6.
    src.multi[1][0] = 2;
    src.multi[1][2] = 3;
    // Passed by address, so src must still be alive when repetCalcLineInfo asks it for
    // multipliers.
    env.logic->setWildTransformSource(&src);
    env.draw({"SSS12", "W0W00", "78567"});
    env.logic->lineLogicCalculate();
    env.logic->setReelLenght();
    // Kept for comparison: after the second evaluation setReelLenght must arrive at the same
    // length for the last reel.
    const int lengthBefore = env.logic->getReelActionLength(4);
    // Adds an effect the grid cannot produce, so its absence later shows that repetCalcLineInfo
    // cleared the pending set. The free spin effect is there afterwards because the scatters are
    // found again.
    env.logic->addAnimationOrEffectType(EFFECT_LEVELUP);
    env.logic->repetCalcLineInfo();

    const auto& got = env.logic->validLines();
    ASSERT_EQ(describe(got), "0x5 five @0 [01234]; 9x3 free @1 [012]");
    EXPECT_EQ(got[0].lWildMulti, 6);
    EXPECT_EQ(got[1].lWildMulti, 6);  // the line before it set the multiplier
    EXPECT_FALSE(env.logic->checkNextSpinEffectType(EFFECT_LEVELUP));  // pending set started afresh
    EXPECT_TRUE(env.logic->checkNextSpinEffectType(EFFECT_FREE_SPIN));
    env.logic->setReelLenght();
    EXPECT_EQ(env.logic->getReelActionLength(4), lengthBefore);
}

TEST(RepeatEvaluation, MultiplierBelowOneCountsAsOne) {
    Env env;
    env.open("3x5", "change_to_small_wild", 1);
    GridMultipliers src;
    // The wild in 0W012 gets multiplier 0. Used as it is, it would turn the line's multiplier into
    // 0; the expected result is 1 plus a log entry.
    src.multi[1][1] = 0;
    env.logic->setWildTransformSource(&src);
    env.draw({"56785", "0W012", "78567"});
    LogCapture log;
    // Runs without an earlier lineLogicCalculate and still yields the record, so it evaluates the
    // drawn grid by itself.
    env.logic->repetCalcLineInfo();
    ASSERT_EQ(describe(env.logic->validLines()), "0x3 @0 [012]");
    EXPECT_EQ(env.logic->validLines().front().lWildMulti, 1);
    EXPECT_TRUE(log.contains("taken as 1"));
}

TEST(RepeatEvaluation, HugeMultipliersAreCapped) {
    Env env;
    env.open("3x5", "change_to_small_wild", 1);
    GridMultipliers src;
    // Each value fits a 32-bit int, but three of them multiplied give 8e27, beyond 64 bits. The
    // cap therefore has to act while multiplying, not on the finished product.
    for (int reel = 0; reel < 5; ++reel) src.multi[1][reel] = 2000000000;
    env.logic->setWildTransformSource(&src);
    env.draw({"56785", "WWWWW", "78567"});
    LogCapture log;
    env.logic->repetCalcLineInfo();
    ASSERT_EQ(env.logic->validLines().size(), 1u);
    EXPECT_EQ(env.logic->validLines().front().lWildMulti, kMaxWildMulti);
    EXPECT_TRUE(log.contains("capped"));
}

// --- helpers named by the evaluator -----------------------------------------------------

TEST(LineHelpers, LineKindAndWildSubstitution) {
    // Builds one line of five tags from text. The helpers under test receive a bare pointer
    // without a length, so the vector always has the full five entries.
    auto cells = [](const char* s) {
        std::vector<ValidSymbolTag> v(5);
        for (int i = 0; i < 5; ++i) v[static_cast<size_t>(i)].iSymbolType = static_cast<TAG_SYMBOL_TYPE>(Env::kindOf(s[i]));
        return v;
    };
    auto v = cells("WW3W1");
    // The first symbol that is not wild names the line: in WW3W1 that is the 3 on reel 3.
    EXPECT_EQ(GameLineLogic::getLineSymbolType(v.data()), 3);
    // Wilds take the given kind along the run, including the one after the 3. The 1 on reel 5 ends
    // the run and stays as it was.
    GameLineLogic::procLineSymbolInfo(v.data(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[static_cast<size_t>(i)].iSymbolType, 3);
    EXPECT_EQ(v[4].iSymbolType, 1);
    // With no other symbol to take a kind from, the line stays wild.
    auto w = cells("WWWWW");
    EXPECT_EQ(GameLineLogic::getLineSymbolType(w.data()), SYMBOL_TYPE_WILD);
}

}  // namespace

namespace {

TEST(Paylines, ActiveListIsTheFirstLinesOfTheLayoutsMap) {
    // A count above the map's size is cut to that size and logged: 31 lines on 3x5 give 30. Zero
    // lines is accepted and gives an empty list without a log entry.
    struct Case {
        const char* matrix;
        int lines;
        int expect;
        bool logged;
    };
    const Case cases[] = {
        {"3x5", 30, 30, false}, {"3x5", 1, 1, false}, {"3x5", 9, 9, false}, {"3x5", 0, 0, false},
        {"3x5", 31, 30, true},  {"4x5", 4, 4, false}, {"4x5", 50, 50, false}, {"4x5", 51, 50, true},
    };
    for (const auto& c : cases) {
        Env env;
        // Created before open so that messages written while the machine opens are captured too.
        LogCapture log;
        env.open(c.matrix, "big_wild", c.lines);
        const auto lines = env.logic->getLineType();
        ASSERT_EQ(static_cast<int>(lines.size()), c.expect) << c.matrix << " " << c.lines;
        // iLineNum starts at 1, unlike the zero-based iLineIdx in the records.
        for (int i = 0; i < c.expect; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].iLineNum, i + 1);
        EXPECT_EQ(log.contains("csv line_num yuejie!!!!"), c.logged) << c.matrix << " " << c.lines;
    }
}

TEST(Paylines, ThreeRowLevelAfterAFourRowLevelGetsTheThreeRowMap) {
    Env env;
    env.open("4x5", "big_wild", 50);
    // Reopens on the same Env on purpose: paths left from the four-row map could point at row 3,
    // which a three-row window does not have.
    env.open("3x5", "big_wild", 30);
    const auto lines = env.logic->getLineType();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[29].iRow[4], 2);  // line 30: 0 0 0 1 2
    EXPECT_EQ(lines[0].iRow[0], 1);
    for (const auto& l : lines)
        for (int r : l.iRow) EXPECT_LE(r, 2);
    // Repeated builds never accumulate.
    env.logic->sharedGameLineMap3X5();
    env.logic->sharedGameLineMap3X5();
    EXPECT_EQ(env.logic->getLineType().size(), 30u);
}

}  // namespace
