// Reads comma-separated data files into cached tables of text cells and
// parses the level, classic model and experience tables from them.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Types.h"
#include "data/CsvLevelsInfo.h"
#include "data/CsvModelInfo.h"
#include "data/EachLevelInfo.h"

class CsvUtil {
public:
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    static CsvUtil* sharedCsvUtil();
    CsvUtil() = default;  // tests build their own

    // --- reader and cache ---------------------------------------------
    // Reads the file through the search paths and caches it under name,
    // replacing an earlier table. A missing or empty file logs an error,
    // caches an empty table and returns false.
    bool loadFile(const std::string& name);
    // Same from text already in memory (tests, fuzzing).
    void loadFromString(const std::string& name, const std::string& content);
    // Lines without their CR LF / LF ends, blank lines dropped; cells split
    // at ',' keeping empty cells. No quoting: values never hold a comma.
    static Table parseTable(const std::string& content);
    static Table tableFromLines(const std::vector<std::string>& lines);

    // width = rows, height = cells in row 0.
    eng::Size getFileRowColNum(const std::string& name) const;
    // Out-of-range cells and unknown files log an error and read as "".
    const char* get(int row, int col, const std::string& name) const;
    int getInt(int row, int col, const std::string& name) const;
    long getLong(int row, int col, const std::string& name) const;
    void releaseFile(const std::string& name);
    bool isFileLoaded(const std::string& name) const;
    int getRowCellCount(int row, const std::string& name) const;

    // --- video machine configuration --------------------------------------
    // Clears the record, parses "Cvs_Config_<name>.csv", then runs the
    // game info updater (symbol table and outcome control). False, with the
    // reason logged, when the file is missing or empty or describes no
    // playable machine (no matrix size, no symbols, no lines or no play
    // layout); the record then holds what could be read.
    bool getCsvForPayoutCtrlOpenLevel(const std::string& name);
    // False when the file cannot be read or is empty (logged).
    bool levelsInfoParser(const std::string& file);
    void levelsInfoParseText(const std::string& content);
    void clearCsvLevelInfo();
    CsvLevelsInfo getCsvLevelData() const { return m_levelInfo; }
    const CsvLevelsInfo& levelInfo() const { return m_levelInfo; }
    std::string getCsvLevelInfoSlotGameUI() const { return m_levelInfo.sSlotGameUI; }
    int getLineTotalNum() const { return m_levelInfo.iLineNum; }
    // The file the current record was parsed from (for error reports).
    const std::string& levelFile() const { return m_levelFile; }
    // Symbol weight on a reel: types 0-8 the ordinary weights (reel ignored),
    // 9 scatter, 10 bonus, 11 wild per reel. Bad arguments log and give 0.
    int getReelSymProByEnumSymType(int type, int reel) const;
    // As above, but 9 and 10 give the invalid-placement weights.
    int getInvalidSpecSymbProb(int type, int reel) const;
    // Runs the hook that the symbol and outcome layers install.
    void updataGameInfoByCsv();
    void setGameInfoUpdater(std::function<void()> fn) { m_gameInfoUpdater = std::move(fn); }
    std::string describeLevelInfo() const;

    // --- classic models -------------------------------------------------
    void clearModeInfo();
    // The file stays in the cache.
    void modelInfoParse(const std::string& file);
    void modelInfoParseText(const std::string& content);
    void printModelInfo() const;
    CsvModelInfo getModelInfo() const { return m_modelInfo; }
    const std::string& modelFile() const { return m_modelFile; }
    const CsvModelInfo& modelInfo() const { return m_modelInfo; }

    // --- experience and bet table -------------------------------------------
    static constexpr const char* kExperienceFile = "each_level_experience.csv";
    // Rows for every map level (DataCenter::getTotalLevelNum). Never empty:
    // a missing file gives one fallback row. The file stays in the cache.
    std::vector<EachLevelInfo> getVecLevelExperienceValue();
    std::vector<EachLevelInfo> getVecLevelExperienceValue(int levelCount);
    std::vector<EachLevelInfo> parseLevelExperienceTable(const std::string& name, int levelCount);

private:
    const Row* findRow(int row, const std::string& name) const;
    void parseLevelFromCache(const std::string& name);
    void parseModelFromCache(const std::string& name);

    std::map<std::string, Table> m_cache;
    CsvLevelsInfo m_levelInfo;
    std::string m_levelFile;
    CsvModelInfo m_modelInfo;
    std::string m_modelFile;
    std::function<void()> m_gameInfoUpdater;
};
