// The classic result builder: outcome layouts over whole cycles, bad counts,
// free-spin wilds, the reel patterns and stop distances.
#include <gtest/gtest.h>

#include <map>

#include "ClassicTestSupport.h"
#include "outcome/RandomSource.h"

using namespace classic_test;
using Ctrl = ClassicalProbabilityCtrl;

namespace {

// Values that don't occur have no key, so comparing a tally with a whole map also proves that no
// other value turned up, and at() throws for an outcome that is missing.
std::map<int, int> tally(const std::vector<int>& v) {
    std::map<int, int> m;
    for (int x : v) ++m[x];
    return m;
}

// A model file of our own, from the packaged JackPot model with keys changed.
std::string modelText(const std::map<std::string, std::string>& over) {
    // The defaults form a complete model; `over` replaces or adds keys. In jackpot_prob and
    // wild_symbol_all_prob the first number is the cycle length and the next four are how often
    // outcomes 1 to 4 come in it: 40-4-2-1-1 leaves 32 spins with outcome 0. The sixth number of
    // wild_symbol_all_prob is the count of free-spin wilds in a cycle.
    std::map<std::string, std::string> v = {
        {"model_idx", "Test"},
        {"line_num", "5"},
        {"symbol_bar_score", "100;150;200;20;40;0"},
        {"symbol_bar_color", "5;2;3"},
        {"symbol_seven_score", "400;600;900;60;80;0"},
        {"symbol_seven_color", "5;2;3"},
        {"symbol_normal_prob", "100;26;22;20;12;11;9"},
        {"wild_symbol_score", "1-500-2-0-0-0"},
        {"symbol_free_score", "1-250-1-5-0-0"},
        {"jack_pot_score", "5000"},
        {"jackpot_prob", "40-4-2-1-1"},
        {"wild_symbol_all_prob", "20-4-2-0-1-3"},
        {"wild_each_prob", "100;100"},
        {"wild_each_free_prob", "100;100"},
        {"normal_line_middle_prob", "3-3-3"},
    };
    for (const auto& [k, val] : over) v[k] = val;
    std::string text;
    // The absent marker drops the key altogether, which is how a test gets a model without that
    // row. The map sorts the rows by key, so the text doesn't keep the order of the list above.
    for (const auto& [k, val] : v)
        if (val != "<absent>") text += k + "," + val + "\n";
    return text;
}

bool isBlank(const SymbolInfo& s) { return s.iSymbolType == CLASSICAL_SYMBOL_NULL; }

}  // namespace

TEST(ClassicLayouts, EveryCountLandsOnceACycle) {
    RandomSource::Scope keep;
    RandomSource::useSeed(3);
    // Outcome 0 fills what the counts leave of the cycle: 400 - 8 - 4 - 2 - 1 = 385. The seed
    // decides the order of the layout, not these counts.
    const auto t = tally(Ctrl::setOneTwoThreeToBaseVec({400, 8, 4, 2, 1}));
    EXPECT_EQ(t.at(0), 385);
    EXPECT_EQ(t.at(1), 8);
    EXPECT_EQ(t.at(2), 4);
    EXPECT_EQ(t.at(3), 2);
    EXPECT_EQ(t.at(4), 1);
    // A full cycle: every place taken.
    const auto full = tally(Ctrl::setOneTwoThreeToBaseVec({6, 3, 2, 1, 0}));
    EXPECT_EQ(full.count(0), 0u);
}

