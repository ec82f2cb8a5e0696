// Theme names and the video machine configuration parser.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/CsvUtil.h"

namespace {

using Ints = std::vector<int>;

// Follows a theme from its tag to its name and from its configuration text to the record the game
// reads. The parser tests feed text to a CsvUtil, which fills one level record that the weight and
// line lookups then use, so the record must be cleared before another level is parsed. Later tests
// repeat this through the real opening call and fixture files, and end with the experience table.
// Throughout, damaged input is logged and replaced by values that keep the lists at a usable
// length.
TEST(ThemeNames, ByTag) {
    data_test::Env env;
    // The classic flag selects a separate set of names: tag 1 is "Tamboro" without it and
    // "ClassicalJackPot" with it. Several tags may share a theme, as 8 and 14 do, and a tag
    // outside the set gives an empty name.
    struct Case {
        int tag;
        bool classic;
        const char* name;
    } cases[] = {
        {1, false, "Tamboro"},  {8, false, "Pirates"},         {14, false, "Pirates"},
        {4, false, "Jungle"},   {11, false, "Jungle"},         {13, false, "Europe"},
        {16, false, "Zeus"},    {17, false, ""},               {0, false, ""},
        {-3, false, ""},        {1, true, "ClassicalJackPot"}, {2, true, "ClassicalBonus"},
        {5, true, "ClassicalBonus"}, {9, true, "ClassicalWildSevenPay"}, {10, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(env.data->getCsvNameByTag(c.tag, true, c.classic), c.name) << c.tag << " " << c.classic;
    EXPECT_EQ(env.data->getcurrLevelCvsName(), "") << "noStore leaves the current name alone";

    env.data->getCsvNameByTag(7, false, false);
    EXPECT_EQ(env.data->getcurrLevelCvsName(), "Arab");
    EXPECT_EQ(env.data->getCurrLevelStrName(), "Arab");
    // With storing on, an unknown tag also takes effect: it replaces "Arab" with an empty name.
    env.data->getCsvNameByTag(99, false, false);
    EXPECT_EQ(env.data->getcurrLevelCvsName(), "");
}

// Parses configuration text without touching a file, one reader per test.
class LevelParser : public ::testing::Test {
protected:
    CsvUtil csv;
    // Returns a reference to the reader's single record. A later parse changes what an earlier
    // reference shows, so a test that compares two levels has to copy the first.
    const CsvLevelsInfo& parse(const std::string& text) {
        // Each text starts from an empty record, so what the checks see comes from that text
        // alone.
        csv.clearCsvLevelInfo();
        csv.levelsInfoParseText(text);
        return csv.levelInfo();
    }
};

// The value cell is cut at ";" into symbols and each symbol at "-" into its scores for three, four
// and five of a kind: "2-10-50" gives 2, 10 and 50. The table holds nine common and three special
// symbols.
TEST_F(LevelParser, PaytableItemsAreThreeFourFive) {
    data_test::LogCapture log;
    const CsvLevelsInfo& l = parse(
        "comm_symbol_score,2-10-50;3-11-51;4-12-52;5-13-53;6-14-54;7-15-55;8-16-56;9-17-57;10-18-58\n"
        "spec_symbol_score,1-2-3;4-5-6;20-100-1000\n");
    ASSERT_EQ(l.stcAllSymbol.vecCommonSymbol.size(), 9u);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[0].iThreeScore, 2);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[0].iFourScore, 10);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[0].iFiveScore, 50);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[8].iFiveScore, 58);
    // The file carries scores alone, so the symbol name stays empty.
    EXPECT_TRUE(l.stcAllSymbol.vecCommonSymbol[0].sSymbolName.empty());
    ASSERT_EQ(l.stcAllSymbol.vecSpecialSymbol.size(), 3u);
    EXPECT_EQ(l.stcAllSymbol.vecSpecialSymbol[2].iFiveScore, 1000);
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

