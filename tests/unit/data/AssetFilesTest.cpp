// The packaged data files: every machine, classic model, the experience
// table and the settings file load cleanly and hold a playable design.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/CsvUtil.h"
#include "data/XMLParser.h"

namespace {

// Each name does double duty: it builds the file name Cvs_Config_<name>.csv and must equal the
// level name read from inside that file.
const char* const kThemes[] = {"Tamboro", "Wolf",    "Cat", "Jungle", "Vampire", "Australia", "Arab",
                               "Pirates", "War",     "Sparta", "India", "Europe", "Japan", "Zeus"};
const char* const kModels[] = {"mode101.csv", "mode102.csv", "mode103.csv", "mode104.csv",
                               "mode105.csv", "mode106.csv", "mode107.csv", "mode108.csv",
                               "mode109.csv", "mode10.csv",  "mode1.csv"};
// The keys in the spelling the files use, "matarix_mode" included. The list is compared in both
// directions, so a key added to the machines has to be added here too.
const char* const kLevelKeys[] = {
    "level_idx",          "matarix_mode",       "slot_mode",          "comm_symbol_score",
    "spec_symbol_score",  "line_num",           "game_ui_name",       "comm_small_wild_prob",
    "comm_bonus_prob",    "comm_scatter_prob",  "comm_symbol_prob_9", "comm_symbol_prob_8",
    "comm_symbol_prob_7", "comm_symbol_prob_6", "comm_symbol_prob_5", "comm_symbol_prob_4",
    "comm_symbol_prob_3", "comm_symbol_prob_2", "comm_symbol_prob_1", "bonus_prob",
    "scatter_prob",       "big_symbol_prob",    "five_kind_prob",     "invalid_bonus_prob",
    "invalid_scatter_prob", "square_symbol_prob", "change_to_wild_prob", "free_wild_prob",
    "change_to_multi_wild_prob", "rand_wild_multi_prob"};
// Themes that have a square-effect row.
const std::set<std::string> kSquareThemes = {"Pirates", "Jungle", "Wolf", "Tamboro", "War", "Arab"};

// Reads the packaged files through one parser. Results stay in the parser between loads, so the
// tests clear them before parsing the next file.
class AssetFiles : public ::testing::Test {
protected:
    // The order of the members matters: the file scope takes the scratch directory's path and so
    // must be built after it, and it is also taken down first.
    data_test::ScratchDir dir;
    data_test::FileScope files{{data_test::assetDataDir() + "/"}, dir.path()};
    CsvUtil csv;
};

TEST_F(AssetFiles, EveryMachineParsesWithEveryKeyAndNoCountError) {
    data_test::LogCapture log;
    for (const char* theme : kThemes) {
        const std::string file = std::string("Cvs_Config_") + theme + ".csv";
        ASSERT_TRUE(csv.loadFile(file)) << file;
        std::set<std::string> keys;
        // The size returned for a file holds its number of rows in width.
        const int rows = static_cast<int>(csv.getFileRowColNum(file).width);
        for (int r = 0; r < rows; ++r) keys.insert(csv.get(r, 0, file));
        for (const char* key : kLevelKeys) EXPECT_TRUE(keys.count(key)) << file << " lacks " << key;
        // With all listed keys found, an equal count means there are no others. A key that occurs
        // twice counts once in the set.
        EXPECT_EQ(keys.size(), std::size(kLevelKeys)) << file << " has keys of its own";

        csv.clearCsvLevelInfo();
        csv.levelsInfoParser(file);
        EXPECT_EQ(csv.levelInfo().sLevelName, theme);
    }
    // The log is captured before the first load, so a complaint about any machine, such as a wrong
    // cell count, fails here with its text.
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

TEST_F(AssetFiles, MachinesCoverEveryReelModeAndShape) {
    std::map<std::string, std::vector<std::string>> themesByMode;
    // Distinct line counts, kept apart by the number of rows. The sets are sorted, so their ends
    // give the smallest and largest count.
    std::set<int> lines3, lines4;
    for (const char* theme : kThemes) {
        csv.clearCsvLevelInfo();
        csv.levelsInfoParser(std::string("Cvs_Config_") + theme + ".csv");
        const CsvLevelsInfo& l = csv.levelInfo();
        themesByMode[l.sSlotMode].push_back(theme);
        ASSERT_TRUE(l.sMatrixMode == "3x5" || l.sMatrixMode == "4x5") << theme;
        (l.sMatrixMode == "3x5" ? lines3 : lines4).insert(l.iLineNum);
        // Three rows allow at most 30 lines and four rows at most 50.
        EXPECT_LE(l.iLineNum, l.sMatrixMode == "3x5" ? 30 : 50) << theme;
        EXPECT_GE(l.iLineNum, 9) << theme;
        EXPECT_FALSE(l.sSlotGameUI.empty()) << theme;

        // A first sound design: pays rise with the count and from kind 8 to
        // kind 0, and the weights leave every ordinary symbol possible.
        const auto& pays = l.stcAllSymbol.vecCommonSymbol;
        // Index 0 is the best paid kind. Within a kind five must pay more than four and four more
        // than three, while neighbouring kinds may pay the same for five.
        for (size_t k = 0; k < pays.size(); ++k) {
            EXPECT_LT(pays[k].iThreeScore, pays[k].iFourScore) << theme << " kind " << k;
            EXPECT_LT(pays[k].iFourScore, pays[k].iFiveScore) << theme << " kind " << k;
            if (k > 0) {
                EXPECT_GE(pays[k - 1].iFiveScore, pays[k].iFiveScore) << theme << " kind " << k;
            }
        }
        const int weights[] = {l.iReelSymLev9Pro, l.iReelSymLev8Pro, l.iReelSymLev7Pro,
                               l.iReelSymLev6Pro, l.iReelSymLev5Pro, l.iReelSymLev4Pro,
                               l.iReelSymLev3Pro, l.iReelSymLev2Pro, l.iReelSymLev1Pro};
        for (int w : weights) EXPECT_GE(w, 0) << theme;
        // Multiplier weights add up to their total.
        const auto& multi = l.vecChangeSmallWildMultiProb;
        // The first entry is the total and the rest are the weights. A total of 10 fits 5, 3 and
        // 2. A different sum would shift the chances of a pick made against the total.
        int sum = 0;
        for (size_t i = 1; i < multi.size(); ++i) sum += multi[i];
        EXPECT_EQ(sum, multi[0]) << theme;
        // Quota counts fit their cycles.
        auto fits = [&](const std::vector<int>& v, const char* what) {
            // Here the first entry is the length of a cycle and the rest are how often something
            // happens in it. They may stay below it: counts of 2 and 3 fit a cycle of 20, but not
            // one of 4.
            int counts = 0;
            for (size_t i = 1; i < v.size(); ++i) counts += v[i];
            EXPECT_LE(counts, v[0]) << theme << " " << what;
        };
        fits(l.vecBonusAccuProb, "bonus_prob");
        fits(l.vecScatterAccuProb, "scatter_prob");
        fits(l.vecSquareSymbolProb, "square_symbol_prob");
        fits(l.vecChangeToWildProb, "change_to_wild_prob");
        fits(l.vecChangeToMultiWildProb, "change_to_multi_wild_prob");
    }
    // Looking up an absent mode adds an empty list, so a mode that no machine uses is reported by
    // name.
    for (const char* mode : {"big_wild", "small_wild", "big_symbol", "down_mode", "square_symbol", "change_to_wild",
                             "change_to_big_wild", "change_to_small_wild"})
        EXPECT_FALSE(themesByMode[mode].empty()) << mode << " is used by no machine";
    // Exactly one machine uses this mode. Giving it to another one means changing this line.
    EXPECT_EQ(themesByMode["down_mode"], std::vector<std::string>{"Europe"});
    for (const char* mode : {"square_symbol", "change_to_wild", "change_to_big_wild", "change_to_small_wild"})
        for (const auto& theme : themesByMode[mode])
            EXPECT_TRUE(kSquareThemes.count(theme)) << theme << " uses " << mode << " without a square effect";
    EXPECT_FALSE(lines3.empty());
    EXPECT_FALSE(lines4.empty());
    EXPECT_EQ(*lines3.begin(), 9);
    EXPECT_EQ(*lines3.rbegin(), 30);
    EXPECT_EQ(*lines4.rbegin(), 50);
    // Six is the sum over both shapes, so a line count used with three and with four rows counts
    // twice.
    EXPECT_GE(lines3.size() + lines4.size(), 6u);
}

TEST_F(AssetFiles, EveryClassicModelParsesCleanly) {
    data_test::LogCapture log;
    for (const char* file : kModels) {
        csv.clearModeInfo();
        csv.modelInfoParse(file);
        // Printing is part of the check, since an error logged while the model is written out
        // would also be counted below.
        csv.printModelInfo();
        const CsvModelInfo& m = csv.modelInfo();
        EXPECT_FALSE(m.iModelIdx.empty()) << file;
        EXPECT_GE(m.iLineNum, 1) << file;
        EXPECT_LE(m.iLineNum, 5) << file;
        ASSERT_FALSE(m.vecWildSymbol.empty()) << file;
        // The list of wilds must hold nothing but symbols flagged as wild.
        for (const auto& w : m.vecWildSymbol) EXPECT_TRUE(w.bIsWild) << file;
        // total, then six ordinary weights that add up to it
        ASSERT_EQ(m.vecNormalSymbolProb.size(), 7u) << file;
        int sum = 0;
        for (size_t i = 1; i < 7; ++i) sum += m.vecNormalSymbolProb[i];
        EXPECT_EQ(sum, m.vecNormalSymbolProb[0]) << file;
        // Entry 0 is the total, entries 1 to 4 are parts of it, and entry 5 is a share of those
        // four together.
        ASSERT_EQ(m.vecWildAllProb.size(), 6u) << file;
        const int placed = m.vecWildAllProb[1] + m.vecWildAllProb[2] + m.vecWildAllProb[3] + m.vecWildAllProb[4];
        // The four parts may leave some of the total unused. With a total of 100 and parts of 10,
        // 5, 3 and 2, entry 5 may be at most 20.
        EXPECT_LE(placed, m.vecWildAllProb[0]) << file;
        EXPECT_LE(m.vecWildAllProb[5], placed) << file;
        // A share above zero needs a free symbol to place, so the model has to define one.
        if (m.vecWildAllProb[5] > 0) {
            EXPECT_FALSE(m.vecFreeSymbol.empty()) << file;
        }
        ASSERT_EQ(m.vecJackPotProb.size(), 5u) << file;
    }
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

TEST_F(AssetFiles, ExperienceTableHasARowPerMapLevel) {
    data_test::LogCapture log;
    const std::vector<EachLevelInfo> rows = csv.getVecLevelExperienceValue();
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    // Both the parsed rows and the raw rows of the file must match the number of map levels, so a
    // row lost in parsing cannot go unnoticed.
    ASSERT_EQ(static_cast<int>(rows.size()), DataCenter::mapTotalLevelNum());
    ASSERT_EQ(static_cast<int>(csv.getFileRowColNum(CsvUtil::kExperienceFile).width), DataCenter::mapTotalLevelNum());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The checks below read the ends of the bet list, which must not be empty for that.
        ASSERT_FALSE(rows[i].vecBetCoin.empty()) << "row " << i;
        // Bets in rising order make the first one the cheapest and the last one the dearest. The
        // comparisons between levels and the test of a new player's coins depend on it.
        EXPECT_TRUE(std::is_sorted(rows[i].vecBetCoin.begin(), rows[i].vecBetCoin.end())) << "row " << i;
        EXPECT_GT(rows[i].iLevelReward, 0) << "row " << i;
        EXPECT_EQ(csv.getRowCellCount(static_cast<int>(i), CsvUtil::kExperienceFile), 4) << "row " << i;
        if (i == 0) continue;
        const EachLevelInfo& prev = rows[i - 1];
        // Thresholds rise strictly, but within a limit. After 1,000 the next may be from 1,001 to
        // 1,000 * 3 / 2 + 200 = 1,700. The fixed 200 gives room at the start, where half of a
        // small threshold is next to nothing.
        EXPECT_GT(rows[i].lNeedExperience, prev.lNeedExperience) << "row " << i;
        // Smooth: no step more than half again the previous threshold.
        EXPECT_LE(rows[i].lNeedExperience, prev.lNeedExperience * 3 / 2 + 200) << "row " << i;
        EXPECT_GE(rows[i].iLevelReward, prev.iLevelReward) << "row " << i;
        EXPECT_GE(rows[i].vecBetCoin.back(), prev.vecBetCoin.back()) << "row " << i;
        // A higher level may add bets but never offers fewer than the one before.
        EXPECT_GE(rows[i].vecBetCoin.size(), prev.vecBetCoin.size()) << "row " << i;
    }
    EXPECT_GT(rows.back().vecBetCoin.back(), rows.front().vecBetCoin.back());
}

TEST_F(AssetFiles, NewPlayerAffordsThreeHundredSpinsOnTheFirstMachine) {
    data_test::LogCapture log;
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    // Levels count from 1 and the rows from 0, so the starting level less one is used as an index
    // further down.
    EXPECT_GE(xml.getCurrLevelNum(), 1);

    data_test::Env env(data_test::seed("0"));
    // The first machine is looked up through the game's own data, so reordering the machines moves
    // this test along with them.
    const std::string first = env.data->getCsvNameByTag(1, true, false);
    csv.levelsInfoParser("Cvs_Config_" + first + ".csv");
    const std::vector<EachLevelInfo> rows = csv.getVecLevelExperienceValue();
    // The cheapest spin is the lowest bet of the starting level on all lines. A bet of 10 on 9
    // lines costs 90 and would call for 27,000 starting coins. The product is formed in 64 bits so
    // that large bets do not overflow.
    const long long lowestTotalBet =
        static_cast<long long>(rows[static_cast<size_t>(xml.getCurrLevelNum() - 1)].vecBetCoin.front()) *
        csv.getLineTotalNum();
    // A cost of 0 would let any starting balance pass the comparison below.
    ASSERT_GT(lowestTotalBet, 0);
    EXPECT_GE(std::stoll(xml.getCoinNum()), 300 * lowestTotalBet);
}

}  // namespace
