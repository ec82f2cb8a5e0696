/*
 * Checks how the slot configuration turns level files, model files and the player level into the
 * geometry, symbol kinds, pays, lines and bets that a machine runs on. Most tests build a fresh
 * Env, feed it a level or model record, either made in memory or parsed from a CSV file, and read
 * the result back through getters. The configuration keeps state between updates, so the order of
 * calls matters and several tests check what an update leaves alone. Bad input is expected to be
 * logged and then clamped, ignored or replaced by a fallback, which LogCapture confirms.
 */
#include <gtest/gtest.h>

#include <map>

#include "SymbolsTestSupport.h"

using namespace symbols_test;

namespace {

TEST(ConfigGeometry, MatrixModesSetRowsMarginCellAndGap) {
    struct Case {
        const char* matrix;
        float reelHeight;
        int rows;
        int margin;
        float cell;
        float gap;
        int slider;
    };
    // Cells, gaps and both margins fill the reel exactly: 4 x 146 + 3 x 36 + 2 x 4 = 700, and 3 x
    // 170 + 2 x 23 + 2 x 22 = 600. A change to one of these numbers has to be balanced by another.
    const Case cases[] = {
        {"4x5", 700.0f, 4, 4, 146.0f, 36.0f, 40},
        {"3x5", 600.0f, 3, 22, 170.0f, 23.0f, 30},
    };
    for (const auto& c : cases) {
        Env env;
        env.config->updataSymbolTypeInfo(Env::level(c.matrix, "big_wild", 20));
        env.config->setReelHeigth(c.reelHeight);
        // The gap is worked out from the matrix and the reel height, so both are set first. The
        // call returns the gap and also stores it for getReelSymbolInterval().
        EXPECT_FLOAT_EQ(env.config->updataReelSymbolInterval(), c.gap) << c.matrix;
        EXPECT_EQ(env.config->getReelRowNum(), c.rows);
        EXPECT_EQ(env.config->getReelColNum(), 5);
        EXPECT_EQ(env.config->getFeelTopBottomInterval(), c.margin);
        EXPECT_FLOAT_EQ(env.config->getSymboleSize(), c.cell);
        EXPECT_FLOAT_EQ(env.config->getReelSymbolInterval(), c.gap);
        EXPECT_EQ(env.config->getSliderSymbolNum(), c.slider);
        // Row r of a reel sits margin + r (cell + gap) + cell / 2 above its origin.
        env.config->setReelWidth(200.0f);
        // The x centre is the origin plus half the reel width, 10 + 100 = 110. For 4x5, row 2 lies
        // at 20 + 4 + 2 x 182 + 73 = 461.
        const eng::Vec2 p = env.config->cellCentre({10.0f, 20.0f}, 2);
        EXPECT_FLOAT_EQ(p.x, 110.0f);
        EXPECT_FLOAT_EQ(p.y, 20.0f + c.margin + 2 * (c.cell + c.gap) + c.cell / 2);
    }
}

TEST(ConfigGeometry, UnknownMatrixKeepsTheGeometry) {
    Env env;
    env.config->updataSymbolTypeInfo(Env::level("4x5", "big_wild", 20));
    LogCapture log;
    // The first update supplies values that a reset would lose: 4 rows and a cell of 146 must
    // survive the unknown text.
    env.config->updataSymbolTypeInfo(Env::level("6x6", "big_wild", 20));
    EXPECT_EQ(env.config->getReelRowNum(), 4);
    EXPECT_FLOAT_EQ(env.config->getSymboleSize(), 146.0f);
    EXPECT_TRUE(log.contains("6x6"));
}

TEST(ConfigLines, LineCountOutsideTheMapIsCutAndReportedWithItsFile) {
    struct Case {
        const char* matrix;
        int lines;
        int played;
        const char* logged;  // nullptr: nothing logged
    };
    // The played count is the file's count held between 0 and the size of the line map, which is
    // 30 for 3x5 and 50 for 4x5. The first two rows sit exactly on the limit and must log nothing;
    // 51 is one over it, and -4 becomes 0.
    const Case cases[] = {
        {"3x5", 30, 30, nullptr},
        {"4x5", 50, 50, nullptr},
        {"3x5", 100, 30, "Cvs_Config_Lines.csv, key line_num: 100 lines, the line map has 30; 30 lines are played"},
        {"4x5", 51, 50, "Cvs_Config_Lines.csv, key line_num: 51 lines, the line map has 50; 50 lines"},
        {"3x5", -4, 0, "key line_num: -4 lines, the line map has 30; 0 lines"},
    };
    for (const auto& c : cases) {
        Env env;
        env.writeDataFile("Cvs_Config_Lines.csv", std::string("level_idx,Lines\nslot_mode,big_wild\nmatarix_mode,") +
                                                      c.matrix + "\nline_num," + std::to_string(c.lines) + "\n");
        // The old records are cleared before parsing, so the level used below comes from the file
        // just written.
        env.csv.clearCsvLevelInfo();
        env.csv.levelsInfoParser("Cvs_Config_Lines.csv");
        LogCapture log;
        // Without an argument the update takes the level from the parsed CSV data. It has to run
        // before the line types are built, since the matrix decides which line map applies.
        env.config->updataSymbolTypeInfo();
        env.logic->updateLineTypeByCsv();
        EXPECT_EQ(env.config->getGameLineNum(), c.played) << c.matrix << " " << c.lines;
        EXPECT_EQ(static_cast<int>(env.logic->lineTypes().size()), c.played) << c.matrix << " " << c.lines;
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged)) << log.errorText();
        else
            EXPECT_FALSE(log.contains("line_num")) << log.errorText();
        // The cut applies to the configuration and the line list, not to the CSV record, so
        // getLineTotalNum() must not be used as the number of lines played.
        EXPECT_EQ(env.csv.getLineTotalNum(), c.lines) << "the record keeps what the file says";
    }
}