TEST_F(LevelParser, TextAndIntValues) {
    const CsvLevelsInfo& l = parse(
        "level_idx,Wolf\nmatarix_mode,4x5\nslot_mode,change_to_wild\ngame_ui_name,GameScreenWolf.ccbi\n"
        "line_num,25\nline_num,40\ncomm_symbol_prob_9,36\ncomm_symbol_prob_1,-1\nsome_other_key,5\n");
    EXPECT_EQ(l.sLevelName, "Wolf");
    EXPECT_EQ(l.sMatrixMode, "4x5");
    EXPECT_EQ(l.sSlotMode, "change_to_wild");
    EXPECT_EQ(l.sSlotGameUI, "GameScreenWolf.ccbi");
    EXPECT_EQ(l.iLineNum, 40) << "the later line wins";
    EXPECT_EQ(l.iReelSymLev9Pro, 36);
    // -1 is stored as it stands: symbol weights have no lower limit of 0.
    EXPECT_EQ(l.iReelSymLev1Pro, -1);
    // These getters read the same record, so they agree with the fields checked above.
    EXPECT_EQ(csv.getLineTotalNum(), 40);
    EXPECT_EQ(csv.getCsvLevelInfoSlotGameUI(), "GameScreenWolf.ccbi");
}

TEST_F(LevelParser, CrLfTextValuesHaveNoTrailingCarriageReturn) {
    const std::string lf = "level_idx,Cat\nmatarix_mode,3x5\nslot_mode,big_wild\ngame_ui_name,GameScreenCat.ccbi\n";
    std::string crlf;
    // Builds the CRLF twin from the same text, so the line ends are the one difference between the
    // two.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Both results are copies. As references they would name the same record, and comparing a with
    // b would pass whatever the parser did.
    const CsvLevelsInfo a = parse(lf);
    const CsvLevelsInfo b = parse(crlf);
    EXPECT_EQ(b.sLevelName, "Cat");
    EXPECT_EQ(b.sMatrixMode, a.sMatrixMode);
    EXPECT_EQ(b.sSlotMode, "big_wild");
    EXPECT_EQ(b.sSlotGameUI, a.sSlotGameUI);
}

// Covers a bare LF blank line and a CRLF one, since a stray carriage return could make the second
// look like content.
TEST_F(LevelParser, BlankLineDoesNotSwallowTheRest) {
    const CsvLevelsInfo& l = parse("level_idx,Cat\n\nline_num,9\n\r\nslot_mode,big_wild\n");
    EXPECT_EQ(l.sLevelName, "Cat");
    EXPECT_EQ(l.iLineNum, 9);
    EXPECT_EQ(l.sSlotMode, "big_wild");
}

TEST_F(LevelParser, CountErrorsAreReportedAndShortListsPadded) {
    struct Case {
        const char* line;
        // A pointer to the member under test lets one loop check lists that are different fields
        // of the record.
        const std::vector<int> CsvLevelsInfo::*field;
        // Short lists are filled with zeros up to the length their key calls for: two for
        // five_kind_prob, five for the lists per reel, six for bonus_prob. A list that is too long
        // is logged but keeps its extra values, as 200;1;7 shows.
        Ints stored;
    } cases[] = {
        {"five_kind_prob,200;1;7", &CsvLevelsInfo::vecFiveOfTheKindProb, {200, 1, 7}},
        {"five_kind_prob,200", &CsvLevelsInfo::vecFiveOfTheKindProb, {200, 0}},
        {"comm_scatter_prob,300;200", &CsvLevelsInfo::vecReelScatterPro, {300, 200, 0, 0, 0}},
        {"comm_small_wild_prob,", &CsvLevelsInfo::vecReelWildProb, {0, 0, 0, 0, 0}},
        {"bonus_prob,150;10", &CsvLevelsInfo::vecBonusAccuProb, {150, 10, 0, 0, 0, 0}},
        {"rand_wild_multi_prob,100;50;50", &CsvLevelsInfo::vecChangeSmallWildMultiProb, {100, 50, 50, 0, 0, 0}},
        {"square_symbol_prob,60;;2;1", &CsvLevelsInfo::vecSquareSymbolProb, {60, 0, 2, 1}},
    };
    for (const auto& c : cases) {
        data_test::LogCapture log;
        const CsvLevelsInfo& l = parse(std::string(c.line) + "\n");
        EXPECT_EQ(l.*c.field, c.stored) << c.line;
        // The row with ";;" is the one case with the right count: "60;;2;1" has four items, the
        // empty one reading as 0. A new row with a correct count needs the same mark or this test
        // fails.
        const bool countOk = std::string(c.line).find(";;") != std::string::npos;
        EXPECT_EQ(log.errors() > 0, !countOk) << c.line << "\n" << log.errorText();
    }
}

