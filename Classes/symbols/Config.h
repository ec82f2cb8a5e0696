// The open machine's symbol table, reel mode and geometry, the current
// result matrix, the player's bet ladder, the classic symbol lists and
// paylines, and the screen routing values. One per process.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "data/CsvLevelsInfo.h"
#include "data/EachLevelInfo.h"
#include "symbols/SymbolTypes.h"

class DataCenter;
class CsvUtil;

class Config : public eng::Ref {
public:
    // Created on first use; loads the level experience table, so the player
    // data store and the CSV reader must be usable by then.
    static Config* SharedConfig();
    // Tests and the simulator bind their own stores (null: the shared ones).
    explicit Config(DataCenter* data = nullptr, CsvUtil* csv = nullptr);
    ~Config() override = default;

    // --- modes -----------------------------------------------------------
    ENUM_GAME_MODE getEnumGameMode() const { return m_gameMode; }
    void setEnumGameMode(ENUM_GAME_MODE m) { m_gameMode = m; }
    void setEnumGameMode(int m) { m_gameMode = static_cast<ENUM_GAME_MODE>(m); }
    ENUM_CLASSICAL_GAME_MODE getEnumClassicalGameMode() const { return m_classicalMode; }
    void setEnumClassicalGameMode(ENUM_CLASSICAL_GAME_MODE m) { m_classicalMode = m; }
    void setEnumClassicalGameMode(int m) { m_classicalMode = static_cast<ENUM_CLASSICAL_GAME_MODE>(m); }
    TYPE_SLOT_GAME_MODE getSlotMode() const { return m_slotMode; }
    void setSlotMode(TYPE_SLOT_GAME_MODE m) { m_slotMode = m; }
    // The reel mode named by a level file's "slot_mode" text; false when
    // the text names none.
    static bool slotModeFromText(const std::string& text, TYPE_SLOT_GAME_MODE& out);
    // And back: the text of a mode, "?" for a value that names none.
    static const char* slotModeText(int mode);

    // --- geometry ----------------------------------------------------------
    int getReelColNum() const { return m_reelColNum; }
    int getReelRowNum() const { return m_reelRowNum; }  // visible rows: 3 or 4
    float getSymboleSize() const { return m_symbolSize; }
    int getFeelTopBottomInterval() const { return m_topBottomInterval; }
    float getReelSymbolInterval() const { return m_reelSymbolInterval; }
    int getSliderSymbolNum() const { return m_sliderSymbolNum; }
    float getReelWidth() const { return m_reelWidth; }
    void setReelWidth(float w) { m_reelWidth = w; }
    float getReelHeigth() const { return m_reelHeight; }
    void setReelHeigth(float h) { m_reelHeight = h; }
    int getGameLineNum() const { return m_gameLineNum; }
    void setGameLineNum(int n) { m_gameLineNum = n; }
    float getSymboleSizeY() const { return m_symbolSizeY; }
    void setSymboleSizeY(float v) { m_symbolSizeY = v; }
    // The float row-count property. Kept apart from the int row count above:
    // overloading one name on constness would make the type depend on how
    // the caller holds Config.
    float getReelRowNumProperty() const { return m_reelRowNumF; }
    void setReelRowNum(float v) { m_reelRowNumF = v; }
    // Gap between cells from the current reel height; returns it.
    float updataReelSymbolInterval();
    // Centre of a result cell in the reel window of reel origin `origin`.
    eng::Vec2 cellCentre(eng::Vec2 reelOrigin, int row) const;

    static float getDesignResolutionScale() { return 1370.0f / 768.0f; }
    // Frame width / height of the render view; the frame reports its size.
    float getScreenResolutionScale() const;
    void setFrameSize(eng::Size frame) { m_frameSize = frame; }