TEST(ConfigGeometry, StartValuesAndResolution) {
    Env env;
    EXPECT_EQ(env.config->getEnumGameMode(), GAME_MODE_VIDEO);
    EXPECT_EQ(env.config->getEnumClassicalGameMode(), CLASSICAL_MODE_JACKPOT);
    EXPECT_EQ(env.config->getGameLineNum(), 1);
    EXPECT_FLOAT_EQ(env.config->getSymboleSizeY(), 210.0f);
    EXPECT_FLOAT_EQ(env.config->getReelRowNumProperty(), 3.0f);
    // Both scales are width over height, as the frame of 2400 by 1080 below shows.
    EXPECT_FLOAT_EQ(Config::getDesignResolutionScale(), 1370.0f / 768.0f);
    env.config->setFrameSize({2400.0f, 1080.0f});
    EXPECT_FLOAT_EQ(env.config->getScreenResolutionScale(), 2400.0f / 1080.0f);
    // Before any spin each of the 20 cells reads as a wild at the zero position, so a wild in the
    // matrix does not prove that a result was saved.
    for (int row = 0; row < 4; ++row)
        for (int reel = 0; reel < 5; ++reel) {
            const ValidSymbolTag c = env.config->getSelValidSymbolData(row, reel);
            EXPECT_EQ(c.iSymbolType, SYMBOL_TYPE_WILD);
            EXPECT_EQ(c.pos, eng::Vec2());
        }
}