TEST_F(LevelParser, BrokenPaytablesAndBigSymbolsReadAsZeros) {
    data_test::LogCapture log;
    const CsvLevelsInfo& l = parse(
        "comm_symbol_score,2-10-50;3\n"
        "spec_symbol_score,1-2-3-4-5\n"
        "big_symbol_prob,30-3;x;40-2-1-9\n"
        "line_num\n");
    ASSERT_EQ(l.stcAllSymbol.vecCommonSymbol.size(), 9u);
    // The second symbol is just "3", so its first score is 3 and the other two are 0. The seven
    // symbols missing after it are added as zeros to reach nine.
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[1].iThreeScore, 3);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[1].iFourScore, 0);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[8].iFiveScore, 0);
    ASSERT_EQ(l.stcAllSymbol.vecSpecialSymbol.size(), 3u);
    // Of "1-2-3-4-5" the first three numbers are used, so the score for five is 3.
    EXPECT_EQ(l.stcAllSymbol.vecSpecialSymbol[0].iFiveScore, 3);
    ASSERT_EQ(l.vecBigWildAccuProb.size(), 5u);
    EXPECT_EQ(l.vecBigWildAccuProb[0].iFirst, 30);
    // "30-3" lacks its third number and gets 0, "x" gives zeros, and the fourth number of
    // "40-2-1-9" is left out. Two entries of zeros then fill the list to five.
    EXPECT_EQ(l.vecBigWildAccuProb[0].iThird, 0);
    EXPECT_EQ(l.vecBigWildAccuProb[1].iFirst, 0);
    EXPECT_EQ(l.vecBigWildAccuProb[2].iSecond, 2);
    EXPECT_EQ(l.vecBigWildAccuProb[4].iFirst, 0);
    // A key without a value cell reads as 0 and is reported as such.
    EXPECT_EQ(l.iLineNum, 0);
    EXPECT_TRUE(log.contains("no value cell"));
    EXPECT_GE(log.errors(), 6);
}