    // --- symbol table ---------------------------------------------------------
    // Rebuilds slot mode, symbol table, wild and big kinds, line count, bet
    // list and geometry from the current level record (or the given one,
    // read from `source`, which the error log names).
    void updataSymbolTypeInfo();
    void updataSymbolTypeInfo(const CsvLevelsInfo& level, std::string_view source = {});
    // The lines a machine plays and is charged for: its "line_num" cut to
    // the lines of its line map (0..mapSize); a count outside is logged with
    // the source, the value and the map size.
    static int playableLineCount(int requested, int mapSize, std::string_view source);
    // Wild kind, big symbol kind and kind count from the slot mode.
    void updataWildType();
    const std::vector<SymbolInfoTag>& getSymbolTypeInfo() const { return m_symbolTable; }
    int getWildType() const { return m_wildType; }
    int getBigSymbolType() const { return m_bigSymbolType; }
    int getSymbolTypeNum() const { return m_symbolTypeNum; }
    SymbolInfoTag getSymbolTypeByEnumSymbolType(int kind) const;
    SymbolInfoTag seachSymbolTypeInfo(const ValidSymbolTag& cell) const;
    std::string getBigSymbolCCbName() const;
    // Line pay multiplier of `kind` (0..12) for `count` (0..5) in a line; 0
    // for counts below 3 and kinds without an entry. No logging: hot path.
    int getSymbolPay(int kind, int count) const {
        return (static_cast<unsigned>(kind) < kSymbolKindCount && static_cast<unsigned>(count) <= 5)
                   ? m_payTable[kind][count]
                   : 0;
    }

    // --- result matrix ---------------------------------------------------------
    ValidSymbolTag getSelValidSymbolData(int row, int reel) const {
        if (!inMatrix(row, reel)) return matrixOutOfRange(row, reel);
        return {static_cast<TAG_SYMBOL_TYPE>(m_kinds[row][reel]), m_cellPos[row][reel]};
    }
    // Kind of one cell; out-of-range cells read as wild (the fresh value).
    int getCellKind(int row, int reel) const {
        return inMatrix(row, reel) ? m_kinds[row][reel] : static_cast<int>(SYMBOL_TYPE_WILD);
    }
    // Kinds outside 0..12 and cells outside the window are refused (logged).
    void saveSelValidSymbolType(int row, int reel, int kind) {
        if (inMatrix(row, reel) && static_cast<unsigned>(kind) < kSymbolKindCount)
            m_kinds[row][reel] = static_cast<uint8_t>(kind);
        else
            refuseCellKind(row, reel, kind);
    }
    void saveValidSymbolPos(int row, int reel, eng::Vec2 p);
    // Screen position of a cell; (0, 0) outside the window.
    eng::Vec2 getCellPos(int row, int reel) const { return inMatrix(row, reel) ? m_cellPos[row][reel] : eng::Vec2{}; }
    // Every cell back to wild at (0, 0).
    void resetResultMatrix();
    // Row-major kinds [row][reel] of all 4 x 5 cells, for the evaluator.
    const uint8_t (&kindGrid() const)[kMaxReelRows][kReelCols] { return m_kinds; }
    static bool inMatrix(int row, int reel) {
        return static_cast<unsigned>(row) < kMaxReelRows && static_cast<unsigned>(reel) < kReelCols;
    }

    // --- player level table ---------------------------------------------------
    // Bet list of the player's level row; also becomes the current bet list.
    std::vector<int> getBetCoinNum();
    const std::vector<int>& getCurrBetList() const { return m_currBetList; }
    // The current bet per line: current bet list at the store's bet index
    // (an index outside the list is logged and clamped into it; 0 when the
    // list is empty).
    int getCurrBetValue() const;
    int64_t getPassLevelNeedExperienceVal() const;
    int getPassLevelHaveReward() const;
    const std::vector<EachLevelInfo>& getLevelTable() const { return m_levelTable; }
    // Row min(player level, rows) - 1; a level below 1 uses row 0.
    const EachLevelInfo& levelRowForPlayer() const;