TEST(ConfigSlotModes, EachTextSetsWildBigAndKindCount) {
    struct Case {
        const char* text;
        TYPE_SLOT_GAME_MODE mode;
        int big;
        int count;
    };
    // The wild kind is 11 in each mode. The big kind is the wild itself for big_wild, the extra
    // kind 12 for the three modes that count 12 kinds, and 0 for the rest.
    const Case cases[] = {
        {"big_wild", SLOT_MODE_BIG_WILD, 11, 11},
        {"small_wild", SLOT_MODE_SMALL_WILD, 12, 12},
        {"big_symbol", SLOT_MODE_BIG_SYMBOL, 0, 11},
        {"square_symbol", SLOT_MODE_SQUARE, 0, 11},
        {"change_to_wild", SLOT_MODE_CHANGE_TO_WILD, 0, 11},
        {"change_to_big_wild", SLOT_MODE_CHANGE_TO_BIG_WILD, 12, 12},
        {"change_to_small_wild", SLOT_MODE_CHANGE_TO_SMALL_WILD, 12, 12},
    };
    for (const auto& c : cases) {
        // A fresh Env for each text, because the big kind can carry over from one mode to the
        // next, as the drop mode test shows.
        Env env;
        env.config->updataSymbolTypeInfo(Env::level("3x5", c.text, 20));
        EXPECT_EQ(env.config->getSlotMode(), c.mode) << c.text;
        EXPECT_EQ(env.config->getWildType(), 11) << c.text;
        EXPECT_EQ(env.config->getBigSymbolType(), c.big) << c.text;
        EXPECT_EQ(env.config->getSymbolTypeNum(), c.count) << c.text;
    }
}

// The first half alone could not tell keeping from resetting, as big_symbol leaves 0 anyway. Going
// from small_wild to down_mode settles it: the 12 stays.
TEST(ConfigSlotModes, DropModeKeepsThePreviousBigKind) {
    Env env;
    EXPECT_EQ(env.config->getBigSymbolType(), 0);  // before any machine
    env.config->updataSymbolTypeInfo(Env::level("3x5", "big_symbol", 20));
    env.config->updataSymbolTypeInfo(Env::level("3x5", "down_mode", 20));
    EXPECT_EQ(env.config->getSlotMode(), SLOT_MODE_DOWN);
    EXPECT_EQ(env.config->getBigSymbolType(), 0);
    EXPECT_EQ(env.config->getSymbolTypeNum(), 12);
    env.config->updataSymbolTypeInfo(Env::level("3x5", "small_wild", 20));
    env.config->updataSymbolTypeInfo(Env::level("3x5", "down_mode", 20));
    EXPECT_EQ(env.config->getBigSymbolType(), 12);
}

TEST(ConfigSlotModes, UnknownTextAndValueAreLoggedAndChangeNothing) {
    Env env;
    env.config->updataSymbolTypeInfo(Env::level("3x5", "change_to_wild", 20));
    LogCapture log;
    env.config->updataSymbolTypeInfo(Env::level("3x5", "spinning_wild", 20));
    EXPECT_EQ(env.config->getSlotMode(), SLOT_MODE_CHANGE_TO_WILD);
    EXPECT_TRUE(log.contains("spinning_wild"));
    // The cast forces in a value that the wild update has no case for. The big kind 0 and the
    // count 11 are still those that change_to_wild set.
    env.config->setSlotMode(static_cast<TYPE_SLOT_GAME_MODE>(9));
    env.config->updataWildType();
    EXPECT_TRUE(log.contains("no find slotgamemode"));
    EXPECT_EQ(env.config->getBigSymbolType(), 0);
    EXPECT_EQ(env.config->getSymbolTypeNum(), 11);
}