TEST(ClassicLayouts, BadCountsAreReportedAndClamped) {
    RandomSource::Scope keep;
    RandomSource::useSeed(4);
    // Places are given out in the order of the outcomes. With length 10 and counts 6, 6, 3 the
    // ones take 6 places, the twos get the 4 that are left and the threes none. A length of 0 is
    // logged when a count asks for a place, but not when all the counts are 0 too.
    struct Case {
        const char* name;
        std::vector<int> counts;
        size_t length;
        std::map<int, int> outcomes;
        bool logged;
    } cases[] = {
        {"counts above the length are cut", {10, 6, 6, 3, 0}, 10, {{1, 6}, {2, 4}}, true},
        {"a negative count is 0", {5, -2, 1, 0, 0}, 5, {{0, 4}, {2, 1}}, true},
        {"length 0 gives no layout", {0, 1, 0, 0, 0}, 0, {}, true},
        {"fewer than five values give no layout", {10, 1, 1}, 0, {}, true},
        {"no counts give no layout", {}, 0, {}, true},
        {"all zero is quiet", {0, 0, 0, 0, 0}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        const std::vector<int> layout = Ctrl::setOneTwoThreeToBaseVec(c.counts);
        EXPECT_EQ(layout.size(), c.length);
        EXPECT_EQ(tally(layout), c.outcomes);
        EXPECT_EQ(log.size() > 0, c.logged) << log.all();
    }
}

TEST(ClassicLayouts, FreeWildPlacesAreDistinctSortedAndOnWildSpins) {
    RandomSource::Scope keep;
    RandomSource::useSeed(5);
    const std::vector<int> layout = {0, 2, 0, 1, 1, 0, 3, 0};
    const std::vector<int> three = Ctrl::setFreeToVec(layout, 3);
    ASSERT_EQ(three.size(), 3u);
    for (size_t i = 0; i < three.size(); ++i) {
        EXPECT_NE(layout[static_cast<size_t>(three[i])], 0);
        if (i) {
            EXPECT_LT(three[i - 1], three[i]);
        }
    }
    test_support::LogCapture log;
    // Nine are asked for but spins 1, 3, 4 and 6 are all that carry a wild: the call returns these
    // four and logs one error instead of repeating a place.
    EXPECT_EQ(Ctrl::setFreeToVec(layout, 9), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(Ctrl::setFreeToVec({0, 0}, 2).empty());

    std::vector<int> list = {2, 5};
    // A number already in the list isn't added twice: 3 goes in between 2 and 5, the second 5
    // changes nothing.
    Ctrl::addSameNumtoVecAndSort(list, 3);
    Ctrl::addSameNumtoVecAndSort(list, 5);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 5}));
}

TEST(ClassicBuilder, JackpotAndWildOutcomesFollowTheirCyclesExactly) {
    RandomSource::Scope keep;
    RandomSource::useSeed(6);
    // The file name selects the model: mode101.csv is read for model 0. The last number is set to
    // 0 so that free-spin wilds stay out of this count.
    outcome_test::DataFiles files("mode101.csv", modelText({{"wild_symbol_all_prob", "20-4-2-0-1-0"}}));
    ClassicMachine m(0, files.path());
    // Three whole cycles of each layout.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::map<int, int> jackpot, wilds;
        for (int i = 0; i < 40; ++i) {
            // Opening the machine has already built one result, so the first pass reads that one.
            // Building another there would shift the window by one spin, and the counts of a cycle
            // would no longer have to match.
            if (cycle || i) m.round.prepareNextResult();
            ++jackpot[m.prob.lastJackpotOutcome()];
            ++wilds[m.prob.lastWildOutcome()];
        }
        // Forty spins are one jackpot cycle and two wild cycles of 20, hence 2 x (20 - 4 - 2 - 1)
        // = 26 spins without wilds. Outcome 3 has count 0 and so has no key.
        EXPECT_EQ(jackpot, (std::map<int, int>{{0, 32}, {1, 4}, {2, 2}, {3, 1}, {4, 1}})) << "cycle " << cycle;
        EXPECT_EQ(wilds, (std::map<int, int>{{0, 26}, {1, 8}, {2, 4}, {4, 2}})) << "cycle " << cycle;
    }
}

