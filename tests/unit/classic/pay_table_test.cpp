// Pay tables: page cycling over the pages a layout has, the classic labels'
// values by tag and bet, and the measured figures the last page shows.
#include <gtest/gtest.h>

#include "ClassicTestSupport.h"
#include "classic/models/ClassicalPayTableScores.h"
#include "classic/models/MachineFigures.h"
#include "classic/models/PayTablePager.h"

using namespace classic_test;
using Press = PayTablePager::Press;

// Each case starts on the first page present and applies its presses in order. A press counts in
// steps over the present pages and wraps at both ends: with pages 0 and 2, a press of 1 goes from
// 0 past the gap to 2, and another comes back to 0. A step of two over three pages goes 0, 2, 1.
TEST(PayTablePager, CyclesOverThePagesTheLayoutHas) {
    struct Case {
        const char* name;
        std::array<bool, 3> present;
        std::vector<int> presses;
        std::vector<int> pages;  // after each press
    } cases[] = {
        {"three pages forward", {true, true, true}, {1, 1, 1}, {1, 2, 0}},
        {"three pages back", {true, true, true}, {-1, -1, -1}, {2, 1, 0}},
        {"forward and back", {true, true, true}, {1, -1, -1, 1}, {1, 0, 2, 0}},
        {"two pages", {true, true, false}, {1, 1, -1, -1}, {1, 0, 1, 0}},
        {"two pages with a gap", {true, false, true}, {1, 1, -1}, {2, 0, 2}},
        {"one page stays", {false, true, false}, {1, -1}, {1, 1}},
        {"a step of two", {true, true, true}, {2, 2}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayTablePager p(c.present);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_EQ(p.press(c.presses[i]), Press::Moved);
            EXPECT_EQ(p.page(), c.pages[i]) << "press " << i;
            EXPECT_TRUE(p.has(p.page()));
        }
        // A press of 0 asks for closing, from whichever page the case ended on; it isn't a move of
        // no steps.
        EXPECT_EQ(p.press(0), Press::Close);
    }
    // With no page at all page() is -1, which must not be used as an index, and a press is ignored
    // instead of moved.
    PayTablePager none({false, false, false});
    EXPECT_EQ(none.page(), -1);
    EXPECT_EQ(none.press(1), Press::Ignored);
    EXPECT_FALSE(none.isLastPage());
    // The last page is the last one present, not slot 2: here page 1 is last because slot 2 is
    // empty.
    PayTablePager two({true, true, false});
    EXPECT_FALSE(two.isLastPage());
    two.press(1);
    EXPECT_TRUE(two.isLastPage());
}

TEST(ClassicalPayTableScores, LabelsShowTheModelsScoresAtTheBet) {
    CsvModelInfo m;
    const int bar[6] = {185, 270, 370, 45, 90, 0};
    const int seven[6] = {730, 1100, 1830, 135, 270, 0};
    for (int i = 0; i < 6; ++i) {
        m.iBarScore[i] = bar[i];
        m.iSevenScore[i] = seven[i];
    }
    m.iJackPotScore = 9130;
    WildSymbolInfo w;
    w.iThreeWildScore = 1000;
    m.vecWildSymbol.push_back(w);
    // Tags 1 to 4 read bar entries 0 to 3, tags 5 to 8 seven entries 0 to 3, and 9 to 11 share bar
    // entry 4. Tags 102 and 103 both give the first wild's 1000, while 104 is 0 with a single wild
    // in the list. A tag outside the table, such as 12, is worth 0.
    struct Case {
        int tag, score;
    } cases[] = {{1, 185}, {2, 270}, {3, 370},    {4, 45},     {5, 730},    {6, 1100}, {7, 1830}, {8, 135}, {9, 90},
                 {10, 90}, {11, 90}, {101, 9130}, {102, 1000}, {103, 1000}, {104, 0},  {0, 0},    {12, 0},  {105, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClassicalPayTableScores::getSymbolScoreByTag(m, c.tag), c.score) << "tag " << c.tag;
        // At the first bet the factor is 10; at twice the bet 20.
        EXPECT_EQ(ClassicalPayTableScores::shownValue(m, c.tag, 10), 10 * c.score);
        EXPECT_EQ(ClassicalPayTableScores::shownValue(m, c.tag, 20), 20 * c.score);
    }
    // A model without wilds shows 0 for both wild scores.
    m.vecWildSymbol.clear();
    EXPECT_EQ(ClassicalPayTableScores::getSymbolScoreByTag(m, 102), 0);
    EXPECT_EQ(ClassicalPayTableScores::getSymbolScoreByTag(m, 104), 0);
}

TEST(ClassicalPayTableScores, EveryModelsLabelsAreItsLinePays) {
    // The value under a tag is what the line pays at that bet.
    ClassicMachine m(CLASSICAL_MODE_JACKPOT);
    const CsvModelInfo& model = m.slot.csv().modelInfo();
    const SymbolInfo bar1 = m.symbol(CLASSICAL_SYMBOL_BAR_1);
    const SymbolInfo jack = m.symbol(CLASSICAL_SYMBOL_JACKPOT);
    const int64_t first = m.slot.betList().front();
    // Index 2 shows that the line pay and the label grow alike with the bet, since both are given
    // the one factor worked out from the current bet and the first bet.
    for (int idx : {0, 2}) {
        ASSERT_TRUE(m.slot.setBetIndex(idx));
        const int64_t factor = ClassicalLineScore::betFactor(m.round.currentBet(), first);
        EXPECT_EQ(ClassicalLineScore::getLineScore(bar1, bar1, bar1, first, factor).lPay,
                  ClassicalPayTableScores::shownValue(model, 2, factor));
        EXPECT_EQ(ClassicalLineScore::getLineScore(jack, jack, jack, first, factor).lPay,
                  ClassicalPayTableScores::shownValue(model, 101, factor));
    }
}

TEST(MachineFigures, ParsesRowsAndSkipsBrokenOnes) {
    test_support::LogCapture log;
    // The header isn't counted as a fault. Three rows are: one without commas, one whose rtp isn't
    // a number, and the Cat row, whose last field holds nothing but the carriage return. Wolf and
    // classic:4 remain.
    const auto f = MachineFigures::parse(
        "machine,rtp,volatility,class\nWolf,0.9063,5.53,medium\nclassic:4,0.9550,8.10,high\n"
        "broken line\nZeus,abc,1.0,low\nCat,0.9,2.0,\r\n");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_DOUBLE_EQ(f.at("Wolf").rtp, 0.9063);
    EXPECT_EQ(f.at("classic:4").volatilityClass, "high");
    EXPECT_EQ(log.errors(), 3) << log.all();
    // The packaged file names every classic model.
    ClassicMachine packaged(CLASSICAL_MODE_JACKPOT);  // the packaged data on the search paths
    // The bound covers models 0 to 10; a model added after them needs it raised to be checked.
    for (int model = 0; model < 11; ++model)
        EXPECT_FALSE(MachineFigures::describe(MachineFigures::classicKey(model)).empty()) << model;
}