TEST(ConfigSymbolTable, BuiltFromTheLevelFile) {
    Env env;
    env.csv.levelsInfoParser("Cvs_Config_Fixture.csv");
    env.config->updataSymbolTypeInfo();
    const auto& table = env.config->getSymbolTypeInfo();
    // An ASSERT, because the lines below index the table and would read past the end of a shorter
    // one.
    ASSERT_EQ(table.size(), 12u);
    // The index in the table equals the symbol kind, which is what lets a kind be used as an
    // index.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(table[static_cast<size_t>(i)].iSymbolType, i);
    // The names run backwards against the kinds: kind 0 is "9" and kind 8 is "1". Scatter, bonus
    // and wild follow as 9, 10 and 11.
    EXPECT_EQ(table[0].sSymbolName, "Socre_Fixture_9");
    EXPECT_EQ(table[8].sSymbolName, "Socre_Fixture_1");
    EXPECT_EQ(table[9].sSymbolName, "Socre_Fixture_Scatter");
    EXPECT_EQ(table[10].sSymbolName, "Socre_Fixture_Bonus");
    EXPECT_EQ(table[11].sSymbolName, "Socre_Fixture_Wild");
    EXPECT_EQ(table[0].iThreeScore, 10);
    EXPECT_EQ(table[0].iFourScore, 50);
    EXPECT_EQ(table[0].iFiveScore, 200);
    EXPECT_EQ(table[11].iFiveScore, 500);
    EXPECT_EQ(table[3].sIdleFrame, "idleframe");
    EXPECT_EQ(table[3].sActionFrame, "actionframe");
    EXPECT_EQ(table[3].iReelIndex, -1);
    // The arguments are the kind and the number of matching symbols. A run of 2 pays 0, and so do
    // kinds 12 and 13, which lie past the 12 entries of the table.
    EXPECT_EQ(env.config->getSymbolPay(8, 5), 40);
    EXPECT_EQ(env.config->getSymbolPay(8, 2), 0);
    EXPECT_EQ(env.config->getSymbolPay(12, 3), 0);
    EXPECT_EQ(env.config->getSymbolPay(13, 3), 0);
    EXPECT_EQ(env.config->getSlotMode(), SLOT_MODE_SQUARE);
    EXPECT_EQ(env.config->getReelRowNum(), 4);
    EXPECT_EQ(env.config->getGameLineNum(), 40);
}

TEST(ConfigSymbolTable, ShortPayListsAreReportedAndPayNothing) {
    Env env;
    // A full level needs 9 common and 3 special pay entries. This one keeps common kinds 0 and 1
    // and no special ones, and gives kind 1 a negative pay.
    CsvLevelsInfo l = Env::level("3x5", "big_wild", 20);
    l.stcAllSymbol.vecCommonSymbol.resize(2);
    l.stcAllSymbol.vecSpecialSymbol.clear();
    l.stcAllSymbol.vecCommonSymbol[1].iFiveScore = -7;
    LogCapture log;
    env.config->updataSymbolTypeInfo(l);
    // The table keeps its 12 entries even so, and kinds without a pay entry are worth 0. Kind 5
    // falls in the missing common part, kind 11 in the missing special part.
    ASSERT_EQ(env.config->getSymbolTypeInfo().size(), 12u);
    EXPECT_TRUE(log.contains("9 needed"));
    EXPECT_TRUE(log.contains("3 needed"));
    EXPECT_EQ(env.config->getSymbolPay(0, 5), 100);
    EXPECT_EQ(env.config->getSymbolPay(5, 5), 0);
    EXPECT_EQ(env.config->getSymbolPay(11, 5), 0);
    EXPECT_EQ(env.config->getSymbolPay(1, 5), 0);  // negative pay taken as 0
    EXPECT_TRUE(log.contains("paid as 0"));
}

