// Shared set-up of the symbol tests: a private player store and CSV reader,
// a Config and line evaluator bound to them, matrices drawn as text and a
// log capture.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "support/LogCapture.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace symbols_test {

using LogCapture = test_support::LogCapture;

inline std::string fixtureDir() { return SYMBOLS_TEST_DATA_DIR; }
inline std::string assetDataDir() { return std::string(TAMBORO_ASSET_DIR) + "/data"; }

// Player store in a scratch directory, seeded with `coins` at `level`.
class Env {
public:
    explicit Env(const std::string& searchDir = fixtureDir(), std::string coins = "1000000", int level = 1) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tamboro-symbols-XXXXXX").string();
        m_dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp");
        eng::FileUtils::getInstance().setSearchPaths({m_dir + "/", searchDir + "/"});
        store = std::make_unique<eng::KeyValueStore>(m_dir + "/kv.sqlite");
        user = std::make_unique<UserDataCenter>(store.get(), [coins, level] {
            UserDataCenter::SeedValues s;
            s.valid = true;
            s.values.sCoinNum = coins;
            s.values.iCurrentLevelNum = level;
            return s;
        });
        data = std::make_unique<DataCenter>(*user, &csv);
        config = std::make_unique<Config>(data.get(), &csv);
        logic = std::make_unique<GameLineLogic>(config.get(), data.get());
    }
    ~Env() {
        logic.reset();
        config.reset();
        data.reset();
        user.reset();
        store.reset();
        std::error_code ec;
        if (m_dir != "/tmp") std::filesystem::remove_all(m_dir, ec);
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    // A machine with kind k paying 5(k+1), 20(k+1), 100(k+1) for 3, 4, 5 and
    // the wild 50, 200, 1000; scatter and bonus pay nothing on lines.
    static CsvLevelsInfo level(const std::string& matrix, const std::string& mode, int lines) {
        CsvLevelsInfo l;
        l.sLevelName = "Test";
        l.sMatrixMode = matrix;
        l.sSlotMode = mode;
        l.iLineNum = lines;
        for (int k = 0; k < 9; ++k) {
            SymbolStructInfo s;
            s.iThreeScore = 5 * (k + 1);
            s.iFourScore = 20 * (k + 1);
            s.iFiveScore = 100 * (k + 1);
            l.stcAllSymbol.vecCommonSymbol.push_back(s);
        }
        l.stcAllSymbol.vecSpecialSymbol.resize(3);
        l.stcAllSymbol.vecSpecialSymbol[2].iThreeScore = 50;
        l.stcAllSymbol.vecSpecialSymbol[2].iFourScore = 200;
        l.stcAllSymbol.vecSpecialSymbol[2].iFiveScore = 1000;
        return l;
    }
    // Opens a machine and loads its paylines.
    void open(const std::string& matrix, const std::string& mode, int lines) {
        config->updataSymbolTypeInfo(level(matrix, mode, lines));
        logic->updateLineTypeByCsv();
    }

    // A data file in the scratch directory, found before the fixtures.
    void writeDataFile(const std::string& name, const std::string& content) {
        std::ofstream(m_dir + "/" + name, std::ios::binary) << content;
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    // Writes a matrix drawn top row first: '0'..'8' ordinary kinds, 'S'
    // scatter, 'B' bonus, 'W' wild, 'G' big symbol kind 12.
    void draw(const std::vector<std::string>& rowsTopFirst) {
        const int rows = static_cast<int>(rowsTopFirst.size());
        for (int i = 0; i < rows; ++i) {
            const int row = rows - 1 - i;
            for (int reel = 0; reel < kReelCols; ++reel)
                config->saveSelValidSymbolType(row, reel, kindOf(rowsTopFirst[static_cast<size_t>(i)][static_cast<size_t>(reel)]));
        }
    }
    static int kindOf(char c) {
        switch (c) {
            case 'S': return SYMBOL_TYPE_SCATTER;
            case 'B': return SYMBOL_TYPE_BONUS;
            case 'W': return SYMBOL_TYPE_WILD;
            case 'G': return SYMBOL_TYPE_BIG;
            default: return c - '0';
        }
    }

    CsvUtil csv;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<UserDataCenter> user;
    std::unique_ptr<DataCenter> data;
    std::unique_ptr<Config> config;
    std::unique_ptr<GameLineLogic> logic;

private:
    std::string m_dir;
};

// "kind x count effect @line [reels]" of every record, joined by "; ".
inline std::string describe(const std::vector<LineInfoTag>& lines) {
    std::string out;
    for (const auto& r : lines) {
        if (!out.empty()) out += "; ";
        out += std::to_string(r.iSymbolType) + "x" + std::to_string(r.iSymbolNum);
        switch (r.iEffectType) {
            case EFFECT_FIVE_OF_KIND: out += " five"; break;
            case EFFECT_FREE_SPIN: out += " free"; break;
            case EFFECT_BONUS: out += " bonus"; break;
            default: break;
        }
        out += " @" + std::to_string(r.iLineIdx) + " [";
        for (const auto& c : r.vecMatrixPos) out += std::to_string(c.iReel);
        out += "]";
    }
    return out;
}

}  // namespace symbols_test