// Checks both halves of the rule: the record gets the nearest value in range, and the log gets one
// entry for each number that was changed.
TEST_F(LevelParser, OutOfRangeNumbersAreLoggedOncePerCellThenClamped) {
    data_test::LogCapture log;
    const CsvLevelsInfo& l = parse(
        "level_idx,99999999999999999999\n"
        "comm_symbol_prob_3,99999999999\n"
        "comm_scatter_prob,1;2;3;-3000000000;5\n"
        "comm_symbol_score,5-10-20;5-10-99999999999999999999999;2-3-4;2-3-4;2-3-4;2-3-4;2-3-4;2-3-4;2-3-4\n"
        "big_symbol_prob,1-2-3;1-2-3;1-2-3;1-2-3;1-2-4294967296\n"
        "comm_symbol_prob_1,-36\n");
    EXPECT_EQ(l.sLevelName, "99999999999999999999") << "a text value is not a number";
    EXPECT_EQ(l.iReelSymLev3Pro, INT_MAX);
    EXPECT_EQ(l.vecReelScatterPro, (Ints{1, 2, 3, INT_MIN, 5}));
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol[1].iFiveScore, INT_MAX);
    // 4294967296 is 2 to the power 32, so cutting it to 32 bits would give 0. A result of INT_MAX
    // shows it was clamped.
    EXPECT_EQ(l.vecBigWildAccuProb[4].iThird, INT_MAX);
    EXPECT_EQ(l.iReelSymLev1Pro, -36) << "a negative weight has a meaning and is kept";
    // Each report leads to the exact number: the key alone for a single value, the item for a
    // list, and item plus value for a list of groups. All positions count from 1.
    const char* const reports[] = {
        "<level text>, key comm_symbol_prob_3: \"99999999999\" is above 2147483647; read as 2147483647",
        "<level text>, key comm_scatter_prob, item 4: \"-3000000000\" is below -2147483648",
        "<level text>, key comm_symbol_score, item 2, value 3: \"99999999999999999999999\" does not fit in 64 bits",
        "<level text>, key big_symbol_prob, item 5, value 3: \"4294967296\" is above 2147483647",
    };
    for (const char* r : reports) EXPECT_TRUE(log.contains(r)) << r << "\n" << log.errorText();
    // The exact count also shows that the text level name and the weight of -36 caused no report.
    EXPECT_EQ(log.errors(), static_cast<int>(std::size(reports))) << log.errorText();

    // The record holds the clamped values: lookups report nothing again.
    for (int reel = 0; reel < 5; ++reel) {
        // Symbol types count opposite to the key numbers: type 6 reads comm_symbol_prob_3, since 9
        // - 6 = 3.
        EXPECT_EQ(csv.getReelSymProByEnumSymType(6, reel), INT_MAX);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(9, reel), l.vecReelScatterPro[static_cast<size_t>(reel)]);
    }
    EXPECT_EQ(log.errors(), static_cast<int>(std::size(reports)));
}

TEST_F(LevelParser, OpeningAnotherLevelClearsWhatItLacks) {
    parse("free_wild_prob,10;3;2;1\nlevel_idx,Wolf\nline_num,25\nbig_symbol_prob,1-2-3;1-2-3;1-2-3;1-2-3;1-2-3\n");
    // Makes sure the first level really filled the list; otherwise the check for an empty one
    // below would prove nothing.
    ASSERT_EQ(csv.levelInfo().vecFreeSpinWildProb.size(), 4u);
    const CsvLevelsInfo& l = parse("level_idx,Cat\n");
    // Zeros are filled in when a key is present but short. A key that is absent leaves its list
    // empty, so code that indexes these lists must not assume a length.
    EXPECT_TRUE(l.vecFreeSpinWildProb.empty());
    EXPECT_TRUE(l.vecBigWildAccuProb.empty());
    EXPECT_EQ(l.iLineNum, 0);
    EXPECT_EQ(l.sLevelName, "Cat");
}

// Types 0 to 8 read the single weights comm_symbol_prob_9 down to comm_symbol_prob_1, which are
// the same on every reel. Types 9, 10 and 11 read the scatter, bonus and small wild lists, one
// entry per reel.
TEST_F(LevelParser, WeightLookups) {
    parse("comm_symbol_prob_9,36\ncomm_symbol_prob_8,28\ncomm_symbol_prob_1,4\n"
          "comm_scatter_prob,1;2;3;4;5\ncomm_bonus_prob,6;7;8;9;10\ncomm_small_wild_prob,11;12;13;14;15\n"
          "invalid_scatter_prob,21;22;23;24;25\ninvalid_bonus_prob,31;32;33;34;35\n");
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_EQ(csv.getReelSymProByEnumSymType(0, reel), 36);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(1, reel), 28);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(8, reel), 4);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(9, reel), 1 + reel);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(10, reel), 6 + reel);
        EXPECT_EQ(csv.getReelSymProByEnumSymType(11, reel), 11 + reel);
        // The invalid lists replace the weights of scatter and bonus. For the wild and the common
        // symbols this lookup gives the ordinary weight.
        EXPECT_EQ(csv.getInvalidSpecSymbProb(9, reel), 21 + reel);
        EXPECT_EQ(csv.getInvalidSpecSymbProb(10, reel), 31 + reel);
        EXPECT_EQ(csv.getInvalidSpecSymbProb(11, reel), csv.getReelSymProByEnumSymType(11, reel));
        EXPECT_EQ(csv.getInvalidSpecSymbProb(0, reel), 36);
    }
    // A type or reel outside the range gives weight 0 and one error for each call, for both
    // lookups and at both ends.
    data_test::LogCapture log;
    EXPECT_EQ(csv.getReelSymProByEnumSymType(12, 0), 0);
    EXPECT_EQ(csv.getReelSymProByEnumSymType(-1, 0), 0);
    EXPECT_EQ(csv.getReelSymProByEnumSymType(9, 5), 0);
    EXPECT_EQ(csv.getInvalidSpecSymbProb(10, -1), 0);
    EXPECT_EQ(log.errors(), 4);
}