TEST(ConfigSymbolTable, LookupsByKind) {
    Env env;
    env.config->updataSymbolTypeInfo(Env::level("3x5", "big_wild", 20));
    EXPECT_EQ(env.config->getSymbolTypeByEnumSymbolType(4).sSymbolName, "Socre_Test_5");
    {
        LogCapture log;
        // A failed lookup returns a default entry whose kind reads as wild, so a caller has to go
        // by the empty name or the log to notice the miss.
        const SymbolInfoTag none = env.config->getSymbolTypeByEnumSymbolType(12);
        EXPECT_EQ(none.sSymbolName, "");
        EXPECT_EQ(none.iSymbolType, SYMBOL_TYPE_WILD);
        EXPECT_TRUE(log.contains("no find SymbolType by enumSymbolType!"));
    }
    ValidSymbolTag cell;
    cell.iSymbolType = SYMBOL_TYPE_BONUS;
    EXPECT_EQ(env.config->seachSymbolTypeInfo(cell).sSymbolName, "Socre_Test_Bonus");
    {
        LogCapture log;
        // The lookup by cell fails differently from the one by kind: a kind that is not in the
        // table gives the last entry, the wild, rather than an empty one.
        cell.iSymbolType = SYMBOL_TYPE_BIG;
        EXPECT_EQ(env.config->seachSymbolTypeInfo(cell).sSymbolName, "Socre_Test_Wild");  // the last entry
        EXPECT_TRUE(log.contains("can't seach symbol type"));
    }
    // The name follows the big kind of the mode: 11 under big_wild gives the wild, and 0 under
    // big_symbol gives the first entry, "9".
    EXPECT_EQ(env.config->getBigSymbolCCbName(), "Socre_Test_Wild");
    env.config->updataSymbolTypeInfo(Env::level("3x5", "big_symbol", 20));
    EXPECT_EQ(env.config->getBigSymbolCCbName(), "Socre_Test_9");
}

TEST(ConfigMatrix, CellsOutsideTheWindowOrKindsOutOfRangeAreRefused) {
    Env env;
    // Row 3, reel 4 is the last cell of the 4 by 5 window, and 12 is the highest kind it takes,
    // one more than the symbol table holds.
    env.config->saveSelValidSymbolType(3, 4, 12);
    EXPECT_EQ(env.config->getCellKind(3, 4), 12);
    LogCapture log;
    env.config->saveSelValidSymbolType(3, 4, 13);
    env.config->saveSelValidSymbolType(3, 4, -1);
    env.config->saveSelValidSymbolType(4, 0, 1);
    env.config->saveSelValidSymbolType(0, 5, 1);
    env.config->saveValidSymbolPos(-1, 0, {1, 1});
    EXPECT_EQ(env.config->getCellKind(3, 4), 12);
    EXPECT_EQ(env.config->getSelValidSymbolData(7, 7).iSymbolType, SYMBOL_TYPE_WILD);
    // Six refusals: two kinds out of range, a row, a reel and a position outside the window, and
    // the read at 7, 7, which still returns a default cell.
    EXPECT_GE(log.errors(), 6);
}

// --- player level table ----------------------------------------------------------

TEST(ConfigLevelTable, RowFollowsThePlayerLevelAndStopsAtTheLast) {
    struct Case {
        int level;
        std::vector<int> bets;
        long need;
        int reward;
    };
    const Case cases[] = {
        {1, {1, 2, 5}, 100, 500},
        {2, {2, 5, 10, 20}, 300, 1000},
        {60, {5, 10, 20, 50, 100}, 900, 2000},
        {139, {10, 20, 50, 100, 200}, 5000, 9000},
        {500, {10, 20, 50, 100, 200}, 5000, 9000},  // beyond the last row
    };
    for (const auto& c : cases) {
        // The third argument is the player level, which picks the row of the level table. Level
        // 500 lies past the table and gets the same row as 139.
        Env env(fixtureDir(), "1000000", c.level);
        EXPECT_EQ(env.config->getBetCoinNum(), c.bets) << c.level;
        EXPECT_EQ(env.config->getCurrBetList(), c.bets);
        EXPECT_EQ(env.config->getPassLevelNeedExperienceVal(), c.need);
        EXPECT_EQ(env.config->getPassLevelHaveReward(), c.reward);
    }
}

// Level 2 has the bets 2, 5, 10 and 20. Index 3 is valid and read before the capture starts; 9 is
// held at the last bet, 20, and -2 at the first, 2, with one error logged for each.
TEST(ConfigLevelTable, CurrentBetIsClampedIntoTheList) {
    Env env(fixtureDir(), "1000000", 2);
    env.config->updataSymbolTypeInfo(Env::level("3x5", "big_wild", 20));
    env.data->setLastBetValueIdx(3);
    EXPECT_EQ(env.config->getCurrBetValue(), 20);
    LogCapture log;
    env.data->setLastBetValueIdx(9);
    EXPECT_EQ(env.config->getCurrBetValue(), 20);
    env.data->setLastBetValueIdx(-2);
    EXPECT_EQ(env.config->getCurrBetValue(), 2);
    EXPECT_EQ(log.errors(), 2);
}

