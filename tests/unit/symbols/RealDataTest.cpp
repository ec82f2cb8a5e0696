// The packaged machine, model and level files, read the way the game reads
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "SymbolsTestSupport.h"

using namespace symbols_test;

namespace {

// One known file stands for the whole data set. Without it the tests skip instead of failing, so
// they can run where the assets are not installed.
bool haveAssets() { return std::filesystem::exists(assetDataDir() + "/Cvs_Config_Tamboro.csv"); }

// Theme name -> one lobby tag that opens it.
std::map<std::string, int> themeTags() {
    std::map<std::string, int> tags;
    Env env(assetDataDir());
    // Counts down so that, when several tags open the same theme, the lowest one is written last
    // and kept.
    for (int tag = 16; tag >= 1; --tag) tags[env.data->getCsvNameByTag(tag, true, false)] = tag;
    return tags;
}

TEST(RealData, EveryMachineFileGivesAPlayableSymbolTableAndLines) {
    if (!haveAssets()) GTEST_SKIP() << "no packaged data in " << assetDataDir();
    const auto tags = themeTags();
    // Sixteen tags give fourteen names, so some themes are reached by more than one tag.
    ASSERT_EQ(tags.size(), 14u);
    for (const auto& [name, tag] : tags) {
        // A new Env for each machine keeps symbol tables and line lists of one theme out of the
        // next.
        Env env(assetDataDir());
        env.data->getCsvNameByTag(tag, false, false);  // the open machine's theme, as the lobby sets it
        LogCapture log;
        // Parsing comes first, because the symbol table and the active lines are then built from
        // the parsed level.
        env.csv.levelsInfoParser("Cvs_Config_" + name + ".csv");
        env.config->updataSymbolTypeInfo();
        env.logic->updateLineTypeByCsv();
        const CsvLevelsInfo& level = env.csv.levelInfo();
        EXPECT_EQ(log.errors(), 0) << name;

        const auto& table = env.config->getSymbolTypeInfo();
        ASSERT_EQ(table.size(), 12u) << name;
        // Entry 0 carries the name suffix _9, so the number in a symbol's name is not its kind.
        EXPECT_EQ(table[0].sSymbolName, "Socre_" + level.sLevelName + "_9");
        for (const auto& e : table) {
            EXPECT_GE(e.iThreeScore, 0) << name;
            // Kinds 0 to 8 and the wild must pay for three, and never less for a longer run; equal
            // pays are accepted. The remaining kinds may have a zero pay, so only the check for
            // negative values applies to them.
            if (e.iSymbolType <= SYMBOL_TYPE_8 || e.iSymbolType == SYMBOL_TYPE_WILD) {
                EXPECT_LE(e.iThreeScore, e.iFourScore) << name << " kind " << e.iSymbolType;
                EXPECT_LE(e.iFourScore, e.iFiveScore) << name << " kind " << e.iSymbolType;
                EXPECT_GT(e.iThreeScore, 0) << name << " kind " << e.iSymbolType;
            }
        }
        // Has no initial value and is filled by slotModeFromText, so the ASSERT must end the test
        // before mode is read after a failed conversion.
        TYPE_SLOT_GAME_MODE mode;
        ASSERT_TRUE(Config::slotModeFromText(level.sSlotMode, mode)) << name;
        EXPECT_EQ(env.config->getSlotMode(), mode);
        const int rows = env.config->getReelRowNum();
        // A 3x5 machine needs three rows; anything else must be 4x5 with four. Any other matrix
        // text fails.
        EXPECT_TRUE(level.sMatrixMode == "3x5" ? rows == 3 : level.sMatrixMode == "4x5" && rows == 4) << name;
        EXPECT_GT(level.iLineNum, 0) << name;
        // Also shows that no file asks for more lines than its map holds, since the list would
        // then be cut and come out shorter.
        EXPECT_EQ(static_cast<int>(env.logic->lineTypes().size()), level.iLineNum) << name;
    }
}

TEST(RealData, TamboroMachine) {
    if (!haveAssets()) GTEST_SKIP() << "no packaged data";
    Env env(assetDataDir());
    // Takes the bare theme name, while levelsInfoParser above is given the full file name.
    env.csv.getCsvForPayoutCtrlOpenLevel("Tamboro");
    env.config->updataSymbolTypeInfo();
    EXPECT_EQ(env.config->getSlotMode(), SLOT_MODE_SQUARE);
    EXPECT_EQ(env.config->getReelRowNum(), 3);
    EXPECT_EQ(env.config->getGameLineNum(), 15);
    // The arguments are the symbol kind and the run length: three of kind 0 pay 29, five pay 2302,
    // and five wilds pay ten times that.
    EXPECT_EQ(env.config->getSymbolPay(0, 3), 29);
    EXPECT_EQ(env.config->getSymbolPay(0, 5), 2302);
    EXPECT_EQ(env.config->getSymbolPay(SYMBOL_TYPE_WILD, 5), 23020);
    EXPECT_EQ(env.config->getBigSymbolCCbName(), "Socre_Tamboro_9");
}

TEST(RealData, LevelTableCoversTheMapWithAscendingLadders) {
    if (!haveAssets()) GTEST_SKIP() << "no packaged data";
    // Set up before Env here, so errors logged while Env is being constructed count as well.
    LogCapture log;
    Env env(assetDataDir());
    const auto& table = env.config->getLevelTable();
    EXPECT_EQ(static_cast<int>(table.size()), DataCenter::mapTotalLevelNum());
    EXPECT_EQ(log.errors(), 0);
    for (size_t i = 0; i < table.size(); ++i) {
        // Each row needs at least one bet. The loop below starts at the second entry and compares
        // it with the one before, so it would pass silently on an empty ladder.
        ASSERT_FALSE(table[i].vecBetCoin.empty()) << "row " << i;
        for (size_t j = 1; j < table[i].vecBetCoin.size(); ++j)
            EXPECT_LT(table[i].vecBetCoin[j - 1], table[i].vecBetCoin[j]) << "row " << i;
        EXPECT_GT(table[i].lNeedExperience, 0) << "row " << i;
    }
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(env.config->getBetCoinNum(), (std::vector<int>{100, 200, 300, 500, 1000}));
    EXPECT_EQ(env.config->getPassLevelNeedExperienceVal(), 100);
    EXPECT_EQ(env.config->getPassLevelHaveReward(), 2000);
    // The expected ladder for 5000 is that of the table's last row, so a lookup past the end
    // settles on the last entry.
    Env beyond(assetDataDir(), "1000", 5000);
    EXPECT_EQ(beyond.config->getBetCoinNum(), table.back().vecBetCoin);
}

TEST(RealData, EveryClassicModelLoads) {
    if (!haveAssets()) GTEST_SKIP() << "no packaged data";
    for (int model = 0; model <= 10; ++model) {
        Env env(assetDataDir());
        // The mode is set before the model file is read, and both calls get the same number, so
        // the configuration and the loaded model agree.
        env.config->setEnumClassicalGameMode(model);
        LogCapture log;
        env.config->readModelInfo(model);
        // Compares against the exact logged text, so rewording that message would make this check
        // pass without testing anything.
        EXPECT_EQ(log.contains("非wild属性"), false) << model;
        const auto lines = env.config->getClassicalLineType();
        EXPECT_GE(lines.size(), 1u) << model;
        EXPECT_LE(lines.size(), 5u) << model;
        EXPECT_EQ(static_cast<int>(lines.size()), env.csv.modelInfo().iLineNum) << model;
        EXPECT_FALSE(env.config->getNormalSymbolTypeInfo().empty()) << model;
        EXPECT_FALSE(env.config->getVecSymbolAllWildX().empty()) << model;
        // Jackpot and bonus symbols are expected at the end of the combined table, which is why
        // back() is enough to find them in the two modes that have them.
        const auto all = env.config->getClassicalSymbolTypeInfo();
        if (model == CLASSICAL_MODE_JACKPOT) {
            EXPECT_EQ(all.back().iSymbolType, CLASSICAL_SYMBOL_JACKPOT);
        }
        if (model == CLASSICAL_MODE_BONUS) {
            EXPECT_EQ(all.back().iSymbolType, CLASSICAL_SYMBOL_BONUS);
        }
        // These two modes must come with at least one symbol in the wild-free list; for the other
        // models that list is not checked.
        if (model == CLASSICAL_MODE_WILD_FIVE_FREE || model == CLASSICAL_MODE_SPIN_TIL_WIN) {
            EXPECT_FALSE(env.config->getVecSymbolAllWildFree().empty()) << model;
        }
    }
}

}  // namespace