TEST_F(LevelParser, WeightOfAReelTheFileLeftOutReadsZero) {
    parse("comm_scatter_prob,1;2\n");
    // Opened after the short list was parsed, so the report about its length is not counted here.
    data_test::LogCapture log;
    // Two weights were given and three zeros added, so the last reel reads one of those zeros.
    EXPECT_EQ(csv.getReelSymProByEnumSymType(9, 4), 0);
    parse("level_idx,Cat\n");  // no wild list at all
    // Here the list is empty rather than filled, and the lookup must notice that before indexing
    // it.
    EXPECT_EQ(csv.getReelSymProByEnumSymType(11, 2), 0);
    EXPECT_GT(log.errors(), 0);
}

// Opening a level turns the theme name into a file name, "Demo" into Cvs_Config_Demo.csv, then
// clears the record, parses the file and calls the updater.
TEST(LevelOpening, ClearsParsesAndPushesTheRecord) {
    data_test::ScratchDir dir;
    data_test::FileScope files({dir.path()}, dir.path());
    data_test::writeFile(dir.path() + "Cvs_Config_Demo.csv", "level_idx,Demo\nline_num,20\n");
    CsvUtil csv;
    int pushes = 0;
    std::string seen;
    // Copies the level name at the moment of the call, which shows whether the record was already
    // filled when it was pushed.
    csv.setGameInfoUpdater([&] {
        ++pushes;
        seen = csv.levelInfo().sLevelName;
    });
    // Leaves data of another level behind for the opening call to clear. Parsing text directly
    // does not call the updater, as the single push counted below confirms.
    csv.levelsInfoParseText("five_kind_prob,1;2\n");
    csv.getCsvForPayoutCtrlOpenLevel("Demo");
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(seen, "Demo");
    EXPECT_EQ(csv.getLineTotalNum(), 20);
    EXPECT_TRUE(csv.levelInfo().vecFiveOfTheKindProb.empty());
    EXPECT_FALSE(csv.isFileLoaded("Cvs_Config_Demo.csv")) << "the level file is released after parsing";

    data_test::LogCapture log;
    // A theme without a file still clears the record and pushes it, so the line count drops from
    // 20 to 0 and no values of the previous level remain in use.
    csv.getCsvForPayoutCtrlOpenLevel("NoSuchTheme");
    EXPECT_GT(log.errors(), 0);
    EXPECT_EQ(csv.getLineTotalNum(), 0);
    EXPECT_EQ(pushes, 2);
}

}  // namespace