// --- classic machines -------------------------------------------------------------

TEST(ConfigClassic, NamesAndButtonModels) {
    // The number in the file name is not the mode: 0 gives mode101.csv and 8 gives mode109.csv,
    // but 9 and 10 break the run. A mode outside 0 to 10 gives an empty name.
    const std::map<int, const char*> files = {{0, "mode101.csv"}, {8, "mode109.csv"}, {9, "mode10.csv"},
                                              {10, "mode1.csv"},  {11, ""},            {-1, ""}};
    for (const auto& [m, f] : files) EXPECT_EQ(Config::getFileNameByMode(m), f) << m;
    const int buttons[10] = {0, 4, 5, 8, 4, 5, 6, 8, 9, 0};
    for (int b = 0; b < 10; ++b) EXPECT_EQ(Config::getClassicalGameMode(b), buttons[b]) << b;
    Env env;
    env.config->setEnumClassicalGameMode(CLASSICAL_MODE_BONUS);
    EXPECT_EQ(env.config->getCCBNameByCurrMode(), "GameScreenBouns.ccbi");
    EXPECT_EQ(env.config->getPayTableNameByCurrMode(), "PayTableLayerBouns.ccbi");
    env.config->setEnumClassicalGameMode(9);
    EXPECT_EQ(env.config->getPayTableNameByCurrMode(), "PayTableLayerJackPotLite.ccbi");
    // Mode 10 has no screen name but still falls back to the simple pay table, so the two lookups
    // have to be checked separately.
    env.config->setEnumClassicalGameMode(10);
    EXPECT_EQ(env.config->getCCBNameByCurrMode(), "");
    EXPECT_EQ(env.config->getPayTableNameByCurrMode(), "PayTableLayerSimple.ccbi");
    env.config->setEnumClassicalGameMode(12);
    EXPECT_EQ(env.config->getCCBNameByCurrMode(), "");
}

// Builds a model in which the values that must not be mixed up differ, so a field read from the
// wrong place shows in the checks. Bar 1 scores 0 on purpose, to be left out of the symbol list.
CsvModelInfo classicModel() {
    CsvModelInfo m;
    m.iModelIdx = "M";
    m.iLineNum = 3;
    // The first three numbers score the three bars; the next three are shared by them: the base
    // score, the same-colour score and the move direction. The sevens use the same layout.
    const int bar[6] = {10, 0, 30, 4, 5, 2};
    const int seven[6] = {70, 80, 90, 40, 50, 3};
    const int barColor[3] = {2, 0, 1};
    const int sevenColor[3] = {5, 2, 3};
    for (int i = 0; i < 6; ++i) m.iBarScore[i] = bar[i], m.iSevenScore[i] = seven[i];
    for (int i = 0; i < 3; ++i) m.iBarColor[i] = barColor[i], m.iSevenColor[i] = sevenColor[i];
    WildSymbolInfo w;
    w.bIsWild = true;
    w.iScoreMultiplyX = 2;
    w.iThreeWildScore = 100;
    w.iMoveDirection = 4;
    m.vecWildSymbol = {w};
    // A copy of the wild, so the free symbol also has bIsWild set and the same multiplier.
    WildSymbolInfo f = w;
    f.iFreeSpinTimes = 5;
    f.bSevenWild = true;
    m.vecFreeSymbol = {f};
    m.iJackPotScore = 5000;
    return m;
}