    // --- classic machines -------------------------------------------------------
    // Loads a classic model: record, symbol lists, controller reset, paylines.
    void readModelInfo(int model);
    // Rebuilds the four classic lists from the current model record.
    void updateSymbolTypeInfo();
    void updateSymbolTypeInfo(const CsvModelInfo& model, std::string_view source = {});
    static std::string getFileNameByMode(int model);
    std::string getCCBNameByCurrMode() const;
    std::string getPayTableNameByCurrMode() const;
    static int getClassicalGameMode(int button);
    // Classic bonus multiplier: 50, 20, 10, 7 or 2..5 (draw of 200).
    void setBonusMultipleResult();
    int getBonusMultipleResult() const { return m_bonusMultiple; }
    std::vector<SymbolInfo> getVecSymbolAllWildFree() const { return m_classicFreeWilds; }
    std::vector<SymbolInfo> getVecSymbolAllWildX() const { return m_classicMultiWilds; }
    std::vector<SymbolInfo> getNormalSymbolTypeInfo() const { return m_classicNormal; }
    std::vector<SymbolInfo> getClassicalSymbolTypeInfo() const { return m_classicAll; }
    const Sel_symbols_matrix_info& getSelSymbolsInfo() const { return m_selSymbolsInfo; }
    void setSelSymbolsInfo(const Sel_symbols_matrix_info& info) { m_selSymbolsInfo = info; }
    // Filled in place by the classic builder, so a spin copies each cell once.
    Sel_symbols_matrix_info& editSelSymbolsInfo() { return m_selSymbolsInfo; }
    // Full 5-line classic map, and its first (line count) lines.
    static constexpr int kClassicLines = 5;
    static const LineTypeTag1 kClassicLineMap[kClassicLines];
    void sharedGameLineMap();
    const std::vector<LineTypeTag1>& getClassicalLineMap() const { return m_classicLineMap; }
    const std::vector<LineTypeTag1>& getClassicalLineType() const { return m_classicLineType; }
    // Run by readModelInfo to clear the classic outcome controller.
    void setClassicalCtrlClearHook(std::function<void()> fn) { m_classicClearHook = std::move(fn); }

    // --- screen routing -----------------------------------------------------------
    // Stores s; the old current screen becomes the previous one.
    void setCurrGoScreen(TAG_SCREEN_TYPE s) { m_beforeScreen = m_currScreen; m_currScreen = s; }
    void setCurrGoScreen(int s) { setCurrGoScreen(static_cast<TAG_SCREEN_TYPE>(s)); }
    TAG_SCREEN_TYPE getCurrGoScreen() const { return m_currScreen; }
    TAG_SCREEN_TYPE getBeforeGoScreen() const { return m_beforeScreen; }

    // --- randomness ------------------------------------------------------------------
    // 32-bit draws for the classic bonus multiplier; defaults to arc4random().
    using RandomFn = std::function<uint32_t()>;
    void setRandomSource(RandomFn fn);

private:
    DataCenter& data() const;
    CsvUtil& csv() const;
    void rebuildPayTable();
    ValidSymbolTag matrixOutOfRange(int row, int reel) const;
    void refuseCellKind(int row, int reel, int kind) const;
    uint32_t draw() const { return m_random(); }

    DataCenter* m_data;
    CsvUtil* m_csv;
    RandomFn m_random;

    ENUM_GAME_MODE m_gameMode = GAME_MODE_VIDEO;
    ENUM_CLASSICAL_GAME_MODE m_classicalMode = CLASSICAL_MODE_JACKPOT;
    TYPE_SLOT_GAME_MODE m_slotMode = SLOT_MODE_BIG_WILD;

    int m_reelColNum = kReelCols;
    int m_reelRowNum = 3;
    float m_symbolSize = 170.0f;
    int m_topBottomInterval = 22;
    float m_reelSymbolInterval = 0.0f;
    int m_sliderSymbolNum = 30;
    float m_reelWidth = 0.0f;
    float m_reelHeight = 0.0f;
    int m_gameLineNum = 1;
    float m_symbolSizeY = 210.0f;
    float m_reelRowNumF = 3.0f;
    eng::Size m_frameSize{1370.0f, 768.0f};

    std::vector<SymbolInfoTag> m_symbolTable;
    int m_wildType = SYMBOL_TYPE_WILD;
    int m_bigSymbolType = 0;
    int m_symbolTypeNum = 0;
    int m_payTable[kSymbolKindCount][6] = {};

    uint8_t m_kinds[kMaxReelRows][kReelCols];
    eng::Vec2 m_cellPos[kMaxReelRows][kReelCols];

    std::vector<EachLevelInfo> m_levelTable;
    std::vector<int> m_currBetList;

    std::vector<SymbolInfo> m_classicAll;
    std::vector<SymbolInfo> m_classicNormal;
    std::vector<SymbolInfo> m_classicMultiWilds;
    std::vector<SymbolInfo> m_classicFreeWilds;
    Sel_symbols_matrix_info m_selSymbolsInfo;
    std::vector<LineTypeTag1> m_classicLineMap;
    std::vector<LineTypeTag1> m_classicLineType;
    std::function<void()> m_classicClearHook;
    int m_bonusMultiple = 0;

    TAG_SCREEN_TYPE m_currScreen = TAG_SCREEN_MAP;
    TAG_SCREEN_TYPE m_beforeScreen = TAG_SCREEN_MAP;
};