namespace {

// Reads stored sample files. The writable path is a separate scratch directory, so nothing a test
// writes there lands among the fixtures.
class LevelFixtures : public ::testing::Test {
protected:
    // Declared before the file scope because its path is needed to construct it.
    data_test::ScratchDir writable;
    data_test::FileScope files{{data_test::fixtureDir() + "/"}, writable.path()};
    CsvUtil csv;
    // Returns a copy, unlike parse in LevelParser, so two files can be read one after the other
    // and compared.
    CsvLevelsInfo read(const std::string& file) {
        csv.clearCsvLevelInfo();
        csv.levelsInfoParser(file);
        return csv.getCsvLevelData();
    }
};

TEST_F(LevelFixtures, CrLfFileWithABlankLineMatchesItsLfTwin) {
    data_test::LogCapture log;
    const CsvLevelsInfo lf = read("level_lf.csv");
    const CsvLevelsInfo crlf = read("level_crlf.csv");
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    // Two failed reads would both leave empty records and match each other, so a filled level name
    // is required first.
    ASSERT_FALSE(lf.sLevelName.empty());
    EXPECT_EQ(crlf.sLevelName, lf.sLevelName);
    EXPECT_EQ(crlf.sMatrixMode, lf.sMatrixMode);
    EXPECT_EQ(crlf.sSlotMode, lf.sSlotMode);
    EXPECT_EQ(crlf.sSlotGameUI, lf.sSlotGameUI);
    EXPECT_EQ(crlf.iLineNum, lf.iLineNum);
    EXPECT_EQ(crlf.iReelSymLev1Pro, lf.iReelSymLev1Pro);
    EXPECT_EQ(crlf.vecReelWildProb, lf.vecReelWildProb);
    EXPECT_EQ(crlf.vecChangeSmallWildMultiProb, lf.vecChangeSmallWildMultiProb);
    ASSERT_EQ(crlf.stcAllSymbol.vecSpecialSymbol.size(), 3u);
    EXPECT_EQ(crlf.stcAllSymbol.vecSpecialSymbol[2].iFiveScore, lf.stcAllSymbol.vecSpecialSymbol[2].iFiveScore);
    // The description is made from the current record, so each file is parsed again. Comparing the
    // two texts backs up the field checks above.
    csv.clearCsvLevelInfo();
    csv.levelsInfoParser("level_lf.csv");
    const std::string a = csv.describeLevelInfo();
    csv.clearCsvLevelInfo();
    csv.levelsInfoParser("level_crlf.csv");
    EXPECT_EQ(csv.describeLevelInfo(), a);
}

// Damage in one line does not stop the lines after it, and the symbol and weight lists still reach
// the lengths the lookups index.
TEST_F(LevelFixtures, BrokenFileIsReadAsFarAsItGoes) {
    data_test::LogCapture log;
    const CsvLevelsInfo l = read("level_broken.csv");
    EXPECT_EQ(l.sLevelName, "Broken");
    EXPECT_EQ(l.sMatrixMode, "");
    // The mode is stored as text even when its name is not a known one.
    EXPECT_EQ(l.sSlotMode, "unknown_mode");
    EXPECT_EQ(l.iLineNum, 2147483647);
    EXPECT_EQ(l.stcAllSymbol.vecCommonSymbol.size(), 9u);
    EXPECT_EQ(l.vecReelScatterPro, (Ints{1, 2, 0, 0, 0}));
    EXPECT_EQ(l.vecBigWildAccuProb.size(), 5u);
    EXPECT_EQ(l.vecFiveOfTheKindProb, (Ints{0, 0, 0}));
    EXPECT_GT(log.errors(), 0);
}

TEST_F(LevelFixtures, BrokenExperienceRowsBorrowFromTheRowBefore) {
    data_test::LogCapture log;
    const std::vector<EachLevelInfo> rows =
        (csv.loadFile("experience_short.csv"), csv.parseLevelExperienceTable("experience_short.csv", 8));
    // Eight levels are asked for and five exist. The shortage is logged and no rows are invented,
    // so callers must go by the size of the result.
    ASSERT_EQ(rows.size(), 5u) << "only the rows the file has";
    EXPECT_EQ(rows[0].lNeedExperience, 100);
    EXPECT_EQ(rows[0].vecBetCoin, (Ints{100, 200}));
    EXPECT_EQ(rows[1].lNeedExperience, 220);
    EXPECT_EQ(rows[1].iLevelReward, 2000);
    // The second row takes its bet ladder from the first but keeps its own threshold of 220, which
    // the third row borrows in turn. Borrowing goes cell by cell, not by whole rows.
    EXPECT_EQ(rows[1].vecBetCoin, (Ints{100, 200}));
    EXPECT_EQ(rows[2].lNeedExperience, 220);
    EXPECT_EQ(rows[3].lNeedExperience, 1) << "a threshold below 1 would level up forever";
    EXPECT_EQ(rows[3].vecBetCoin, (Ints{100, 200})) << "an empty ladder keeps the one before";
    EXPECT_EQ(rows[4].vecBetCoin, (Ints{500, 0, 1000}));
    EXPECT_TRUE(log.contains("rows for 8 levels"));
    EXPECT_GE(log.errors(), 5);

    data_test::LogCapture log2;
    const std::vector<EachLevelInfo> none = csv.getVecLevelExperienceValue(139);
    // At least one row comes back even without a table, with a bet ladder that is not empty and a
    // threshold above 0, so code that takes the first row has something to work with.
    ASSERT_EQ(none.size(), 1u) << "no table file: one fallback row";
    EXPECT_FALSE(none[0].vecBetCoin.empty());
    EXPECT_GT(none[0].lNeedExperience, 0);
    EXPECT_GT(log2.errors(), 0);
}

TEST(ExperienceTable, NumbersOutOfRangeAreLoggedWithRowAndColumn) {
    CsvUtil csv;
    // Puts the text into the cache under a file name, so no file is needed and the reports can
    // still name their source.
    csv.loadFromString("exp.csv",
                       "1,5000000000,100,100;200\n"             // a 64-bit threshold is fine
                       "2,0,-3,100;-200;300\n"                  // threshold 0, reward and bet below 0
                       "3,99999999999999999999,2147483648,100\n"  // beyond 64 bits, reward beyond 32
                       "4,-7,5,100\n");
    data_test::LogCapture log;
    const std::vector<EachLevelInfo> rows = csv.parseLevelExperienceTable("exp.csv", 4);
    ASSERT_EQ(rows.size(), 4u);
    // 5000000000 does not fit in 32 bits, so the threshold must stay 64-bit from the cell to the
    // record.
    EXPECT_EQ(rows[0].lNeedExperience, 5000000000LL);
    EXPECT_EQ(rows[1].lNeedExperience, 1) << "a threshold below 1 would level up forever";
    EXPECT_EQ(rows[1].iLevelReward, 0);
    // A bad bet becomes 0 in its own place; dropping it would move 300 to the second position.
    EXPECT_EQ(rows[1].vecBetCoin, (Ints{100, 0, 300}));
    EXPECT_EQ(rows[2].lNeedExperience, INT64_MAX);
    // The reward is a 32-bit value, so 2147483648 comes down by one to INT_MAX, while the
    // threshold in the same row has the 64-bit limit.
    EXPECT_EQ(rows[2].iLevelReward, INT_MAX);
    EXPECT_EQ(rows[3].lNeedExperience, 1);
    // Rows and list items count from 1 but columns from 0: column 1 is the threshold, after the
    // level number in column 0.
    const char* const reports[] = {
        "exp.csv, row 2, column 1: \"0\" is below 1; read as 1",
        "exp.csv, row 2, column 2: \"-3\" is below 0; read as 0",
        "exp.csv, row 2, column 3, item 2: \"-200\" is below 0",
        "exp.csv, row 3, column 1: \"99999999999999999999\" does not fit in 64 bits; read as 9223372036854775807",
        "exp.csv, row 3, column 2: \"2147483648\" is above 2147483647",
        "exp.csv, row 4, column 1: \"-7\" is below 1",
    };
    for (const char* r : reports) EXPECT_TRUE(log.contains(r)) << r << "\n" << log.errorText();
    // Six bad numbers give six reports, so the valid first row and the other good cells add none.
    EXPECT_EQ(log.errors(), static_cast<int>(std::size(reports))) << log.errorText();
}

}  // namespace
