// The classic model parser.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/CsvUtil.h"

namespace {

using Ints = std::vector<int>;

// gtest builds a new fixture object for each test, so no parser state passes from one test to the
// next.
class ModelParser : public ::testing::Test {
protected:
    CsvUtil csv;
    // Clears before it parses, so fields the text does not name show their cleared values and
    // nothing from an earlier call.
    const CsvModelInfo& parse(const std::string& text) {
        csv.clearModeInfo();
        csv.modelInfoParseText(text);
        return csv.modelInfo();
    }
    // Copies a raw array into a vector so that EXPECT_EQ compares and prints it whole. Nothing
    // checks n, so it must not exceed the array's length.
    static Ints ints(const int* a, int n) { return Ints(a, a + n); }
};

TEST_F(ModelParser, ClearedRecord) {
    const CsvModelInfo& m = parse("");
    // A cleared record is not all zeros: the line count starts at 1 and the middle probabilities
    // at 3.
    EXPECT_EQ(m.iLineNum, 1);
    EXPECT_EQ(ints(m.iLineMiddleProb, 3), (Ints{3, 3, 3}));
    EXPECT_EQ(ints(m.iBarScore, 6), (Ints{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m.vecWildSymbol.empty());
    EXPECT_TRUE(m.iModelIdx.empty());
}

TEST_F(ModelParser, FixedArraysFillFromTheFront) {
    const CsvModelInfo& m = parse(
        "model_idx,JackPot\nline_num,5\nmatarix_mode,3x3\n"
        "symbol_bar_color,2;0;1\nsymbol_bar_score,200;300;400;50;100;0\n"
        "symbol_seven_score,800;1200\nsymbol_seven_color,5;2;3\nnormal_line_middle_prob,1-2\n"
        "jack_pot_score,10000\njackpot_prob,400-12-6-2-1\nsymbol_normal_prob,100;26;22;20;12;11;9\n");
    EXPECT_EQ(m.iModelIdx, "JackPot");
    EXPECT_EQ(m.iLineNum, 5);
    // The text spells this key matarix_mode and the value arrives under that spelling, so keep it
    // as it is.
    EXPECT_EQ(m.sMatrixMode, "3x3");
    EXPECT_EQ(ints(m.iBarColor, 3), (Ints{2, 0, 1}));
    EXPECT_EQ(ints(m.iBarScore, 6), (Ints{200, 300, 400, 50, 100, 0}));
    EXPECT_EQ(ints(m.iSevenScore, 6), (Ints{800, 1200, 0, 0, 0, 0}));
    EXPECT_EQ(ints(m.iSevenColor, 3), (Ints{5, 2, 3}));
    // Two values for three places: 1 and 2 overwrite the front and the last place keeps its
    // cleared 3.
    EXPECT_EQ(ints(m.iLineMiddleProb, 3), (Ints{1, 2, 3}));
    EXPECT_EQ(m.iJackPotScore, 10000);
    EXPECT_EQ(m.vecJackPotProb, (Ints{400, 12, 6, 2, 1}));
    EXPECT_EQ(m.vecNormalSymbolProb, (Ints{100, 26, 22, 20, 12, 11, 9}));
}

TEST_F(ModelParser, TooManyValuesForAFixedArrayAreReportedNotWritten) {
    data_test::LogCapture log;
    const CsvModelInfo& m = parse(
        "symbol_bar_color,1;2;3;4;5;6;7;8\nsymbol_bar_score,1;2;3;4;5;6;7;8;9;10\n"
        "normal_line_middle_prob,9-9-9-9-9\n");
    EXPECT_EQ(ints(m.iBarColor, 3), (Ints{1, 2, 3}));
    EXPECT_EQ(ints(m.iBarScore, 6), (Ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ints(m.iSevenScore, 6), (Ints{0, 0, 0, 0, 0, 0})) << "the neighbour array is untouched";
    EXPECT_EQ(ints(m.iLineMiddleProb, 3), (Ints{9, 9, 9}));
    // One report per overlong key, not per surplus value: the three lists carry 5, 4 and 2 values
    // too many.
    EXPECT_EQ(log.errors(), 3);
}

TEST_F(ModelParser, WildFillGivesOneFillingWild) {
    const CsvModelInfo& m = parse("wild_fill_score,50\n");
    ASSERT_EQ(m.vecWildSymbol.size(), 1u);
    const WildSymbolInfo& w = m.vecWildSymbol[0];
    EXPECT_TRUE(w.bIsWild);
    EXPECT_TRUE(w.bWildFill);
    EXPECT_EQ(w.iThreeWildScore, 50);
    EXPECT_EQ(w.iScoreMultiplyX, 1);
    EXPECT_EQ(w.iFreeSpinTimes, 0);
    EXPECT_EQ(w.iMoveDirection, 3);
    EXPECT_FALSE(w.bSevenWild);
}

TEST_F(ModelParser, WildItemsMapTheirSixValues) {
    const CsvModelInfo& m = parse(
        "wild_symbol_score,1-1500-2-0-0-4;1-2500-5-7-1-2\nsymbol_free_score,1-500-1-100-0-0\n");
    // Semicolons part the items, dashes the values, in the order wild flag, score, multiplier,
    // free spins, fill flag, direction. So 1-2500-5-7-1-2 is a filling wild with score 2500,
    // multiplier 5, 7 free spins and direction 2.
    ASSERT_EQ(m.vecWildSymbol.size(), 2u);
    const WildSymbolInfo& a = m.vecWildSymbol[0];
    EXPECT_TRUE(a.bIsWild);
    EXPECT_EQ(a.iThreeWildScore, 1500);
    EXPECT_EQ(a.iScoreMultiplyX, 2);
    EXPECT_EQ(a.iFreeSpinTimes, 0);
    EXPECT_FALSE(a.bWildFill);
    EXPECT_EQ(a.iMoveDirection, 4);
    const WildSymbolInfo& b = m.vecWildSymbol[1];
    EXPECT_EQ(b.iThreeWildScore, 2500);
    EXPECT_EQ(b.iScoreMultiplyX, 5);
    EXPECT_EQ(b.iFreeSpinTimes, 7);
    EXPECT_TRUE(b.bWildFill);
    EXPECT_EQ(b.iMoveDirection, 2);
    EXPECT_FALSE(b.bSevenWild);
    ASSERT_EQ(m.vecFreeSymbol.size(), 1u);
    EXPECT_EQ(m.vecFreeSymbol[0].iFreeSpinTimes, 100);
}

TEST_F(ModelParser, LaterWildKeyReplacesEarlierWilds) {
    const CsvModelInfo& m = parse("wild_symbol_score,1-1-2-0-0-0;1-2-3-0-0-0\nwild_seven_score,1-2000-7-0-0-1\n");
    // One wild and not three: the second key empties the list that the first one filled before
    // adding its own item.
    ASSERT_EQ(m.vecWildSymbol.size(), 1u);
    EXPECT_TRUE(m.vecWildSymbol[0].bSevenWild);
    EXPECT_EQ(m.vecWildSymbol[0].iScoreMultiplyX, 7);
    EXPECT_EQ(m.vecWildSymbol[0].iMoveDirection, 1);
}

TEST_F(ModelParser, ShortWildItemKeepsFreshDefaults) {
    data_test::LogCapture log;
    const CsvModelInfo& m = parse("wild_symbol_score,1-300\n");
    ASSERT_EQ(m.vecWildSymbol.size(), 1u);
    EXPECT_TRUE(m.vecWildSymbol[0].bIsWild);
    EXPECT_EQ(m.vecWildSymbol[0].iThreeWildScore, 300);
    // The four missing values keep their defaults, and the multiplier's default is 1, not 0.
    EXPECT_EQ(m.vecWildSymbol[0].iScoreMultiplyX, 1);
    EXPECT_EQ(m.vecWildSymbol[0].iMoveDirection, 0);
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(ModelParser, OutOfRangeNumbersAreLoggedWithTheirKeyThenClamped) {
    data_test::LogCapture log;
    const CsvModelInfo& m = parse(
        "jack_pot_score,5000000000\n"
        "symbol_bar_score,200;-99999999999;400\n"
        "wild_symbol_score,1-1500-2-0-0-4;1-2500-99999999999999999999-7-1-2\n"
        "jackpot_prob,400-12-6-2-1\n");
    EXPECT_EQ(m.iJackPotScore, INT_MAX);
    // The clamped value keeps its place in the list, so 200 and 400 do not shift.
    EXPECT_EQ(ints(m.iBarScore, 3), (Ints{200, INT_MIN, 400}));
    ASSERT_EQ(m.vecWildSymbol.size(), 2u);
    EXPECT_EQ(m.vecWildSymbol[1].iScoreMultiplyX, INT_MAX);
    EXPECT_EQ(m.vecWildSymbol[1].iFreeSpinTimes, 7) << "the rest of the item is read as usual";
    // Items and values are counted from 1 in the reports: "item 2, value 3" is the third number of
    // the second wild.
    const char* const reports[] = {
        "<model text>, key jack_pot_score: \"5000000000\" is above 2147483647; read as 2147483647",
        "<model text>, key symbol_bar_score, item 2: \"-99999999999\" is below -2147483648",
        "<model text>, key wild_symbol_score, item 2, value 3: \"99999999999999999999\" does not fit in 64 bits",
    };
    for (const char* r : reports) EXPECT_TRUE(log.contains(r)) << r << "\n" << log.errorText();
    // The exact count also shows that the valid keys raise no report and that no number is
    // reported twice.
    EXPECT_EQ(log.errors(), static_cast<int>(std::size(reports))) << log.errorText();
}

TEST_F(ModelParser, ReopeningLeavesNothingOfTheOldModel) {
    // Fills fields that the next text leaves out, so anything that survived clearing would show
    // below.
    parse("model_idx,Bouns\nwild_symbol_score,1-1-2-0-0-0\njack_pot_score,7\nsymbol_bar_score,9;9;9\n");
    const CsvModelInfo& m = parse("model_idx,JackPot\n");
    EXPECT_EQ(m.iModelIdx, "JackPot");
    EXPECT_TRUE(m.vecWildSymbol.empty());
    EXPECT_EQ(m.iJackPotScore, 0);
    EXPECT_EQ(m.iBarScore[0], 0);
}

TEST_F(ModelParser, ListLengthsAreCheckedWhenPrinted) {
    struct Case {
        const char* text;
        // Five jackpot values and six wild_symbol_all_prob values pass, shorter lists do not. Two
        // wild_each_prob entries pass with one wild and fail with two, so that length depends on
        // the number of wilds. Empty text is no error.
        int errors;
    } cases[] = {
        {"jackpot_prob,400-12-6-2-1\nwild_symbol_all_prob,100-1-1-1-1-0\nwild_symbol_score,1-1-1-0-0-0\n"
         "wild_each_prob,100;100\n",
         0},
        {"jackpot_prob,400-12\n", 1},
        {"wild_symbol_all_prob,100-1-1\n", 1},
        {"wild_symbol_score,1-1-1-0-0-0;1-1-1-0-0-0\nwild_each_prob,100;100\n", 1},
        {"", 0},
    };
    for (const auto& c : cases) {
        parse(c.text);
        // Opened after parse, so just the reports made while printing are counted.
        data_test::LogCapture log;
        csv.printModelInfo();
        EXPECT_EQ(log.errors(), c.errors) << c.text;
    }
}

TEST(ModelFile, StaysInTheCache) {
    data_test::ScratchDir dir;
    data_test::FileScope files({dir.path()}, dir.path());
    // The CRLF endings matter: the carriage return must not end up in the id, which is expected to
    // be plain "Simple".
    data_test::writeFile(dir.path() + "mode1.csv", "model_idx,Simple\r\nline_num,1\r\n");
    CsvUtil csv;
    csv.modelInfoParse("mode1.csv");
    EXPECT_EQ(csv.modelInfo().iModelIdx, "Simple");
    EXPECT_TRUE(csv.isFileLoaded("mode1.csv"));
}

}  // namespace