TEST(ConfigClassic, SymbolListsFromTheModel) {
    Env env;
    env.config->setEnumClassicalGameMode(CLASSICAL_MODE_JACKPOT);
    env.config->updateSymbolTypeInfo(classicModel());
    const auto normal = env.config->getNormalSymbolTypeInfo();
    // Three bars and three sevens, less the bar without a score. Names and kinds keep the model's
    // own index, so the second entry is bar_2, not bar_1.
    ASSERT_EQ(normal.size(), 5u);  // bar 1 has no score
    EXPECT_EQ(normal[0].sSymbolName, "Score_M_bar_0");
    EXPECT_EQ(normal[1].sSymbolName, "Score_M_bar_2");
    EXPECT_EQ(normal[1].iSymbolType, CLASSICAL_SYMBOL_BAR_2);
    EXPECT_EQ(normal[1].iSameSymbolScore, 30);
    EXPECT_EQ(normal[1].iSameBaseScore, 4);
    EXPECT_EQ(normal[1].iSameColorScore, 5);
    EXPECT_EQ(normal[1].iMoveDirection, 2);
    EXPECT_EQ(normal[1].iSymbolColor, 1);
    EXPECT_EQ(normal[4].sSymbolName, "Score_M_seven_2");
    EXPECT_EQ(normal[4].iSymbolType, CLASSICAL_SYMBOL_SEVEN_2);
    EXPECT_EQ(normal[4].iSymbolColor, SYMBOL_COLOR_BLUE);
    const auto wilds = env.config->getVecSymbolAllWildX();
    ASSERT_EQ(wilds.size(), 1u);
    EXPECT_EQ(wilds[0].sSymbolName, "Score_M_wild_0");
    EXPECT_EQ(wilds[0].iSymbolType, CLASSICAL_SYMBOL_WILD);
    EXPECT_EQ(wilds[0].stcWildInfo.iScoreMultiplyX, 2);
    EXPECT_EQ(wilds[0].iSymbolColor, SYMBOL_COLOR_NONE);
    const auto free = env.config->getVecSymbolAllWildFree();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].sSymbolName, "Score_M_free_0");
    EXPECT_EQ(free[0].iSymbolColor, SYMBOL_COLOR_ALL);
    const auto all = env.config->getClassicalSymbolTypeInfo();
    // Five normal symbols, one wild, one free symbol and the jackpot, which comes last.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.back().sSymbolName, "Score_M_jackpot");
    EXPECT_EQ(all.back().iSameSymbolScore, 5000);
    EXPECT_EQ(env.config->getGameLineNum(), 3);

    env.config->setEnumClassicalGameMode(CLASSICAL_MODE_BONUS);
    CsvModelInfo m = classicModel();
    // An entry in the wild list that is not marked as wild is logged but not dropped. The last
    // symbol's name also follows the mode and changes from jackpot to bonus.
    m.vecWildSymbol[0].bIsWild = false;
    LogCapture log;
    env.config->updateSymbolTypeInfo(m);
    EXPECT_TRUE(log.contains("wild"));
    EXPECT_EQ(env.config->getVecSymbolAllWildX().size(), 1u);  // still added
    EXPECT_EQ(env.config->getClassicalSymbolTypeInfo().back().sSymbolName, "Score_M_bonus");
}