TEST(ClassicBuilder, FreeSpinWildsComeExactlyTheirCountEachCycleOnTheMiddleReel) {
    // perCycle is what must come after clamping. In 10-1-1-0-0-5 the five free-spin wilds asked
    // for find 1 + 1 = 2 wild spins in the cycle, so two come and the cut is logged.
    struct Case {
        const char* name;
        const char* wildAll;
        int perCycle, length;
        bool logged;
    } cases[] = {
        {"three a cycle", "20-4-2-0-1-3", 3, 20, false},
        {"more than the wild spins: cut to them", "10-1-1-0-0-5", 2, 10, true},
        {"a cycle of one", "1-1-0-0-0-1", 1, 1, false},
        {"no cycle: nothing, no division", "0-0-0-0-0-4", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource::Scope keep;
        RandomSource::useSeed(7);
        outcome_test::DataFiles files("mode106.csv", modelText({{"wild_symbol_all_prob", c.wildAll}}));
        test_support::LogCapture log;
        ClassicMachine m(5, files.path());
        // Whole cycles are needed for an exact count. A length of 0 still runs four spins, to show
        // that results build without a cycle.
        const int cycles = 4, spins = std::max(1, c.length) * cycles;
        int freeWilds = 0;
        for (int i = 0; i < spins; ++i) {
            if (i) m.round.prepareNextResult();
            if (!m.prob.lastHadFreeWild()) continue;
            ++freeWilds;
            // Row 1, reel 1 is the centre cell. The 5 comes from symbol_free_score in the model
            // text, so the cell must hold the free-spin wild and not the plain one.
            const SymbolInfo& mid = m.config().getSelSymbolsInfo().stcSymbols[1][1];
            EXPECT_EQ(mid.iSymbolType, CLASSICAL_SYMBOL_WILD);
            EXPECT_EQ(mid.stcWildInfo.iFreeSpinTimes, 5);
        }
        EXPECT_EQ(freeWilds, c.length ? c.perCycle * cycles : 0);
        EXPECT_EQ(log.errors() > 0, c.logged) << log.errorText();
    }
}

TEST(ClassicBuilder, EveryReelShowsOneOfTheTwoPatternsWithItsStopDistance) {
    RandomSource::Scope keep;
    RandomSource::useSeed(8);
    for (int model : {0, 1, 4, 5, 7, 8, 10}) {
        SCOPED_TRACE(model);
        ClassicMachine m(model);
        // The gap for the next spin depends on where reel 0 stopped last. Starting from 0 it is
        // 16, so reel 0 stops at 16 or 17; both are above 13, so the next gap is 12 and the stop
        // 12 or 13, which brings 16 back.
        int previousFirst = 0;
        for (int i = 0; i < 300; ++i) {
            if (i) m.round.prepareNextResult();
            const Sel_symbols_matrix_info info = m.config().getSelSymbolsInfo();
            const int gap = previousFirst <= 13 ? 16 : 12;
            for (int reel = 0; reel < 3; ++reel) {
                const SymbolInfo* col[3] = {&info.stcSymbols[0][reel], &info.stcSymbols[1][reel],
                                            &info.stcSymbols[2][reel]};
                const bool middle = isBlank(*col[0]) && !isBlank(*col[1]) && isBlank(*col[2]);
                const bool outer = !isBlank(*col[0]) && isBlank(*col[1]) && !isBlank(*col[2]);
                EXPECT_TRUE(middle || outer) << "spin " << i << " reel " << reel;
                // The bottom cell tells the pattern: a blank there stops the reel at the gap
                // itself, a symbol one place further.
                EXPECT_EQ(info.iStopDistance[reel], isBlank(*col[0]) ? gap : gap + 1);
            }
            // Taken after the reel loop because the three reels of a spin share the gap set by the
            // previous spin's first reel.
            previousFirst = info.iStopDistance[0];
        }
    }
}

TEST(ClassicBuilder, MiddleRowShareFollowsTheLineCount) {
    // normal_line_middle_prob 3: one line puts two reels in three on the
    // middle row, more lines one in three.
    struct Case {
        int lines;
        double share;
    } cases[] = {{1, 2.0 / 3}, {5, 1.0 / 3}};
    for (const Case& c : cases) {
        RandomSource::Scope keep;
        RandomSource::useSeed(9);
        outcome_test::DataFiles files("mode1.csv", modelText({{"line_num", std::to_string(c.lines)},
                                                              {"wild_symbol_all_prob", "0-0-0-0-0-0"},
                                                              {"symbol_free_score", "<absent>"}}));
        ClassicMachine m(10, files.path());
        int middle = 0, reels = 0;
        // 9000 reels give a standard error of about 0.005 (the square root of 2/9 over 9000), so
        // the tolerance of 0.02 is about four of them.
        for (int i = 0; i < 3000; ++i) {
            m.round.prepareNextResult();
            for (int reel = 0; reel < 3; ++reel, ++reels)
                if (!isBlank(m.config().getSelSymbolsInfo().stcSymbols[1][reel])) ++middle;
        }
        EXPECT_NEAR(static_cast<double>(middle) / reels, c.share, 0.02) << c.lines << " lines";
    }
}

TEST(ClassicBuilder, HeldMiddleReelKeepsItsCells) {
    RandomSource::Scope keep;
    RandomSource::useSeed(10);
    ClassicMachine m(5);
    // The first argument says whether the middle reel is held. This call draws a fresh middle
    // reel; the fifty after it must keep its cells, and as they follow on from one another a slow
    // drift would show too.
    m.prob.SlotClassicalProbabilityCtrl(false, false);
    const Sel_symbols_matrix_info before = m.config().getSelSymbolsInfo();
    for (int i = 0; i < 50; ++i) {
        m.prob.SlotClassicalProbabilityCtrl(true, false);
        const Sel_symbols_matrix_info now = m.config().getSelSymbolsInfo();
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(now.stcSymbols[row][1].sSymbolName, before.stcSymbols[row][1].sSymbolName);
    }
}

TEST(ClassicBuilder, PicksReportModelFaultsAndYieldBlanks) {
    RandomSource::Scope keep;
    RandomSource::useSeed(11);
    outcome_test::DataFiles files("mode103.csv", modelText({{"symbol_normal_prob", "100;50;50"},
                                                            {"wild_each_prob", "100;0"},
                                                            {"symbol_free_score", "<absent>"}}));
    ClassicMachine m(2, files.path());
    // Started after the machine is open, so messages from loading the faulty model aren't mistaken
    // for those of the draws.
    test_support::LogCapture log;
    // Six weights missing: an ordinary symbol all the same, reported.
    EXPECT_NE(m.prob.getNormalSymbolRandom().iSymbolType, CLASSICAL_SYMBOL_NULL);
    EXPECT_TRUE(log.contains("normalSymbolProb")) << log.all();
    // No weight reaches the draw, no free-spin wild list: blanks.
    EXPECT_EQ(m.prob.getWildSymbol(false).iSymbolType, CLASSICAL_SYMBOL_NULL);
    EXPECT_EQ(m.prob.getWildSymbol(true).iSymbolType, CLASSICAL_SYMBOL_NULL);
    EXPECT_EQ(m.prob.getSymbolByType(CLASSICAL_SYMBOL_WILD, false).iSymbolType, CLASSICAL_SYMBOL_NULL);
    EXPECT_EQ(m.prob.getSymbolByType(CLASSICAL_SYMBOL_JACKPOT, false).iSymbolType, CLASSICAL_SYMBOL_NULL);
    EXPECT_EQ(m.prob.getSymbolByType(CLASSICAL_SYMBOL_BAR_1, false).iSymbolType, CLASSICAL_SYMBOL_BAR_1);
    EXPECT_EQ(m.prob.getSymbolByType(CLASSICAL_SYMBOL_NULL, false).iSymbolType, CLASSICAL_SYMBOL_NULL);
    // And whole results still build.
    for (int i = 0; i < 20; ++i) m.round.prepareNextResult();
}