TEST(ConfigClassic, LoadingAModelSetsItsFirstLines) {
    struct Case {
        int lines;
        std::vector<int> firstRows;  // reel-1 row of each active line
    };
    // The lines are taken from the front of a map of five, so a smaller count gives a prefix of
    // the same list. Row 0 is the bottom one.
    const Case cases[] = {
        {1, {1}},
        {3, {1, 0, 2}},
        {5, {1, 0, 2, 0, 2}},
        {7, {1, 0, 2, 0, 2}},  // never more than the map
    };
    for (const auto& c : cases) {
        Env env;
        env.writeDataFile("mode102.csv", "model_idx,Fill\nline_num," + std::to_string(c.lines) + "\nwild_fill_score,50\n");
        LogCapture log;
        int hookRuns = 0;
        // Loading a model must run the clear hook exactly once, so the hook is set before
        // readModelInfo().
        env.config->setClassicalCtrlClearHook([&] { ++hookRuns; });
        env.config->setEnumClassicalGameMode(CLASSICAL_MODE_WILD_FILL_REEL);
        env.config->readModelInfo(CLASSICAL_MODE_WILD_FILL_REEL);
        EXPECT_EQ(hookRuns, 1);
        std::vector<int> rows;
        for (const auto& l : env.config->getClassicalLineType()) rows.push_back(l.iRow[0]);
        EXPECT_EQ(rows, c.firstRows) << c.lines;
        // Charged for the lines it plays, and a count above the map names the file.
        EXPECT_EQ(env.config->getGameLineNum(), static_cast<int>(rows.size())) << c.lines;
        // Comparing two truth values checks both directions: the warning appears for 7 lines and
        // stays away for 1, 3 and 5.
        EXPECT_EQ(log.contains("mode102.csv, key line_num: 7 lines, the line map has 5"), c.lines == 7);
        // The full map stays at five lines whatever the count; only the active list is shortened.
        EXPECT_EQ(env.config->getClassicalLineMap().size(), 5u);
        const auto wilds = env.config->getVecSymbolAllWildX();
        ASSERT_EQ(wilds.size(), 1u);
        EXPECT_EQ(wilds[0].sSymbolName, "Score_Fill_wild_0");
        EXPECT_TRUE(wilds[0].stcWildInfo.bWildFill);
        EXPECT_EQ(wilds[0].iSameSymbolScore, 50);
    }
    // The diagonals run bottom-left to top-right and back.
    const auto& map = Config::kClassicLineMap;
    EXPECT_EQ((std::vector<int>{map[3].iRow[0], map[3].iRow[1], map[3].iRow[2]}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>{map[4].iRow[0], map[4].iRow[1], map[4].iRow[2]}), (std::vector<int>{2, 1, 0}));
}

TEST(ConfigClassic, BonusMultiplierCoversTheTwoHundredDraws) {
    Env env;
    std::map<int, int> seen;
    uint32_t second = 0;  // the extra draw for 2..5 walks 0, 1, 2, ...
    for (uint32_t r = 0; r < 200; ++r) {
        // Each pass installs a new source whose own counter starts at 0: the first draw returns r,
        // and further draws take the next value of second, which runs on across all passes.
        env.config->setRandomSource([&, r, call = 0]() mutable -> uint32_t { return call++ == 0 ? r : second++; });
        env.config->setBonusMultipleResult();
        ++seen[env.config->getBonusMultipleResult()];
    }
    // The counts add up to the 200 draws: 1 + 5 + 20 + 40 + 134.
    EXPECT_EQ(seen[50], 1);
    EXPECT_EQ(seen[20], 5);
    EXPECT_EQ(seen[10], 20);
    EXPECT_EQ(seen[7], 40);
    EXPECT_EQ(seen[2] + seen[3] + seen[4] + seen[5], 134);
    // An even split of 134 over four values gives 33 or 34 each, so 33 is the lowest count
    // allowed.
    for (int m : {2, 3, 4, 5}) EXPECT_GE(seen[m], 33);
    // Looking up a missing key in the map adds it, so this size does not prove that the eight
    // values occurred; it shows that no ninth one did.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(ConfigRouting, PreviousScreenIsTheOldCurrent) {
    Env env;
    // Setting a screen moves the old current one into the previous slot, so it takes two calls to
    // give that slot a known value.
    env.config->setCurrGoScreen(TAG_SCREEN_GAME);
    env.config->setCurrGoScreen(TAG_SCREEN_BONUS);
    EXPECT_EQ(env.config->getCurrGoScreen(), TAG_SCREEN_BONUS);
    EXPECT_EQ(env.config->getBeforeGoScreen(), TAG_SCREEN_GAME);
}

}  // namespace
